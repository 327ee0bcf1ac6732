#include "platform/model/meta/Package.hpp"

#include "platform/model/meta/Type.hpp"

namespace rk::zero::meta {

std::vector<std::u16string>& Package::Impl::getImportedPackageURIsMutable() {
  checkModifiable();
  return imports_;
}

std::vector<Package> Package::Impl::getSubpackages() const { return getContents<Package>(); }

std::vector<Type> Package::Impl::getTypes() const { return getContents<Type>(); }

}  // namespace rk::zero::meta
