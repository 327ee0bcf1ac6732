#include "platform/classes/glue/WrapperInfo.hpp"

#include "platform/model/meta/Class.hpp"

namespace rk::zero::vi {
namespace {

Slot invokeStaticMetaClass(yorb::Name owner) { return Conversion<meta::Class>::toHost(metaClassOf(owner)); }

}  // namespace

StaticMetaClass::StaticMetaClass(yorb::Name owner)
    : MethodImpl(owner, "StaticMetaClass", yorb::OverridesAllSignatures, {nameOf<meta::Class>(), {}},
                 [owner](auto) { return invokeStaticMetaClass(owner); }) {}

ElementClassInfo::ElementClassInfo(meta::Class metaClass)
    : COSClassInfo(nameOf(metaClass)), metaClass_(std::move(metaClass)) {}

void ElementClassInfo::initializeClass(yorb::COSClassBuilder& builder) const {
  metaClass_->getRegistration().builderFactory ? declare<Construct, StaticMetaClass>(builder)
                                               : declare<StaticMetaClass>(builder);
}

void ElementClassInfo::releaseNativeObject(void* native) const noexcept {
  withdraw(native, *static_cast<ElementImpl*>(native));
}

bool ElementClassInfo::isHidden() const { return metaClass_->isYorbHidden(); }

bool ElementClassInfo::isAbstract() const { return metaClass_->isAbstract(); }

void ElementClassInfo::declareSuperclass(yorb::COSClassBuilder& builder) const {
  if (auto const& superclass = metaClass_->getSuperclass()) builder.addSuperclass(nameOf(superclass));
}

}  // namespace rk::zero::vi
