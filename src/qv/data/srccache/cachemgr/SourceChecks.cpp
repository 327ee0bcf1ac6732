/*
 * Decides whether a source's file can be loaded or written, and whether it differs from its saved
 * checksum. For a status the steps build on each other: the file exists, exactly one adapter reads
 * it, its checksum is computed, and that is compared with the saved one. The first step that fails
 * reports through error, and the later ones do not run.
 */
#include "qv/data/srccache/cachemgr/SourceChecks.hpp"

#include "model-support/Diagnostics.hpp"
#include "platform/adapter/AdapterManagerV2.hpp"
#include "qv/data/srccache/Util.hpp"
#include "qv/data/srccache/cachemgr/DataCacheManager.hpp"

namespace qv::data::srccache::cachemgr {
namespace {

// A count of 1 passes and reports nothing. A count of 0 reports what noneFound returns, a count of
// 2 reports SeveralFound, and both give false. noneFound is a callable so that its message, which
// can cost another query of the adapters, is built only when it is needed.
template <class SeveralFound>
bool checkExactlyOne(std::uint64_t adapters, DataSourceInfo const& src, qvsvDiagnosticImpl** error,
                     auto const& noneFound) {
  if (adapters == 0) report(error, noneFound());
  if (adapters > 1) report(error, messages::about<SeveralFound>(src));
  return adapters == 1;
}

}  // namespace

bool checkSourceExists(std::u16string const& srcName, qvsvDiagnosticImpl** error) {
  if (Util::exist(srcName)) return true;
  report(error, messages::DataSourceNotFound(srcName));
  return false;
}

bool checkReadingAdapters(DataSourceInfo const& src, qvsvDiagnosticImpl** error) {
  // The adapters say why they cannot, which a user would otherwise have to look for in their log.
  return checkExactlyOne<messages::MultiReadingAdaptersFound>(
      Util::getNumOfAdaptersForRead(src->getSrcName(), src->getSectionName()), src, error, [&] {
        auto const reason = adapter::AdapterManagerV2::whyUnreadable(src->getSrcName(), src->getSectionName());
        return messages::about<messages::NoReadingAdaptersFound>(src, "Section", {reason});
      });
}

bool checkWritingAdapters(DataSourceInfo const& src, qvsvDiagnosticImpl** error) {
  return checkExactlyOne<messages::MultiWritingAdaptersFound>(
      Util::getNumOfAdaptersForWrite(src->getSrcName(), src->getSectionName()), src, error,
      [&] { return messages::about<messages::NoWritingAdaptersFound>(src); });
}

bool checkReadable(DataSourceInfo const& src, qvsvDiagnosticImpl** error) {
  // The order matters: for a missing file the adapters are not asked, and DataSourceNotFound is
  // the only report.
  return checkSourceExists(live(src)->getSrcName(), error) && checkReadingAdapters(src, error);
}

std::optional<std::u16string> computeSourceChecksum(DataSourceInfo const& src, qvsvDiagnosticImpl** error) {
  if (!checkReadable(src, error)) return std::nullopt;
  return adapter::AdapterManagerV2::getChecksum(src->getSrcName(), src->getSectionName());
}

std::optional<SourceFileStatus> getSourceFileStatus(DataSourceInfo const& src, qvsvDiagnosticImpl** error) {
  auto const current = computeSourceChecksum(src, error);
  // An unreadable source ends here with its diagnostic already reported, so the comparison below
  // yields only Changed or UnChanged.
  if (!current) return std::nullopt;
  auto const saved = DataCacheManager::getInstance()->getSavedSourceChecksum(src);
  return *current == saved ? SourceFileStatus::UnChanged : SourceFileStatus::Changed;
}

}  // namespace qv::data::srccache::cachemgr
