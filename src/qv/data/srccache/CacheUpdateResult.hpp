#pragma once

#include <cstdint>
#include <string_view>

namespace qv::data::srccache {

/// What came of bringing one cache up to date.
enum class CacheUpdateResult : std::int32_t {
  Updated,     ///< the source was loaded, for the first time or again
  NotUpdated,  ///< nothing was loaded: the file is unchanged, or the cache has unsaved changes
  Incomplete,  ///< a diagnostic stopped the update
};

constexpr std::u16string_view qualifiedName(CacheUpdateResult) { return u"qv.data.srccache.CacheUpdateResult"; }

}  // namespace qv::data::srccache
