/*
 * Looks for a file on the disk by base name, trying the kinds of place in the caller's order, then
 * the folders, then the extensions, and stops at the first regular file.
 */
#include "platform/interpreter/SearchPath.hpp"

#include <filesystem>

#include "platform/foundation/FileName.hpp"
#include "platform/foundation/Text.hpp"

namespace Brevandel::PathManagement {
namespace {

std::optional<FoundItem> findIn(std::u16string const& folder, Query const& query) {
  for (auto const& extension : query.extensions) {
    auto const name = query.baseName + extension;
    if (!fl::filesystem::is_usable(folder) || !fl::filesystem::is_usable(name)) continue;

    std::error_code error;
    // Gives an absolute path with links resolved. A missing file sets the error instead of
    // raising, and the search goes on.
    auto const path = std::filesystem::canonical(
        std::filesystem::path(fl::i18n::to_string(folder)) / fl::i18n::to_string(name), error);
    if (!error && is_regular_file(path, error)) return FoundItem({fl::i18n::to_ustring(path.native())});
  }
  return std::nullopt;
}

}  // namespace

std::optional<FoundItem> SearchPath::Lookup(std::initializer_list<Kind> kinds, Query const& query, Match) const {
  std::vector<std::u16string> const workingFolder{u"."};
  for (auto const kind : kinds) {
    for (auto const& folder : kind == Kind::WorkingFolder ? workingFolder : folders_) {
      if (auto found = findIn(folder, query)) return found;
    }
  }
  return std::nullopt;
}

}  // namespace Brevandel::PathManagement

Vdispatcher* Vdispatcher::getDispatcher() {
  // Never deleted, so it stays valid while other statics are destroyed at exit.
  static auto* const dispatcher = new Vdispatcher;
  return dispatcher;
}
