#pragma once

// What the cache manager finds out about a source's file before it loads or writes it. Each check reports its reason
// and answers false when it fails.

#include <optional>

#include "qv/data/srccache/DataSourceInfo.hpp"
#include "qv/data/srccache/cachemgr/SourceFileStatus.hpp"

namespace qv::data::srccache::cachemgr {

bool checkSourceExists(std::u16string const& srcName, qvsvDiagnosticImpl** error);

/// Exactly one adapter configuration must be able to read the section, or to write it.
bool checkReadingAdapters(DataSourceInfo const& src, qvsvDiagnosticImpl** error);
bool checkWritingAdapters(DataSourceInfo const& src, qvsvDiagnosticImpl** error);

/// That the file exists, and then its reading adapters.
bool checkReadable(DataSourceInfo const& src, qvsvDiagnosticImpl** error);

/// None for a source that is not readable.
std::optional<std::u16string> computeSourceChecksum(DataSourceInfo const& src, qvsvDiagnosticImpl** error);

/// Against the saved checksum of the process-wide manager, whichever manager asks. None likewise.
std::optional<SourceFileStatus> getSourceFileStatus(DataSourceInfo const& src, qvsvDiagnosticImpl** error);

}  // namespace qv::data::srccache::cachemgr
