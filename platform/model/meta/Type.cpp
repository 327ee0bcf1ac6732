#include "platform/model/meta/Type.hpp"

#include "platform/model/meta/MetaRegistry.hpp"
#include "platform/model/meta/Package.hpp"

namespace rk::zero::meta {

void Type::Impl::invalidate() {
  MetaRegistry::getInstance()->forget(*this);
  registration_ = {};
  ImplOf::invalidate();
}

Package Type::Impl::getOwningPackage() const { return getOwner<Package>(); }

void Type::Impl::setOwningPackage(Package const& package) {
  setOwner(package);
  qualifiedName_ = getDottedName();
}

Type::Impl::Registration& Type::Impl::getRegistrationMutable() {
  checkModifiable();
  return registration_;
}

}  // namespace rk::zero::meta
