/*
 * Keeps one process-wide table of converters, keyed by source and target type word.
 */
#include "platform/classes/TypeRepository.hpp"

#include <map>

namespace yorb {
namespace {

auto& conversions() {
  // Allocated once and not deleted, so converters outlast static destruction.
  static auto* const all = new std::map<std::pair<Name, Name>, std::unique_ptr<COSTypeConverter>>;
  return *all;
}

}  // namespace

COSTypeConverter::~COSTypeConverter() = default;

COSTypeConverter const* COSTypeRepository::getConversion(Name from, Name to) {
  auto const found = conversions().find({from, to});
  return found == conversions().end() ? nullptr : found->second.get();
}

void COSTypeRepository::addConversion(Name from, Name to, std::unique_ptr<COSTypeConverter> converter) {
  // The key outlives the call, while a caller may pass a temporary string's text.
  conversions()[{internName(from), internName(to)}] = std::move(converter);
}

}  // namespace yorb
