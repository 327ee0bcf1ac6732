#pragma once

#include <cstdint>

#include "metamodel/DefaultPropertySerializer.hpp"
#include "platform/model/meta/Enum.hpp"

namespace rk::zero::meta {

/// The text forms of a literal. One without a public identifier goes by its name.
enum class LiteralForm { Name, Number, PublicId };

/// A number that no literal has gives the empty text, or its digits where the form is a number.
std::u16string literalToText(Enum const& enumeration, LiteralForm form, std::int32_t number);
/// Raises `boost::bad_lexical_cast` for a text that stands for no literal.
std::int32_t textToLiteral(Enum const& enumeration, LiteralForm form, std::u16string const& text);

template <ModelEnum E, LiteralForm form>
class EnumPropertySerializer final : public DefaultPropertySerializer<E> {
 public:
  using DefaultPropertySerializer<E>::DefaultPropertySerializer;

  std::u16string valueToText(E const& literal) const override {
    return literalToText(element_cast<Enum>(this->getType()), form, static_cast<std::int32_t>(literal));
  }
  E textToValue(std::u16string const& text) const override {
    return static_cast<E>(textToLiteral(element_cast<Enum>(this->getType()), form, text));
  }
};

template <ModelEnum E>
using EnumPropertySerializerAsName = EnumPropertySerializer<E, LiteralForm::Name>;
template <ModelEnum E>
using EnumPropertySerializerAsValue = EnumPropertySerializer<E, LiteralForm::Number>;
template <ModelEnum E>
using EnumPropertySerializerAsPublicId = EnumPropertySerializer<E, LiteralForm::PublicId>;

template <ModelEnum E>
void registerEnumSerializers(PropertySerializerRegistry& registry, Type const& type) {
  registry.registerPropertySerializer(type, std::make_unique<EnumPropertySerializerAsName<E>>(type), "");
  registry.registerPropertySerializer(type, std::make_unique<EnumPropertySerializerAsValue<E>>(type), "ID");
  registry.registerPropertySerializer(type, std::make_unique<EnumPropertySerializerAsPublicId<E>>(type), "PublicID");
}

}  // namespace rk::zero::meta
