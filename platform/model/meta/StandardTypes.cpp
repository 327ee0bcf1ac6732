#include "platform/model/meta/StandardTypes.hpp"

#include "platform/foundation/FixedString.hpp"
#include "platform/foundation/Text.hpp"
#include "platform/model/meta/MetaRegistry.hpp"

namespace rk::zero::meta {
namespace {

template <foundation::FixedString Name>
PrimitiveType const& kept() {
  static auto* const type = new PrimitiveType;
  if (!*type) *type = internal::getPrimitiveTypeFromMetaRegistry(fl::i18n::to_ustring(Name.view()).c_str());
  return *type;
}

}  // namespace

PrimitiveType internal::getPrimitiveTypeFromMetaRegistry(char16_t const* name) {
  return MetaRegistry::getInstance()->getPrimitiveType(name);
}

PrimitiveType const& StandardTypes::booleanMeta() { return kept<"Boolean">(); }
PrimitiveType const& StandardTypes::integerMeta() { return kept<"Integer">(); }
PrimitiveType const& StandardTypes::integer64Meta() { return kept<"Integer64">(); }
PrimitiveType const& StandardTypes::uinteger64Meta() { return kept<"UInteger64">(); }
PrimitiveType const& StandardTypes::nvArrayMeta() { return kept<"NvArray">(); }
PrimitiveType const& StandardTypes::stringMeta() { return kept<"String">(); }
PrimitiveType const& StandardTypes::uuidMeta() { return kept<"UUID">(); }

}  // namespace rk::zero::meta
