/*
 * Indexes the top-level member names of one version of a file, and the sections among them, in
 * flat arrays joined by 32-bit ids. `add` takes the members in file order, which the name ends in
 * `textOf` and the binary search in `replace` depend on. A lookup turns the name into UTF-8,
 * hashes it, goes through `probe` to its id, and from there to the first section of that name.
 */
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

/// A file is smaller than 4 GB, and so is any part of it; `UINT32_MAX` stands for none.
std::uint32_t narrow(std::size_t number) {
  // The largest value is refused too, as it would read as `none`.
  if (number >= UINT32_MAX) throw std::length_error("The file takes 4 GB or more.");
  return static_cast<std::uint32_t>(number);
}

/// A count of variables, which serves as a hint only, in the bits that it has.
std::uint32_t hintOf(std::size_t variableCount) {
  return static_cast<std::uint32_t>(std::min<std::size_t>(variableCount, (1u << 31) - 1));
}

template <class Item>
std::size_t heapOf(std::vector<Item> const& items) {
  return items.capacity() * sizeof(Item);
}

std::size_t heapOf(std::string const& text) {
  // A capacity no larger than an empty string's is the buffer inside the object; beyond that, one
  // byte more holds the terminator.
  return text.capacity() > std::string().capacity() ? text.capacity() + 1 : 0;
}

}  // namespace

void Layout::add(std::string_view name, Section const* section) {
  // Room is made before `slot` refers into the table, which growing replaces. With 16 slots, the
  // 13th name doubles them, as 52 > 48.
  if (4 * (names_.size() + 1) > 3 * slots_.size()) grow();
  auto const hash = hashOf(name);
  auto& slot = slots_[probe(name, hash)];
  bool const isRepeated = slot.id != none;
  if (!isRepeated) {
    slot = {hash, narrow(names_.size())};
    names_.push_back({narrow(text_.size())});
    text_ += name;
  }
  auto& named = names_[slot.id];
  // Marking the first section is enough here: later ones get the flag as they are added, as does a
  // section whose name a non-section had first.
  if (isRepeated && named.section != none) sections_[named.section].isAmbiguous = 1;
  if (!section) return;

  if (named.section == none) {
    named.section = narrow(sections_.size());
    ++sectionNames_;
  }
  sections_.push_back({section->checksum, narrow(section->offset), narrow(section->size), slot.id,
                       hintOf(section->variableCount), isRepeated});
}

void Layout::shrinkToFit() {
  text_.shrink_to_fit();
  names_.shrink_to_fit();
  sections_.shrink_to_fit();
}

std::vector<std::u16string> Layout::sectionNames(std::size_t most) const {
  std::vector<std::u16string> names;
  names.reserve(std::min(most, sectionNames_));
  for (std::size_t i = 0; i < sections_.size() && names.size() < most; ++i) {
    auto const id = sections_[i].name;
    // A name refers to its first section, so repeats are skipped.
    if (names_[id].section == i) names.push_back(fl::i18n::to_ustring(textOf(id)));
  }
  return names;
}

std::optional<Section> Layout::find(std::u16string_view name) const {
  auto const id = idOf(name);
  auto const section = id == none ? none : names_[id].section;
  if (section == none) return std::nullopt;
  return sectionAt(section);
}

void Layout::replace(Section const& old, Section section) {
  auto const found = std::lower_bound(sections_.begin(), sections_.end(), old.offset,
                                      [](Place const& place, std::size_t offset) { return place.offset < offset; });
  if (found == sections_.end() || found->offset != old.offset) throw std::logic_error("No section starts there.");
  for (auto after = found + 1; after != sections_.end(); ++after) {
    // When a section at 100 goes from size 40 to 55, one at 150 moves to 165. Subtracting first
    // cannot wrap, since later sections start beyond the old one's end.
    after->offset = narrow(after->offset - old.size + section.size);
  }
  found->checksum = section.checksum;
  found->size = narrow(section.size);
  found->variableCount = hintOf(section.variableCount);
  // The note belongs to the previous version, so the next miss counts as new.
  lastMissing_.reset();
}

bool Layout::noteMissing(std::u16string_view name) {
  auto const hash = XXH3_64bits(name.data(), name.size() * sizeof(char16_t));
  if (lastMissing_ == hash) return false;
  lastMissing_ = hash;
  return true;
}

std::size_t Layout::heapBytes() const {
  return heapOf(text_) + heapOf(names_) + heapOf(slots_) + heapOf(sections_) + heapOf(fault_);
}

std::string_view Layout::textOf(std::uint32_t id) const {
  auto const start = names_[id].offset;
  auto const end = id + 1 < names_.size() ? names_[id + 1].offset : text_.size();
  return std::string_view(text_).substr(start, end - start);
}

Section Layout::sectionAt(std::size_t position) const {
  auto const& place = sections_[position];
  return {place.offset, place.size, place.variableCount, place.checksum, place.isAmbiguous != 0};
}

std::uint32_t Layout::idOf(std::u16string_view name) const {
  // Before the first `add` there is no slot to probe, and the mask would wrap to all ones.
  if (slots_.empty()) return none;
  // Text that is not well-formed stays so, and matches no name of a file, all of which are.
  auto const text = fl::i18n::to_string(name);
  return slots_[probe(text, hashOf(text))].id;
}

std::size_t Layout::probe(std::string_view name, std::uint32_t hash) const {
  auto const mask = slots_.size() - 1;
  // Ends because `add` keeps at least a quarter of the slots free.
  for (auto index = hash & mask;; index = (index + 1) & mask) {
    auto const slot = slots_[index];
    // Names of the same hash are told apart by their text.
    if (slot.id == none || (slot.hash == hash && textOf(slot.id) == name)) return index;
  }
}

void Layout::grow() {
  std::vector<Slot> slots(std::max<std::size_t>(16, 2 * slots_.size()));
  auto const mask = slots.size() - 1;
  // The ids are distinct, so a free slot is enough and no text is compared; the kept hash spares
  // computing it again.
  for (auto const& slot : slots_) {
    if (slot.id == none) continue;
    auto index = slot.hash & mask;
    while (slots[index].id != none) index = (index + 1) & mask;
    slots[index] = slot;
  }
  slots_.swap(slots);
}

}  // namespace qv::data::adapter::json
