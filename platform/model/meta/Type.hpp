#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/model/meta/NamedElement.hpp"

namespace rk::zero::meta {

class PropertySerializer;

/// Makes an empty collection for `property` of `owner`. The caller owns it, and drops it before the owner.
using CollectionFactory = AbstractOwnedCollection* (*)(ModelElement const& owner, Property const& property);
using BuilderFactory = std::unique_ptr<ModelElement::Builder> (*)(Model const& model);

class QV_API Type::Impl : public ImplOf<Type, NamedElement::Impl> {
 public:
  /// What the registries have been told of the type. It is kept here, so that it goes when the type does.
  struct Registration {
    CollectionFactory collectionFactory = nullptr;
    BuilderFactory builderFactory = nullptr;
    std::string nativeName;
    std::string dottedName;
    std::string runtimeName;
    std::map<std::string, std::shared_ptr<PropertySerializer>> serializers;  ///< by format key
  };

  using ImplOf::ImplOf;

  void invalidate() override;

  /// Whether a value of this type is also one of `other`.
  virtual bool conformsTo(Type const& other) const { return other.get() == this; }

  std::u16string const& getQualifiedName() const { return qualifiedName_.empty() ? getName() : qualifiedName_; }
  Package getOwningPackage() const;
  /// Fixes the qualified name, so the package must have its own parents by now.
  void setOwningPackage(Package const& package);

  bool isYorbHidden() const { return yorbHidden_; }
  void setIsYorbHidden(bool hidden) { set(yorbHidden_, hidden); }

  Registration const& getRegistration() const { return registration_; }

 private:
  friend class AbstractMetaPackage;
  friend class MetaRegistry;
  friend class PropertySerializerRegistry;

  Registration& getRegistrationMutable();

  std::u16string qualifiedName_;
  bool yorbHidden_ = false;
  Registration registration_;
};

class QV_API PrimitiveType::Impl : public ImplOf<PrimitiveType, Type::Impl> {
 public:
  using ImplOf::ImplOf;
};

}  // namespace rk::zero::meta
