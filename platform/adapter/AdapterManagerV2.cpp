#include "platform/adapter/AdapterManagerV2.hpp"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <unordered_map>

#include "platform/adapter/json/JsonAdapter.hpp"
#include "platform/foundation/FileName.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/foundation/Text.hpp"

namespace qv::data::adapter {
namespace {

using Adapters = std::vector<std::shared_ptr<Adapter>>;

struct SourceHash {
  std::size_t operator()(Source const& source) const {
    std::hash<std::u16string> const hash;
    return hash(source.file) * 31 + hash(source.section);
  }
};

struct Registry {
  std::shared_ptr<Adapter> json = json::createAdapter();
  Adapters adapters{json};
  /// For each open of a source, the adapter that made it and will be told of the close. No entry is empty.
  std::unordered_map<Source, Adapters, SourceHash> opens;
};

Registry& registry() {
  static auto* const registry = new Registry;
  return *registry;
}

Adapters adaptersFor(std::u16string const& file) {
  Adapters found;
  std::copy_if(registry().adapters.begin(), registry().adapters.end(), std::back_inserter(found),
               [&](auto const& adapter) { return adapter->handles(file); });
  return found;
}

/// When none has the ability, the first one is left to say why. Null when no adapter handles the file.
std::shared_ptr<Adapter> adapterFor(Source const& source, bool SectionAccess::*ability) {
  auto const candidates = adaptersFor(source.file);
  if (candidates.size() > 1) {
    for (auto const& candidate : candidates) {
      for (auto const& access : candidate->sectionsNamed(source.file, source.section)) {
        if (access.*ability) return candidate;
      }
    }
  }
  return candidates.empty() ? nullptr : candidates.front();
}

/// Where a user told that nothing can read a file of a type that no adapter knows learns so. The questions of one open
/// or save give one record, as an adapter says once why it cannot read a section; only the last such file is kept in
/// mind, so that what is kept does not grow with the files asked about. Never destroyed, like the adapters' channels.
void recordUnknownType(std::u16string const& path) {
  static auto* const channel = new foundation::log::basic_diagnostic_logger<char>("qvdataadapter::Manager");
  static auto* const last = new std::u16string;
  if (*last == path) return;
  *last = path;
  channel->trace(fl::filesystem::quoted(path), " is of a type that no adapter knows.");
}

/// What `listed` gives of each adapter of the file, in the adapters' order.
std::vector<SectionAccess> accessesOf(std::u16string const& path, auto const& listed) {
  std::vector<SectionAccess> accesses;
  auto const adapters = adaptersFor(path);
  if (adapters.empty()) recordUnknownType(path);
  for (auto const& adapter : adapters) {
    auto found = listed(*adapter);
    accesses.insert(accesses.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
  }
  return accesses;
}

void raiseIfFailed(AdapterError const& error) {
  if (!error.hasErrors()) return;
  auto* diagnostic = AdapterError::convertAdapterErrorsToDiagnostic({error});
  qvsvThrowIExceptionFromDiagnostic(&diagnostic, nullptr);
}

}  // namespace

std::shared_ptr<Adapter> const& AdapterManagerV2::jsonAdapter() { return registry().json; }

void AdapterManagerV2::registerAdapter(std::shared_ptr<Adapter> adapter) {
  auto& adapters = registry().adapters;
  if (!adapter) rk::zero::reportInvalidValue();
  if (std::find(adapters.begin(), adapters.end(), adapter) == adapters.end()) adapters.push_back(std::move(adapter));
}

void AdapterManagerV2::unregisterAdapter(std::shared_ptr<Adapter> const& adapter) {
  std::erase(registry().adapters, adapter);
}

bool AdapterManagerV2::doesSourceExist(std::u16string const& path) {
  std::error_code ignored;
  return fl::filesystem::is_usable(path) && std::filesystem::exists(fl::i18n::to_string(path), ignored);
}

std::vector<AdapterConfig> AdapterManagerV2::getAdapterConfig(std::u16string const& path,
                                                              rk::zero::Model const& model) {
  return configsIn(model, accessesOf(path, [&](Adapter& adapter) { return adapter.sections(path); }));
}

std::vector<AdapterConfig> AdapterManagerV2::getAdapterConfig(std::u16string const& path, std::u16string const& section,
                                                              rk::zero::Model const& model) {
  return configsIn(model, accessesOf(path, [&](Adapter& adapter) { return adapter.sectionsNamed(path, section); }));
}

std::u16string AdapterManagerV2::whyUnreadable(std::u16string const& path, std::u16string const& section) {
  auto const adapter = adapterFor({path, section}, &SectionAccess::canRead);
  return adapter ? adapter->whyUnreadable({path, section}) : u"No adapter knows the type of the file.";
}

std::vector<AdapterConfig> AdapterManagerV2::configsIn(rk::zero::Model const& model,
                                                       std::vector<SectionAccess> accesses) {
  std::vector<AdapterConfig> configs;
  configs.reserve(accesses.size());
  for (auto& access : accesses) configs.emplace_back(AdapterConfig::create(model))->access_ = std::move(access);
  return configs;
}

void AdapterManagerV2::openSource(std::u16string const& path, std::u16string const& section, rk::zero::Uuid const&) {
  Source source{path, section};
  auto adapter = adapterFor(source, &SectionAccess::canRead);
  if (!adapter) return;
  raiseIfFailed(adapter->open(source));
  registry().opens[std::move(source)].push_back(std::move(adapter));
}

void AdapterManagerV2::closeSource(std::u16string const& path, std::u16string const& section, rk::zero::Uuid const&) {
  Source const source{path, section};
  auto& opens = registry().opens;
  auto const entry = opens.find(source);
  if (entry == opens.end()) return;

  auto const adapter = std::move(entry->second.back());
  entry->second.pop_back();
  if (entry->second.empty()) opens.erase(entry);
  raiseIfFailed(adapter->close(source));
}

std::size_t AdapterManagerV2::getOpenCount(std::u16string const& path, std::u16string const& section) {
  auto const entry = registry().opens.find({path, section});
  return entry == registry().opens.end() ? 0 : entry->second.size();
}

std::u16string AdapterManagerV2::getChecksum(std::u16string const& path, std::u16string const& section) {
  Source const source{path, section};
  auto const adapter = adapterFor(source, &SectionAccess::canRead);
  return adapter ? adapter->checksum(source) : std::u16string();
}

AdapterError AdapterManagerV2::getData(std::u16string const& path, std::u16string const& section,
                                       DataContainer const& container, std::u16string const&, rk::zero::Model const&) {
  Source const source{path, section};
  auto const adapter = adapterFor(source, &SectionAccess::canRead);
  if (!adapter) return messages::NoAdapter(path);

  inWorkSpace_tag loaded;
  auto [error, checksum] = adapter->read(source, loaded);
  if (error.hasErrors()) return error;

  live(container)->fill(std::move(loaded), std::move(checksum));
  return {};
}

AdapterError AdapterManagerV2::writeData(std::u16string const& path, std::u16string const& section,
                                         DataContainer const& container, ChangeReport const& report,
                                         rk::zero::Model const&) {
  auto const held = live(container)->held_;
  auto& reported = live(report)->checksum_;
  reported.clear();

  Source const source{path, section};
  auto const adapter = adapterFor(source, &SectionAccess::canWrite);
  if (!adapter) return messages::NoAdapter(path);
  if (!held.workspace) return messages::CannotWrite(path, section, "The container holds no data.");

  auto [error, checksum] = adapter->write(source, *held.workspace, *held.checksum);
  if (!checksum.empty()) {
    reported = checksum;
    container->written(std::move(checksum));
  }
  return error;
}

}  // namespace qv::data::adapter
