#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/adapter/Adapter.hpp"
#include "platform/adapter/AdapterConfig.hpp"
#include "platform/adapter/AdapterError.hpp"
#include "platform/adapter/ChangeReport.hpp"
#include "platform/adapter/DataContainer.hpp"

namespace qv::data::adapter {

/// The process-wide way to data files, through the registered adapters. For one thread at a time.
///
/// Where several adapters handle a file, a call goes to the first that can read the section, or, for a write, can write
/// it. An exception from an adapter reaches the caller and, like an error, leaves the container as it was.
class QV_API AdapterManagerV2 {
 public:
  AdapterManagerV2() = delete;

  /// The adapter for `*.json` files, which is registered from the start.
  static std::shared_ptr<Adapter> const& jsonAdapter();
  /// It comes after the others. Registering it again changes nothing.
  static void registerAdapter(std::shared_ptr<Adapter> adapter);
  static void unregisterAdapter(std::shared_ptr<Adapter> const& adapter);

  /// Whether anything has that name, be it a data file or not.
  static bool doesSourceExist(std::u16string const& path);

  /// One for each section that each adapter finds, created in `model`.
  static std::vector<AdapterConfig> getAdapterConfig(std::u16string const& path, rk::zero::Model const& model);
  /// Those of them that are of `section`, at a cost that does not grow with the file's other sections.
  static std::vector<AdapterConfig> getAdapterConfig(std::u16string const& path, std::u16string const& section,
                                                     rk::zero::Model const& model);

  /// Why no adapter can read the section: that no adapter knows the file's type, or what the first that does says.
  /// For the failure path: it may cost as much as reading the file's layout.
  static std::u16string whyUnreadable(std::u16string const& path, std::u16string const& section);

  /// These two raise their adapter's error, since nobody waits for a result. An open counts only when it succeeds, and
  /// does nothing to a file that no adapter handles. The identifier would name the client; this host does not tell them
  /// apart.
  static void openSource(std::u16string const& path, std::u16string const& section, rk::zero::Uuid const&);
  /// Takes one open back, even when its adapter fails. Does nothing to a source that is not open.
  static void closeSource(std::u16string const& path, std::u16string const& section, rk::zero::Uuid const&);
  static std::size_t getOpenCount(std::u16string const& path, std::u16string const& section);

  /// A text that changes when the section does. Empty when there is no such section.
  static std::u16string getChecksum(std::u16string const& path, std::u16string const& section);

  /// Replaces what is in the container's workspace with the section's variables, all or nothing, whatever
  /// `savedChecksum` is. A container without a workspace is given one.
  static AdapterError getData(std::u16string const& path, std::u16string const& section, DataContainer const& container,
                              std::u16string const& savedChecksum, rk::zero::Model const& scratch);

  /// Replaces the section with the container's variables, all or nothing. Refuses, see `AdapterError::isChangedOnDisk`,
  /// unless the section is still the one that this container last read or wrote.
  static AdapterError writeData(std::u16string const& path, std::u16string const& section,
                                DataContainer const& container, ChangeReport const& report,
                                rk::zero::Model const& scratch);

 private:
  static std::vector<AdapterConfig> configsIn(rk::zero::Model const& model, std::vector<SectionAccess> accesses);
};

}  // namespace qv::data::adapter
