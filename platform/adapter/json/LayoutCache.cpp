#include "platform/adapter/json/LayoutCache.hpp"

#include <algorithm>
#include <stdexcept>

#include "platform/adapter/json/Checksum.hpp"

namespace qv::data::adapter::json {
namespace {

Layout parse(PaddedText const& content) {
  try {
    return {findSections(content), {}};
  } catch (std::invalid_argument const& error) {
    return {{}, error.what()};
  }
}

}  // namespace

Section const* Layout::find(std::u16string_view name) const {
  auto const found =
      std::find_if(sections.begin(), sections.end(), [&](auto& section) { return section.name == name; });
  return found == sections.end() ? nullptr : &*found;
}

Layout const& LayoutCache::layoutOf(std::u16string const& name, DataFile const& file) {
  auto& entry = entryFor(name);
  if (entry.settledStamp != file.stamp()) {
    layoutOf(name, file.read());
    entry.settledStamp = file.isSettled() ? std::optional(file.stamp()) : std::nullopt;
  }
  return entry.layout;
}

Layout const& LayoutCache::layoutOf(std::u16string const& name, PaddedText const& content) {
  auto& entry = entryFor(name);
  if (auto checksum = checksumOf(content.view()); checksum != entry.checksum) {
    entry = {name, std::nullopt, std::move(checksum), parse(content)};
  }
  return entry.layout;
}

void LayoutCache::sectionReplaced(std::u16string const& name, std::string_view content, Section section) {
  auto checksum = checksumOf(content);
  auto& entry = entryFor(name);
  auto const& old = *entry.layout.find(section.name);
  for (auto& other : entry.layout.sections) {
    if (other.offset > old.offset) other.offset = other.offset - old.size + section.size;
  }
  entry.layout.sections[static_cast<std::size_t>(&old - entry.layout.sections.data())] = std::move(section);
  entry.checksum = std::move(checksum);
  entry.settledStamp.reset();
}

LayoutCache::Entry& LayoutCache::entryFor(std::u16string const& name) {
  auto const found = std::find_if(entries_.begin(), entries_.end(), [&](auto& entry) { return entry.name == name; });
  if (found != entries_.end()) {
    entries_.splice(entries_.begin(), entries_, found);
  } else {
    entries_.push_front({name});
    if (entries_.size() > capacity) entries_.pop_back();
  }
  return entries_.front();
}

}  // namespace qv::data::adapter::json
