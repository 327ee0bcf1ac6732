#pragma once

#include "platform/model/meta/Handles.hpp"

namespace rk::zero::meta {

namespace internal {
/// Empty when the registry has no such type.
QV_API PrimitiveType getPrimitiveTypeFromMetaRegistry(char16_t const* name);
}  // namespace internal

/// The framework's primitive types. Each is fetched from the registry when it is first needed, and then kept.
struct QV_API StandardTypes {
  static PrimitiveType const& booleanMeta();
  static PrimitiveType const& integerMeta();
  static PrimitiveType const& integer64Meta();
  static PrimitiveType const& uinteger64Meta();
  static PrimitiveType const& nvArrayMeta();
  static PrimitiveType const& stringMeta();
  static PrimitiveType const& uuidMeta();
};

}  // namespace rk::zero::meta
