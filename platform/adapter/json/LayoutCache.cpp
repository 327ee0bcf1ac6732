#include "platform/adapter/json/LayoutCache.hpp"

#include <stdexcept>

#include "platform/adapter/json/Checksum.hpp"

namespace qv::data::adapter::json {
namespace {

Layout parse(PaddedText const& content) {
  try {
    return Layout(findSections(content));
  } catch (std::invalid_argument const& error) {
    return Layout(std::string(error.what()));
  }
}

}  // namespace

Layout::Layout(std::vector<Section> sections) : sections_(std::move(sections)) {
  first_.reserve(sections_.size());
  for (std::size_t i = 0; i < sections_.size(); ++i) first_.try_emplace(sections_[i].name, i);
}

Section const* Layout::find(std::u16string const& name) const {
  auto const found = first_.find(name);
  return found == first_.end() ? nullptr : &sections_[found->second];
}

void Layout::replace(Section section) {
  auto& old = sections_[first_.at(section.name)];
  for (auto& other : sections_) {
    if (other.offset > old.offset) other.offset = other.offset - old.size + section.size;
  }
  old = std::move(section);
  missing_.clear();
}

Layout& LayoutCache::layoutOf(std::u16string const& name, DataFile const& file) {
  auto& entry = entryFor(name);
  if (entry.settledStamp != file.stamp()) {
    layoutOf(name, file.read());
    entry.settledStamp = file.isSettled() ? std::optional(file.stamp()) : std::nullopt;
  }
  return entry.layout;
}

Layout& LayoutCache::layoutOf(std::u16string const& name, PaddedText const& content) {
  auto& entry = entryFor(name);
  if (auto checksum = checksumOf(content.view()); checksum != entry.checksum) {
    entry = {name, std::nullopt, std::move(checksum), parse(content)};
  }
  return entry.layout;
}

void LayoutCache::sectionReplaced(std::u16string const& name, std::string_view content, Section section) {
  auto checksum = checksumOf(content);
  auto& entry = entryFor(name);
  entry.layout.replace(std::move(section));
  entry.checksum = std::move(checksum);
  entry.settledStamp.reset();
}

LayoutCache::Entry& LayoutCache::entryFor(std::u16string const& name) {
  if (auto const found = byName_.find(name); found != byName_.end()) {
    entries_.splice(entries_.begin(), entries_, found->second);
    return entries_.front();
  }
  entries_.push_front({name});
  byName_.emplace(name, entries_.begin());
  if (entries_.size() > capacity) {
    byName_.erase(entries_.back().name);
    entries_.pop_back();
  }
  return entries_.front();
}

}  // namespace qv::data::adapter::json
