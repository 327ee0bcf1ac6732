#pragma once

#include <optional>

#include "platform/model/meta/Class.hpp"
#include "platform/model/meta/TypedElement.hpp"

namespace rk::zero {

/// How many values a property has, and in what.
enum class ValueFlags { Single = 1, Sequence = 2, Set = 4, Map = 6 };

namespace meta {

class QV_API Property::Impl : public ImplOf<Property, TypedElement::Impl> {
 public:
  using ImplOf::ImplOf;

  StructuredType getOwningType() const { return getOwner<StructuredType>(); }
  void setOwningType(StructuredType const& type) { setOwner(type); }
  /// The place among the properties of its class, from 1.
  std::size_t getIndex() const { return index_; }
  ValueFlags getValueFlags() const { return valueFlags_; }

  /// Whether the property contains its elements.
  bool isComposite() const { return composite_; }
  /// Whether its elements must be of the owner's model. Those of a composite property always must.
  bool isModelLocal() const { return composite_; }

  /// The key property of a map.
  Property const& getQualifiedBy() const { return qualifiedBy_; }
  void setQualifiedBy(Property key) { set(qualifiedBy_, std::move(key)); }
  bool isQualificationUnique() const { return qualificationUnique_; }
  void setIsQualificationUnique(bool unique) { set(qualificationUnique_, unique); }

  bool isUnique() const { return unique_; }
  void setIsUnique(bool unique) { set(unique_, unique); }
  bool isReadOnly() const { return readOnly_; }
  void setIsReadOnly(bool readOnly) { set(readOnly_, readOnly); }
  bool isTransient() const { return transient_; }
  void setIsTransient(bool transient) { set(transient_, transient); }
  bool isYorbHidden() const { return yorbHidden_; }
  void setIsYorbHidden(bool hidden) { set(yorbHidden_, hidden); }
  bool isPublicAccessor() const { return publicAccessor_; }
  void setIsPublicAccessor(bool isPublic) { set(publicAccessor_, isPublic); }
  bool isPublicMutator() const { return publicMutator_; }
  void setIsPublicMutator(bool isPublic) { set(publicMutator_, isPublic); }
  std::optional<std::u16string> const& getDefaultValue() const { return defaultValue_; }
  void setDefaultValue(std::optional<std::u16string> text) { set(defaultValue_, std::move(text)); }

 private:
  friend class AbstractMetaPackage;

  std::size_t index_ = 0;
  ValueFlags valueFlags_ = ValueFlags::Single;
  Property qualifiedBy_;
  std::optional<std::u16string> defaultValue_;
  bool composite_ = false;
  bool qualificationUnique_ = false;
  bool unique_ = false;
  bool readOnly_ = false;
  bool transient_ = false;
  bool yorbHidden_ = false;
  bool publicAccessor_ = true;
  bool publicMutator_ = true;
};

}  // namespace meta
}  // namespace rk::zero
