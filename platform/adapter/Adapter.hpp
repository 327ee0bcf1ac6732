#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/adapter/AdapterError.hpp"
#include "platform/foundation/Api.hpp"
#include "platform/interpreter/Workspace.hpp"

namespace qv::data::adapter {

/// A named section of a data file.
struct Source {
  std::u16string file;
  std::u16string section;

  bool operator==(Source const&) const = default;
};

/// What an adapter can do with one section of a file.
struct SectionAccess {
  std::u16string section;
  bool canRead = false;
  bool canWrite = false;

  bool operator==(SectionAccess const&) const = default;
};

/// The result of a read or a write.
struct Transfer {
  AdapterError error;
  /// Of exactly what was read or written, whatever has happened to the file since. Empty when nothing was.
  std::u16string checksum = {};
};

/// Reads and writes one kind of data file. See `AdapterManagerV2::registerAdapter`.
///
/// An adapter reports what is wrong with a file through its results. An exception reaches the manager's caller.
class QV_API Adapter {
 public:
  virtual ~Adapter() = default;

  /// Whether the name is that of such a file. The adapter is asked about no other.
  virtual bool handles(std::u16string const& file) const = 0;

  /// In the file's order; none when the file cannot be understood.
  virtual std::vector<SectionAccess> sections(std::u16string const& file) = 0;
  /// Those of `sections(file)` that are of `section`. An adapter that can find one section without listing all of them
  /// should, so that a question about it costs the same however many the file has.
  virtual std::vector<SectionAccess> sectionsNamed(std::u16string const& file, std::u16string const& section) {
    auto found = sections(file);
    std::erase_if(found, [&](SectionAccess const& access) { return access.section != section; });
    return found;
  }

  /// Why the adapter cannot read the section, asked once `sectionsNamed` has found that it cannot: a sentence or more
  /// that a user can act on, such as what is wrong with the file or which sections it has. The file is named by the
  /// caller, so the text need not name it.
  virtual std::u16string whyUnreadable(Source const& source) {
    return u"The file has no section '" + source.section + u"' that its adapter can read.";
  }

  /// Bracket the time in which a source is in use. The other calls work outside it too.
  virtual AdapterError open(Source const&) { return {}; }
  virtual AdapterError close(Source const&) { return {}; }

  /// A text that changes when the section's content does. Empty when there is no such section.
  virtual std::u16string checksum(Source const& source) = 0;

  /// Fills an empty workspace with the section's variables. After a failure the workspace is thrown away.
  virtual Transfer read(Source const& source, inWorkSpace_tag& workspace) = 0;

  /// Replaces the section's variables, all or nothing. Refuses with `messages::SectionChanged` unless the section still
  /// has the checksum `expected`.
  virtual Transfer write(Source const& source, inWorkSpace_tag const& workspace, std::u16string const& expected) = 0;

  /// What the adapter keeps in memory of files that no source has open, so that asking about one again is quick, takes
  /// at most `spareCapacity` bytes once a call is over. Setting it lets go at once of what no longer fits. An adapter
  /// that keeps nothing of them ignores it.
  virtual std::size_t spareCapacity() const { return 0; }
  virtual void setSpareCapacity(std::size_t /*bytes*/) {}
  virtual std::size_t spareBytes() const { return 0; }
};

}  // namespace qv::data::adapter
