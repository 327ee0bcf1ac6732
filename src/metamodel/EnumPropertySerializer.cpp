/*
 * Converts between the number of an enumeration literal and its text in one of three forms,
 * searching the literals of the model's enumeration.
 */
#include "metamodel/EnumPropertySerializer.hpp"

#include <boost/lexical_cast.hpp>

#include "platform/foundation/Text.hpp"

namespace rk::zero::meta {
namespace {

EnumLiteral withNumber(Enum const& enumeration, std::int32_t number) {
  for (auto const& [name, literal] : enumeration->getLiterals()) {
    if (literal->getValue() == number) return literal;
  }
  return {};
}

EnumLiteral withText(Enum const& enumeration, LiteralForm form, std::u16string const& text) {
  if (form == LiteralForm::Name) return enumeration->getLiterals()[text];
  if (form == LiteralForm::PublicId) return enumeration->findLiteralByPublicId(text);
  return withNumber(enumeration, boost::lexical_cast<std::int32_t>(fl::i18n::ustring_to_utf8(text)));
}

}  // namespace

std::u16string literalToText(Enum const& enumeration, LiteralForm form, std::int32_t number) {
  // Written without a lookup, while reading does look the number up: with the literals 0 to 2, 7
  // is written as "7", but reading "7" raises.
  if (form == LiteralForm::Number) return fl::i18n::to_ustring(std::to_string(number));
  auto const literal = withNumber(enumeration, number);
  if (!literal) return {};
  return form == LiteralForm::PublicId ? literal->getPublicId().value_or(literal->getName()) : literal->getName();
}

std::int32_t textToLiteral(Enum const& enumeration, LiteralForm form, std::u16string const& text) {
  auto const literal = withText(enumeration, form, text);
  // An unknown name or identifier thus fails with the same exception that lexical_cast raises for
  // a malformed number.
  if (!literal) throw boost::bad_lexical_cast();
  return literal->getValue();
}

}  // namespace rk::zero::meta
