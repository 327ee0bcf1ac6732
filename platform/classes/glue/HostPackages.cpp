#include "platform/classes/glue/HostPackages.hpp"

#include "platform/adapter/MetaPackageQv_data_adapter.hpp"
#include "platform/classes/glue/EmptyParentPackage.hpp"
#include "platform/classes/glue/WrapperInfo.hpp"
#include "platform/model/meta/Class.hpp"
#include "platform/model/meta/Package.hpp"

namespace rk::zero::vi {
namespace {

using yorb::COSClassBuilder;
using yorb::COSPackage;

Model newModel() { return Model::create(); }

std::u16string uuidText(ModelElement::Impl const& element) { return element.ModelElement::Impl::identifier(); }

struct ModelWrapper final : RK0WrapperInfo<Model> {
  void initializeClass(COSClassBuilder& builder) const override {
    declare<Method<"Model", &newModel>, StaticMetaClass, Method<"destroy", &Impl::destroy>>(builder);
  }
  bool isAbstract() const override { return false; }
};

struct ModelElementWrapper final : RK0WrapperInfo<ModelElement> {
  void initializeClass(COSClassBuilder& builder) const override {
    declare<Property<"uuid", &uuidText>, StaticMetaClass, Method<"destroy", &Impl::destroy>>(builder);
  }
};

struct TypeWrapper final : RK0WrapperInfo<meta::Type> {
  void initializeClass(COSClassBuilder& builder) const override {
    declare<Property<"qualifiedName", &Impl::getQualifiedName>, StaticMetaClass>(builder);
  }
};

/// Publishes `known` and the other classes of its meta package, except those that have a wrapper already.
void registerClassesBeside(meta::Class const& known, COSPackage* package) {
  for (auto const& each : known->getOwningPackage()->getContents<meta::Class>()) {
    package->registerClass(std::make_unique<ElementClassInfo>(each));
  }
}

struct FrameworkPackage final : EmptyParentPackage {
  FrameworkPackage() : EmptyParentPackage("rk.zero") {}

  void initializePackage(COSPackage* package) override {
    package->registerClass(std::make_unique<ModelWrapper>());
    package->registerClass(std::make_unique<ModelElementWrapper>());
    registerCollectionClasses(package);
  }
};

struct MetaPackage final : EmptyParentPackage {
  MetaPackage() : EmptyParentPackage("rk.zero.meta") {}

  void initializePackage(COSPackage* package) override {
    package->registerClass(std::make_unique<TypeWrapper>());
    registerClassesBeside(meta::Type::metaClass(), package);
  }
};

struct AdapterPackage final : EmptyParentPackage {
  AdapterPackage() : EmptyParentPackage("qv.data.adapter") {}

  void initializePackage(COSPackage* package) override {
    registerClassesBeside(qv::data::adapter::MetaPackageQv_data_adapter::getInstance()->AdapterClass, package);
  }
};

}  // namespace

void registerHostPackages() {
  EmptyParentPackage::registerPackage(std::make_unique<FrameworkPackage>());
  EmptyParentPackage::registerPackage(std::make_unique<MetaPackage>());
  EmptyParentPackage::registerPackage(std::make_unique<AdapterPackage>());
}

}  // namespace rk::zero::vi
