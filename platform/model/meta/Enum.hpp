#pragma once

#include <map>
#include <optional>

#include "platform/model/meta/Type.hpp"

namespace rk::zero::meta {

class QV_API Enum::Impl : public ImplOf<Enum, Type::Impl> {
 public:
  using ImplOf::ImplOf;

  PrimitiveType const& getUnderlyingType() const { return underlyingType_; }
  void setUnderlyingType(PrimitiveType type) { set(underlyingType_, std::move(type)); }

  /// By name.
  std::map<std::u16string, EnumLiteral> getLiterals() const;
  /// A literal without a public identifier goes by its name. Empty when there is none.
  EnumLiteral findLiteralByPublicId(std::u16string const& publicId) const;

 private:
  PrimitiveType underlyingType_;
};

class QV_API EnumLiteral::Impl : public ImplOf<EnumLiteral, NamedElement::Impl> {
 public:
  using ImplOf::ImplOf;

  std::int32_t getValue() const { return value_; }
  void setValue(std::int32_t value) { set(value_, value); }
  std::optional<std::u16string> const& getPublicId() const { return publicId_; }
  void setPublicId(std::optional<std::u16string> publicId) { set(publicId_, std::move(publicId)); }

  void setParentEnum(Enum const& parent) { setOwner(parent); }

 private:
  std::int32_t value_ = 0;
  std::optional<std::u16string> publicId_;
};

}  // namespace rk::zero::meta
