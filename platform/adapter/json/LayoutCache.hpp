#pragma once

#include <cstddef>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/adapter/json/DataFile.hpp"
#include "platform/adapter/json/Reader.hpp"

namespace qv::data::adapter::json {

/// Where the sections of one version of a file lie. A section is found by its name at a cost that does not grow with
/// the others.
class Layout {
 public:
  Layout() = default;
  explicit Layout(std::vector<Section> sections);
  /// Of a file that could not be parsed, for that reason.
  explicit Layout(std::string fault) : fault_(std::move(fault)) {}

  std::vector<Section> const& sections() const { return sections_; }
  /// Why the file could not be parsed; empty when it could.
  std::string const& fault() const { return fault_; }
  void setFault(std::string fault) { fault_ = std::move(fault); }

  /// The first of that name, or null.
  Section const* find(std::u16string const& name) const;

  /// Makes this the layout of the next version of the file, in which the first section of the name of `section` has
  /// another text. Those after it move by the difference in size.
  void replace(Section section);

  /// Notes that `name` was asked for and is not a section; false when it was noted before in this version.
  bool noteMissing(std::u16string const& name) { return missing_.insert(name).second; }

 private:
  std::vector<Section> sections_;
  std::unordered_map<std::u16string, std::size_t> first_;  ///< the position of the first section of each name
  std::string fault_;
  std::unordered_set<std::u16string> missing_;
};

/// Remembers the layouts of the files used last, and nothing of their values, so that a question about an unchanged
/// file costs no parse. A stamp counts as proof only if it was settled when the content was last seen; otherwise the
/// file is read and compared by its checksum.
///
/// A returned layout is good until the next call.
class LayoutCache {
 public:
  Layout& layoutOf(std::u16string const& name, DataFile const& file);

  /// Goes by the content alone.
  Layout& layoutOf(std::u16string const& name, PaddedText const& content);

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
  std::unordered_map<std::u16string, std::list<Entry>::iterator> byName_;
};

}  // namespace qv::data::adapter::json
