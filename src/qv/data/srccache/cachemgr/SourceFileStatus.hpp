#pragma once

#include <cstdint>
#include <string_view>

namespace qv::data::srccache::cachemgr {

/// A source on disk, against the checksum of its last load or save.
enum class SourceFileStatus : std::int32_t {
  Missing,  ///< never the result of an operation: a missing file is reported as a diagnostic
  Changed,
  UnChanged,
};

constexpr std::u16string_view qualifiedName(SourceFileStatus) { return u"qv.data.srccache.cachemgr.SourceFileStatus"; }

}  // namespace qv::data::srccache::cachemgr
