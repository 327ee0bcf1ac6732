#pragma once

#include <cstddef>
#include <filesystem>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/adapter/json/DataFile.hpp"
#include "platform/adapter/json/Layout.hpp"

namespace qv::data::adapter::json {

/// Remembers the layouts of the files in use and of the few used last, and nothing of their values, so that a question
/// about an unchanged file costs no parse. A stamp counts as proof only if it was settled when the content was last
/// seen; otherwise the file is read and compared by its checksum.
///
/// A returned layout is good until the next call.
class LayoutCache {
 public:
  /// Of files not in use, as many are kept as this.
  static constexpr std::size_t spare = 16;

  /// Costs one `stat` while the stamp is the settled one.
  Layout& layoutOf(std::u16string const& name, std::filesystem::path const& path);

  Layout& layoutOf(std::u16string const& name, DataFile const& file);

  /// Goes by the content alone.
  Layout& layoutOf(std::u16string const& name, PaddedText const& content);

  /// Notes that the file now has `content`, which differs from the last one seen only in that the section `old` of its
  /// layout has the text of `section`.
  void sectionReplaced(std::u16string const& name, std::string_view content, Section const& old, Section section);

  void forget(std::u16string const& name);

  /// Bracket a time in which the file is in use; such times may overlap. Its layout is kept until the last one ends.
  void use(std::u16string const& name);
  void release(std::u16string const& name);

 private:
  struct Entry {
    std::u16string name;
    std::size_t uses = 0;
    std::optional<Stamp> settledStamp = {};
    std::u16string checksum = {};
    Layout layout = {};
  };
  using Entries = std::list<Entry>;

  Entries::iterator entryFor(std::u16string const& name);
  void keepSpareBounded();

  Entries inUse_;
  Entries spare_;  ///< the most recently used first
  std::unordered_map<std::u16string, Entries::iterator> byName_;
};

}  // namespace qv::data::adapter::json
