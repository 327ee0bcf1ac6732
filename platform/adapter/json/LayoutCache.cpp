/*
 * Answers a request for a layout by the cheapest evidence that suffices: a settled stamp, then a
 * digest of the content, then a parse. `layoutOf` gets the entry from `entryFor`, and `fromFile`
 * and `fromContent` return its layout when their evidence matches. `change` moves an entry between
 * `inUse_` and `spare_` as its uses leave or reach zero, and eviction takes from `spare_` alone.
 */
#include "platform/adapter/json/LayoutCache.hpp"

#include <iterator>
#include <stdexcept>

#include "platform/adapter/json/Checksum.hpp"
#include "platform/adapter/json/Reader.hpp"

namespace qv::data::adapter::json {
namespace {

// A text that does not parse gets a layout as well, made from the error's message, so an unchanged
// faulty file is not parsed again. Other exceptions pass through.
LayoutCache::Shared parse(PaddedText const& content) {
  try {
    auto layout = std::make_shared<Layout>(findSections(content));
    layout->shrinkToFit();
    return layout;
  } catch (std::invalid_argument const& error) {
    return std::make_shared<Layout>(std::string(error.what()));
  }
}

/// What an allocator adds to each block that it hands out, about.
constexpr std::size_t perBlock = 2 * sizeof(void*);

// A short name lies inside the string object and takes no heap. One of capacity 20 takes 21 units
// of 2 bytes, with the terminator, plus `perBlock`.
std::size_t heapOf(std::u16string const& text) {
  return text.capacity() > std::u16string().capacity() ? (text.capacity() + 1) * sizeof(char16_t) + perBlock : 0;
}

}  // namespace

template <class Work>
auto LayoutCache::bounded(Work const& work) {
  struct Evicting {
    LayoutCache& cache;
    // Runs after the result is made, so a returned layout outlives its entry if that is evicted
    // here.
    ~Evicting() { cache.evictBeyondCapacity(); }
  } const evicting{*this};
  return work();
}

template <class Change>
void LayoutCache::change(Entries::iterator entry, Change const& change) {
  bool const wasSpare = entry->uses == 0;
  // With 2000 spare bytes, an entry that grows from 500 to 700 gives 2000 - 500 + 700 = 2200; one
  // that comes into use leaves 1500.
  if (wasSpare) spareBytes_ -= entry->bytes;
  change(*entry);

  // Its node in the list, its node in the index and a bucket, its name, and its layout with the layout's own blocks.
  entry->bytes = sizeof(Entry) + 2 * sizeof(void*) + perBlock + sizeof(decltype(byName_)::value_type) +
                 3 * sizeof(void*) + perBlock + heapOf(entry->name);
  if (entry->layout) entry->bytes += sizeof(Layout) + 2 * sizeof(void*) + 6 * perBlock + entry->layout->heapBytes();

  bool const isSpare = entry->uses == 0;
  if (isSpare) spareBytes_ += entry->bytes;
  // Splicing relinks the node without moving it, so the iterators and name views in `byName_` stay
  // valid.
  if (wasSpare && !isSpare) inUse_.splice(inUse_.end(), spare_, entry);
  if (!wasSpare && isSpare) spare_.splice(spare_.begin(), inUse_, entry);
}

LayoutCache::Shared LayoutCache::layoutOf(std::u16string const& name, std::filesystem::path const& path) {
  return bounded([&] {
    auto const entry = entryFor(name);
    if (entry->layout && entry->settledStamp == DataFile::stampOf(path)) return entry->layout;
    return fromFile(entry, DataFile::open(path));
  });
}

LayoutCache::Shared LayoutCache::layoutOf(std::u16string const& name, DataFile const& file) {
  return bounded([&] { return fromFile(entryFor(name), file); });
}

LayoutCache::Shared LayoutCache::layoutOf(std::u16string const& name, PaddedText const& content) {
  return bounded([&] { return fromContent(entryFor(name), content); });
}

LayoutCache::Shared LayoutCache::fromFile(Entries::iterator entry, DataFile const& file) {
  if (entry->layout && entry->settledStamp == file.stamp()) return entry->layout;
  auto layout = fromContent(entry, file.read());
  // Also reached when the checksum matched, so a file rewritten with the same content gets its new
  // stamp once that is settled.
  change(entry,
         [&](Entry& changed) { changed.settledStamp = file.isSettled() ? std::optional(file.stamp()) : std::nullopt; });
  return layout;
}

LayoutCache::Shared LayoutCache::fromContent(Entries::iterator entry, PaddedText const& content) {
  auto const checksum = digestOf(content.view());
  if (entry->layout && entry->checksum == checksum) return entry->layout;
  change(entry, [&](Entry& changed) {
    changed.settledStamp.reset();
    changed.checksum = checksum;
    changed.layout = parse(content);
  });
  return entry->layout;
}

void LayoutCache::sectionReplaced(std::u16string const& name, std::string_view content, Section const& old,
                                  Section section) {
  bounded([&] {
    // One that is not kept is read again when it is next asked for.
    auto const found = byName_.find(name);
    if (found == byName_.end() || !found->second->layout) return;
    auto const checksum = digestOf(content);
    change(entryFor(name), [&](Entry& changed) {
      changed.settledStamp.reset();
      if (content.size() > DataFile::maxSize) {
        changed.checksum.reset();
        changed.layout.reset();
        return;
      }
      changed.layout->replace(old, section);
      changed.checksum = checksum;
    });
  });
}

void LayoutCache::forget(std::u16string const& name) {
  bounded([&] {
    // The entry itself stays, since its count of uses must outlast the layout.
    change(entryFor(name), [](Entry& changed) {
      changed.settledStamp.reset();
      changed.checksum.reset();
      changed.layout.reset();
    });
  });
}

void LayoutCache::use(std::u16string const& name) {
  bounded([&] { change(entryFor(name), [](Entry& changed) { ++changed.uses; }); });
}

void LayoutCache::release(std::u16string const& name) {
  bounded([&] {
    auto const found = byName_.find(name);
    // Keeps the unsigned count from wrapping below zero.
    if (found == byName_.end() || found->second->uses == 0) return;
    change(found->second, [](Entry& changed) { --changed.uses; });
  });
}

void LayoutCache::setCapacity(std::size_t bytes) {
  bounded([&] { capacity_ = bytes; });
}

void LayoutCache::evictBeyondCapacity() {
  // The one used last may have grown in this call. If it alone is too large, it goes, and not the others.
  if (!spare_.empty() && spare_.front().bytes > capacity_) evict(spare_.begin());
  while (spareBytes_ > capacity_ && !spare_.empty()) evict(std::prev(spare_.end()));
}

void LayoutCache::evict(Entries::iterator entry) {
  spareBytes_ -= entry->bytes;
  // Goes before the list node, as its key is a view of the name that the node holds.
  byName_.erase(entry->name);
  spare_.erase(entry);
}

LayoutCache::Entries::iterator LayoutCache::entryFor(std::u16string const& name) {
  if (auto const found = byName_.find(name); found != byName_.end()) {
    if (found->second->uses == 0) spare_.splice(spare_.begin(), spare_, found->second);
    return found->second;
  }
  spare_.push_front({name});
  // The key must view the node's own name, not the argument, which may end before the entry does.
  byName_.emplace(spare_.front().name, spare_.begin());
  // Counts the new entry's bytes.
  change(spare_.begin(), [](Entry&) {});
  return spare_.begin();
}

}  // namespace qv::data::adapter::json
