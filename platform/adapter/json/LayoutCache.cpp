#include "platform/adapter/json/LayoutCache.hpp"

#include <stdexcept>

#include "platform/adapter/json/Checksum.hpp"
#include "platform/adapter/json/Reader.hpp"

namespace qv::data::adapter::json {
namespace {

Layout parse(PaddedText const& content) {
  try {
    return findSections(content);
  } catch (std::invalid_argument const& error) {
    return Layout(std::string(error.what()));
  }
}

}  // namespace

Layout& LayoutCache::layoutOf(std::u16string const& name, std::filesystem::path const& path) {
  auto const entry = entryFor(name);
  if (entry->settledStamp == DataFile::stampOf(path)) return entry->layout;
  return layoutOf(name, DataFile::open(path));
}

Layout& LayoutCache::layoutOf(std::u16string const& name, DataFile const& file) {
  auto const entry = entryFor(name);
  if (entry->settledStamp != file.stamp()) {
    layoutOf(name, file.read());
    entry->settledStamp = file.isSettled() ? std::optional(file.stamp()) : std::nullopt;
  }
  return entry->layout;
}

Layout& LayoutCache::layoutOf(std::u16string const& name, PaddedText const& content) {
  auto const entry = entryFor(name);
  if (auto checksum = checksumOf(content.view()); checksum != entry->checksum) {
    entry->settledStamp.reset();
    entry->checksum = std::move(checksum);
    entry->layout = parse(content);
  }
  return entry->layout;
}

void LayoutCache::sectionReplaced(std::u16string const& name, std::string_view content, Section const& old,
                                  Section section) {
  auto checksum = checksumOf(content);
  auto const entry = entryFor(name);
  entry->layout.replace(old, section);
  entry->checksum = std::move(checksum);
  entry->settledStamp.reset();
}

void LayoutCache::forget(std::u16string const& name) {
  auto const entry = entryFor(name);
  entry->settledStamp.reset();
  entry->checksum.clear();
  entry->layout = {};
}

void LayoutCache::use(std::u16string const& name) {
  auto const entry = entryFor(name);
  if (entry->uses++ == 0) inUse_.splice(inUse_.end(), spare_, entry);
}

void LayoutCache::release(std::u16string const& name) {
  auto const found = byName_.find(name);
  if (found == byName_.end() || found->second->uses == 0 || --found->second->uses > 0) return;
  spare_.splice(spare_.begin(), inUse_, found->second);
  keepSpareBounded();
}

void LayoutCache::keepSpareBounded() {
  if (spare_.size() <= spare) return;
  byName_.erase(spare_.back().name);
  spare_.pop_back();
}

LayoutCache::Entries::iterator LayoutCache::entryFor(std::u16string const& name) {
  if (auto const found = byName_.find(name); found != byName_.end()) {
    if (found->second->uses == 0) spare_.splice(spare_.begin(), spare_, found->second);
    return found->second;
  }
  spare_.push_front({name});
  byName_.emplace(name, spare_.begin());
  keepSpareBounded();
  return spare_.begin();
}

}  // namespace qv::data::adapter::json
