#include "platform/model/meta/Enum.hpp"

namespace rk::zero::meta {

std::map<std::u16string, EnumLiteral> Enum::Impl::getLiterals() const {
  std::map<std::u16string, EnumLiteral> literals;
  for (auto const& literal : getContents<EnumLiteral>()) literals.emplace(literal->getName(), literal);
  return literals;
}

EnumLiteral Enum::Impl::findLiteralByPublicId(std::u16string const& publicId) const {
  for (auto const& literal : getContents<EnumLiteral>()) {
    if (literal->getPublicId().value_or(literal->getName()) == publicId) return literal;
  }
  return {};
}

}  // namespace rk::zero::meta
