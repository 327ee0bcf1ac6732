#pragma once

#include <cstddef>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/adapter/json/DataFile.hpp"
#include "platform/adapter/json/Reader.hpp"

namespace qv::data::adapter::json {

/// Where the sections of one version of a file lie.
struct Layout {
  /// The first of that name, or null.
  Section const* find(std::u16string_view name) const;

  std::vector<Section> sections;
  std::string fault;  ///< why the file could not be parsed; empty when it could
};

/// Remembers the layouts of the files used last, and nothing of their values, so that a question about an unchanged
/// file costs no parse. A stamp counts as proof only if it was settled when the content was last seen; otherwise the
/// file is read and compared by its checksum.
///
/// A returned layout is good until the next call.
class LayoutCache {
 public:
  Layout const& layoutOf(std::u16string const& name, DataFile const& file);

  /// Goes by the content alone.
  Layout const& layoutOf(std::u16string const& name, PaddedText const& content);

  /// Notes that the file now has `content`, which differs from the last one seen only in that `section` has another
  /// text.
  void sectionReplaced(std::u16string const& name, std::string_view content, Section section);

  void forget(std::u16string const& name) { entryFor(name) = {name}; }

 private:
  static constexpr std::size_t capacity = 256;

  struct Entry {
    std::u16string name;
    std::optional<Stamp> settledStamp = {};
    std::u16string checksum = {};
    Layout layout = {};
  };

  Entry& entryFor(std::u16string const& name);

  std::list<Entry> entries_;  ///< the most recently used first
};

}  // namespace qv::data::adapter::json
