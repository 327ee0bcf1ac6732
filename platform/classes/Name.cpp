#include "platform/classes/Name.hpp"

#include <string>
#include <unordered_set>

#include "platform/foundation/Text.hpp"

namespace yorb {
namespace {

Name keep(std::string text) {
  static auto* const names = new std::unordered_set<std::string>;
  return *names->insert(std::move(text)).first;
}

}  // namespace

Name internName(std::string_view text) { return keep(std::string(text)); }

Name internName(std::u16string_view text) { return keep(fl::i18n::to_string(text)); }

}  // namespace yorb
