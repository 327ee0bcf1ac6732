/*
 * Keeps named values in a list in order of first assignment, beside a hash table whose slots hold
 * a name's hash and its position in that list. A lookup goes from the name to its slot and from
 * there to the variable. Erasing leaves a gap in the list and a taken slot in the table; rebuild
 * drops both and renumbers the positions.
 */
#include "platform/interpreter/Workspace.hpp"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <utility>

#define XXH_INLINE_ALL
#include <boost/smart_ptr/make_shared_object.hpp>
#include <xxhash.h>

#include "platform/foundation/Text.hpp"

namespace {

std::uint32_t hashOf(std::string_view name) {
  return static_cast<std::uint32_t>(XXH3_64bits(name.data(), name.size()));
}

}  // namespace

bool inWorkSpace_tag::isVariableName(std::string_view name) {
  return !name.empty() && name.find('\0') == name.npos && fl::i18n::is_well_formed(name);
}

inWorkSpace_tag::inWorkSpace_tag(std::size_t capacity) { reserve(capacity); }

// Needs at least one slot. The mask replaces a division because the length is a power of two: with
// 8 slots, index 7 is followed by 0. The loop ends because free slots always remain. Different
// names can share a hash, so the name is compared as well.
inline std::size_t inWorkSpace_tag::probe(std::string_view name, std::uint32_t hash) const {
  auto const mask = slots_.size() - 1;
  for (auto index = hash & mask;; index = (index + 1) & mask) {
    auto const slot = slots_[index];
    if (slot.position == 0 || (slot.hash == hash && variables_[slot.position - 1].name == name)) return index;
  }
}

nvArray_tag const* inWorkSpace_tag::find(std::string_view name) const {
  auto const rank = rankOf(name);
  return rank == std::string_view::npos ? nullptr : variables_[rank].value.get();
}

std::size_t inWorkSpace_tag::rankOf(std::string_view name) const {
  // A workspace made without capacity has no slots until its first assignment, and probe cannot
  // run on none.
  if (slots_.empty()) return std::string_view::npos;
  auto const position = slots_[probe(name, hashOf(name))].position;
  return position == 0 ? std::string_view::npos : position - 1;
}

std::span<std::size_t const> inWorkSpace_tag::nameLengths() const {
  if (!nameLengthsKnown_) {
    nameLengths_.clear();
    forEach([&](std::string const& name, nvArray_tag const&) { nameLengths_.push_back(name.size()); });
    std::sort(nameLengths_.begin(), nameLengths_.end());
    nameLengths_.erase(std::unique(nameLengths_.begin(), nameLengths_.end()), nameLengths_.end());
    nameLengthsKnown_ = true;
  }
  return nameLengths_;
}

bool inWorkSpace_tag::assign(std::string_view name, matrix::shared_const_nvarray_ptr value) {
  if (!isVariableName(name)) {
    throw std::invalid_argument("The name of a variable must be well-formed text that is not empty and has no NUL.");
  }
  if (!value) throw std::invalid_argument("There is no value to assign to '" + std::string(name) + "'.");
  // Gaps count here too, because their slots are still taken. The first assignment makes 8 slots,
  // which serve 4 variables; the next one after that rebuilds to 32. This must come before
  // probing, as it replaces the slots.
  if (variables_.size() >= slots_.size() / 2) rebuild(2 * size());

  auto const hash = hashOf(name);
  auto& slot = slots_[probe(name, hash)];
  if (slot.position != 0) {
    // The variable keeps its place in the order, and the name lengths stay valid.
    variables_[slot.position - 1].value = std::move(value);
    return false;
  }
  variables_.push_back({std::string(name), std::move(value)});
  slot = {hash, static_cast<std::uint32_t>(variables_.size())};
  nameLengthsKnown_ = false;
  return true;
}

bool inWorkSpace_tag::erase(std::string_view name) {
  if (!find(name)) return false;
  // Done before the slot is looked up, since it moves the variables. It waits until gaps outnumber
  // variables, which keeps the average cost of erasing constant.
  if (gaps_ > size()) rebuild(2 * size());

  // The slot stays taken, so that the names which were placed beyond it can still be found.
  auto const erased = std::exchange(variables_[slots_[probe(name, hashOf(name))].position - 1], {});
  ++gaps_;
  nameLengthsKnown_ = false;
  return true;
}

void inWorkSpace_tag::reserve(std::size_t capacity) {
  if (capacity > variables_.capacity()) rebuild(capacity);
}

void inWorkSpace_tag::prefetch(std::string_view name) const {
  if (!slots_.empty()) __builtin_prefetch(&slots_[hashOf(name) & (slots_.size() - 1)]);
}

void inWorkSpace_tag::rebuild(std::size_t capacity) {
  // Room for twice the capacity and some more, rounded up to a power of two: a capacity of 10 asks
  // for 28 and gets 32. Both allocations come before the swap, so if one fails the workspace is
  // unchanged.
  std::vector<Slot> slots(std::bit_ceil(2 * capacity + 8));
  std::vector<Variable> variables;
  variables.reserve(capacity);

  slots_.swap(slots);
  variables_.swap(variables);
  gaps_ = 0;
  for (auto& variable : variables) {
    // Skips the gaps; the other variables keep their relative order.
    if (!variable.value) continue;
    auto const hash = hashOf(variable.name);
    auto& slot = slots_[probe(variable.name, hash)];
    variables_.push_back(std::move(variable));
    slot = {hash, static_cast<std::uint32_t>(variables_.size())};
  }
}

inWorkSpacePointer inCreateWorkspace(std::size_t capacity) { return boost::make_shared<inWorkSpace_tag>(capacity); }

bool WorkSpaceIterator::get_next_variable(matrix::shared_const_nvarray_ptr& value) {
  auto const& variables = workspace_->variables_;
  while (next_ < variables.size()) {
    if (auto const& candidate = variables[next_++].value) {
      value = candidate;
      return true;
    }
  }
  return false;
}

bool WorkSpaceIterator::get_next_variable(matrix::shared_const_nvarray_ptr& value, std::string& name) {
  if (!get_next_variable(value)) return false;
  // The call above has already moved past the variable it found, hence the 1.
  name = workspace_->variables_[next_ - 1].name;
  return true;
}
