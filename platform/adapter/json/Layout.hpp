#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/adapter/json/Checksum.hpp"

namespace qv::data::adapter::json {

/// A top-level member that is an object. Its text reaches from the opening brace to the closing one.
struct Section {
  std::size_t offset = 0;
  std::size_t size = 0;
  std::size_t variableCount = 0;
  Digest checksum;
  bool isAmbiguous = false;  ///< another top-level member has the same name
};

/// Where the sections of one version of a file lie, and the names of its top-level members. A member is found by its
/// name at a cost that does not grow with the others. Of a section, its checksum, its place, the place of its name and
/// a count are kept in 32 bytes; of a name, its text, side by side with the others, and 8 bytes, with 11 to 21 bytes of
/// the hash table; and nothing more, so that a file of many small sections is described in a few times its size.
///
/// A file is smaller than 4 GB, so every place in it fits in 32 bits.
class Layout {
 public:
  Layout() = default;
  /// Of a file that could not be parsed, for that reason.
  explicit Layout(std::string fault) : fault_(std::move(fault)) {}

  /// Adds the next top-level member of the file, which is a section when `section` is given.
  void add(std::string_view name, Section const* section);
  /// Gives back what growing left unused. For once the file's members are all added.
  void shrinkToFit();

  std::size_t sectionCount() const { return sections_.size(); }
  /// That of the names of sections: a name given twice is one section.
  std::size_t sectionNameCount() const { return sectionNames_; }
  /// The names of the sections in the file's order, each once, and at most `most` of them.
  std::vector<std::u16string> sectionNames(std::size_t most = SIZE_MAX) const;

  /// Why the file could not be parsed; empty when it could.
  std::string const& fault() const { return fault_; }

  /// The first section of that name.
  std::optional<Section> find(std::u16string_view name) const;
  /// Whether any top-level member has that name, be it a section or not.
  bool hasMember(std::u16string_view name) const { return idOf(name) != none; }

  /// Makes this the layout of the next version of the file, in which the section `old`, as found here, has the text of
  /// `section`, which starts where the old one did. Those after it move by the difference in size. The file must still
  /// be smaller than 4 GB.
  void replace(Section const& old, Section section);

  /// Notes that `name` was asked for and is not a section; false when it was the one noted last in this version. Only
  /// a hash of that one is kept, so that what is kept does not grow with the names asked for.
  bool noteMissing(std::u16string_view name);

  /// What this holds on the heap, in bytes.
  std::size_t heapBytes() const;

 private:
  static constexpr std::uint32_t none = UINT32_MAX;

  /// What is kept of a section.
  struct Place {
    Digest checksum;
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
    std::uint32_t name = 0;                ///< its id in `names_`
    std::uint32_t variableCount : 31 = 0;  ///< a hint, at most the largest that fits
    std::uint32_t isAmbiguous : 1 = 0;
  };
  static_assert(sizeof(Place) == 32);

  /// A name ends where the next one starts.
  struct Name {
    std::uint32_t offset = 0;      ///< in `text_`
    std::uint32_t section = none;  ///< the first of the name
  };

  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t id = none;  ///< in `names_`; `none` in a free slot
  };

  std::string_view textOf(std::uint32_t id) const;
  Section sectionAt(std::size_t position) const;
  std::uint32_t idOf(std::u16string_view name) const;
  /// The slot of the name, or the free one where it would go.
  std::size_t probe(std::string_view name, std::uint32_t hash) const;
  void grow();

  std::string text_;             ///< the names, one after the other
  std::vector<Name> names_;      ///< each once, in the file's order
  std::vector<Slot> slots_;      ///< linear probing; a power of two long, and at most three quarters full
  std::vector<Place> sections_;  ///< in the file's order, and so by offset
  std::size_t sectionNames_ = 0;
  std::string fault_;
  std::optional<std::uint64_t> lastMissing_;
};

}  // namespace qv::data::adapter::json
