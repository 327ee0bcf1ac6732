#include "platform/adapter/json/Layout.hpp"

#include <algorithm>
#include <stdexcept>

#define XXH_INLINE_ALL
#include <xxhash.h>

#include "platform/foundation/Text.hpp"

namespace qv::data::adapter::json {
namespace {

std::uint32_t hashOf(std::string_view name) {
  return static_cast<std::uint32_t>(XXH3_64bits(name.data(), name.size()));
}

/// A file is smaller than 4 GB, and so is any part of it.
std::uint32_t narrow(std::size_t number) {
  if (number >= UINT32_MAX) throw std::length_error("The names of the members take 4 GB or more.");
  return static_cast<std::uint32_t>(number);
}

}  // namespace

void Layout::add(std::string_view name, Section const* section) {
  if (4 * (names_.size() + 1) > 3 * slots_.size()) grow();
  auto const hash = hashOf(name);
  auto& slot = slots_[probe(name, hash)];
  bool const isRepeated = slot.id != none;
  if (!isRepeated) {
    slot = {hash, narrow(names_.size())};
    names_.push_back({narrow(text_.size()), narrow(name.size())});
    text_ += name;
  }
  auto& named = names_[slot.id];
  if (isRepeated && named.section != none) sections_[named.section].isAmbiguous = true;
  if (!section) return;

  if (named.section == none) {
    named.section = narrow(sections_.size());
    ++sectionNames_;
  }
  sections_.push_back(*section);
  sections_.back().isAmbiguous = isRepeated;
  nameOfSection_.push_back(slot.id);
}

std::vector<std::u16string> Layout::sectionNames(std::size_t most) const {
  std::vector<std::u16string> names;
  names.reserve(std::min(most, sectionNames_));
  for (std::size_t i = 0; i < sections_.size() && names.size() < most; ++i) {
    auto const& name = names_[nameOfSection_[i]];
    if (name.section == i) names.push_back(fl::i18n::to_ustring(textOf(name)));
  }
  return names;
}

Section const* Layout::find(std::u16string_view name) const {
  auto const id = idOf(name);
  auto const section = id == none ? none : names_[id].section;
  return section == none ? nullptr : &sections_[section];
}

void Layout::replace(Section const& old, Section section) {
  auto const position = static_cast<std::size_t>(&old - sections_.data());
  for (auto i = position + 1; i < sections_.size(); ++i) {
    sections_[i].offset = sections_[i].offset - old.size + section.size;
  }
  section.isAmbiguous = old.isAmbiguous;
  sections_[position] = section;
  lastMissing_.reset();
}

bool Layout::noteMissing(std::u16string_view name) {
  if (lastMissing_ == name) return false;
  lastMissing_ = name;
  return true;
}

std::uint32_t Layout::idOf(std::u16string_view name) const {
  if (slots_.empty()) return none;
  // Text that is not well-formed stays so, and matches no name of a file, all of which are.
  auto const text = fl::i18n::to_string(name);
  return slots_[probe(text, hashOf(text))].id;
}

std::size_t Layout::probe(std::string_view name, std::uint32_t hash) const {
  auto const mask = slots_.size() - 1;
  for (auto index = hash & mask;; index = (index + 1) & mask) {
    auto const slot = slots_[index];
    if (slot.id == none || (slot.hash == hash && textOf(names_[slot.id]) == name)) return index;
  }
}

void Layout::grow() {
  std::vector<Slot> slots(std::max<std::size_t>(16, 2 * slots_.size()));
  auto const mask = slots.size() - 1;
  for (auto const& slot : slots_) {
    if (slot.id == none) continue;
    auto index = slot.hash & mask;
    while (slots[index].id != none) index = (index + 1) & mask;
    slots[index] = slot;
  }
  slots_.swap(slots);
}

}  // namespace qv::data::adapter::json
