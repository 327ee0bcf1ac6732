#pragma once

#include "platform/classes/Package.hpp"
#include "platform/model/ValueTypes.hpp"
#include "platform/model/meta/Enum.hpp"

namespace rk::zero::vi {

/// The description of an enumeration, after its meta enumeration: a subclass of "int32" with the literals, a
/// constructor from a literal's name or value, and the methods "getValue", "getLiteral" and "getPublicIdentifier".
class QV_API EnumClassInfo : public yorb::COSClassInfo {
 public:
  explicit EnumClassInfo(meta::Enum const& metaEnum);

  void initializeClass(yorb::COSClassBuilder& builder) const override;
  bool isHidden() const override;
  bool isEnumeration() const override { return true; }

 private:
  meta::Enum metaEnum_;
};

template <ModelEnum E>
class RK0EnumInfo : public EnumClassInfo {
 public:
  RK0EnumInfo() : EnumClassInfo(element_cast<meta::Enum>(ValueType<E>::type())) {}
};

/// Registers the class, and the conversions by which a literal's name is accepted for the literal.
QV_API void registerEnumClass(yorb::COSPackage* package, std::unique_ptr<EnumClassInfo> info);

}  // namespace rk::zero::vi
