/*
 * Records one file's path and the outcome of its refresh as a model element. A report keeps such
 * entries in a map and reads the key from the entry itself.
 */
#pragma once

#include <string>

#include "model-support/ModelClass.hpp"
#include "qv/data/srccache/CacheUpdateResult.hpp"

namespace qv::data::srccache {

/// What a refresh did for one file.
class QV_API UpdateReportEntry : public HandleOf<UpdateReportEntry, &Meta::UpdateReportEntryClass> {
 public:
  class Impl;

  static auto const& source() { return queryHandle<std::u16string, &Meta::UpdateReportEntry_source>(); }
  static auto const& updateResult() { return queryHandle<CacheUpdateResult, &Meta::UpdateReportEntry_updateResult>(); }
};

class QV_API UpdateReportEntry::Impl : public ElementOf<UpdateReportEntry> {
 public:
  class BuilderImpl;
  using ElementOf::ElementOf;

  /// The path of the file.
  std::u16string const& getSource() const { return source_; }
  // The path is also the entry's key in a report, so give it before the entry is inserted.
  void setSource(std::u16string const& source) { assign<&Impl::source_>(source); }
  CacheUpdateResult getUpdateResult() const { return updateResult_; }
  void setUpdateResult(CacheUpdateResult result) { assign<&Impl::updateResult_>(result); }

 private:
  std::u16string source_;
  // Properties names Updated along with this field, so set NotUpdated or Incomplete explicitly for
  // a file that was not loaded, and do not count on an entry that was given no result.
  CacheUpdateResult updateResult_;

 public:
  using Properties =
      PropertyList<Attribute<&Impl::source_, &Meta::UpdateReportEntry_source>,
                   Attribute<&Impl::updateResult_, &Meta::UpdateReportEntry_updateResult, CacheUpdateResult::Updated>>;
};

class UpdateReportEntry::Impl::BuilderImpl : public BuilderFields<UpdateReportEntry> {
 public:
  using BuilderFields::BuilderFields;

  std::u16string getSource() const { return given<&Impl::source_>(); }
  void doSetSource(std::u16string const& source) { give<&Impl::source_>() = source; }
  CacheUpdateResult getUpdateResult() const { return given<&Impl::updateResult_>(); }
  void doSetUpdateResult(CacheUpdateResult result) { give<&Impl::updateResult_>() = result; }
};

}  // namespace qv::data::srccache
