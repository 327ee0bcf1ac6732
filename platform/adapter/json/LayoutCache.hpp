#pragma once

#include <cstddef>
#include <filesystem>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/adapter/json/DataFile.hpp"
#include "platform/adapter/json/Layout.hpp"

namespace qv::data::adapter::json {

/// Remembers the layouts of the files in use and of those used last, and nothing of their values, so that a question
/// about an unchanged file costs no parse. A stamp counts as proof only if it was settled when the content was last
/// seen; otherwise the file is read and compared by its checksum.
///
/// A file in use keeps its layout, whatever its size. Of the others, the spare ones, a layout larger than the capacity
/// in bytes is not kept at all, and of the rest those used last, as many as fit in it together. A returned layout is
/// the caller's to keep, and is changed only by a later `sectionReplaced` of its file.
class LayoutCache {
 public:
  using Shared = std::shared_ptr<Layout>;

  static constexpr std::size_t defaultCapacity = std::size_t{16} << 20;

  /// Costs one `stat` while the stamp is the settled one.
  Shared layoutOf(std::u16string const& name, std::filesystem::path const& path);

  Shared layoutOf(std::u16string const& name, DataFile const& file);

  /// Goes by the content alone.
  Shared layoutOf(std::u16string const& name, PaddedText const& content);

  /// Notes that the file now has `content`, which differs from the last one seen only in that the section `old` of its
  /// layout has the text of `section`.
  void sectionReplaced(std::u16string const& name, std::string_view content, Section const& old, Section section);

  void forget(std::u16string const& name);

  /// Bracket a time in which the file is in use; such times may overlap. Its layout is kept until the last one ends. A
  /// release of a file not in use does nothing.
  void use(std::u16string const& name);
  void release(std::u16string const& name);

  std::size_t capacity() const { return capacity_; }
  /// Lets go at once of what no longer fits.
  void setCapacity(std::size_t bytes);
  /// What the spare layouts and their records take on the heap: at most the capacity once a call is over.
  std::size_t spareBytes() const { return spareBytes_; }

 private:
  struct Entry {
    std::u16string name;
    std::size_t uses = 0;
    std::optional<Stamp> settledStamp = {};
    std::optional<Digest> checksum = {};  ///< of the content that `layout` describes, when there is one
    Shared layout = {};
    std::size_t bytes = 0;  ///< as it was counted in `spareBytes_`, while it is spare
  };
  using Entries = std::list<Entry>;

  /// Runs a public call, and evicts what does not fit when it is over, also after a failure, so that no entry goes
  /// while the call works on it.
  template <class Work>
  auto bounded(Work const& work);
  /// Every change of an entry goes through here, so that the bytes of the spare ones are counted.
  template <class Change>
  void change(Entries::iterator entry, Change const& change);

  Shared fromFile(Entries::iterator entry, DataFile const& file);
  Shared fromContent(Entries::iterator entry, PaddedText const& content);
  Entries::iterator entryFor(std::u16string const& name);
  void evictBeyondCapacity();
  void evict(Entries::iterator spare);

  Entries inUse_;
  Entries spare_;                                                      ///< the most recently used first
  std::unordered_map<std::u16string_view, Entries::iterator> byName_;  ///< by the name that the entry holds
  std::size_t capacity_ = defaultCapacity;
  std::size_t spareBytes_ = 0;
};

}  // namespace qv::data::adapter::json
