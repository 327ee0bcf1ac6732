#pragma once

#include <cstdint>
#include <string_view>

namespace qv::data::srccache::cachemgr {

enum class CacheStatus : std::int32_t {
  Missing,  ///< the source has no cache
  Clean,    ///< its cache is as it was loaded or last saved
  Dirty,    ///< its cache has unsaved changes, and is neither reloaded nor evicted
};

constexpr std::u16string_view qualifiedName(CacheStatus) { return u"qv.data.srccache.cachemgr.CacheStatus"; }

}  // namespace qv::data::srccache::cachemgr
