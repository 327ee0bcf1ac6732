/*
 * Holds the outcome of a refresh as a map of entries that the report owns. Impl reads and changes
 * that map on the element, while BuilderImpl takes its entries as child builders.
 */
#pragma once

#include "model-support/ElementMap.hpp"
#include "qv/data/srccache/UpdateReportEntry.hpp"

namespace qv::data::srccache {

/// What a refresh of a connection did: one entry for each file, by its path.
class QV_API CacheUpdateReport : public HandleOf<CacheUpdateReport, &Meta::CacheUpdateReportClass> {
 public:
  class Impl;

  static auto const& updateReport() { return queryHandle<UpdateReportEntry, &Meta::CacheUpdateReport_updateReport>(); }
};

class QV_API CacheUpdateReport::Impl : public ElementOf<CacheUpdateReport> {
 public:
  class BuilderImpl;
  using Entries = rk::zero::ElementMap<std::u16string, UpdateReportEntry>;
  using ElementOf::ElementOf;

  Entries const& getUpdateReport() const { return read<&Impl::updateReport_>(); }
  // Gives the same map as the const getter, so changes made through it show in the report at once.
  Entries& getUpdateReportMutable() { return read<&Impl::updateReport_>(); }
  bool hasUpdateReport() const { return has<&Impl::updateReport_>(); }
  UpdateReportEntry createIntoUpdateReport(UpdateReportEntry::BuilderWrapper entry, boost::uuids::uuid const& id = {}) {
    return createInto<&Impl::updateReport_>(entry, id);
  }

 private:
  // Properties names getSource as the key, so an entry brings its own key and needs its path
  // before it goes in.
  std::unique_ptr<Entries> updateReport_;

 public:
  using Properties = PropertyList<
      Containments<&Impl::updateReport_, &Meta::CacheUpdateReport_updateReport, &UpdateReportEntry::Impl::getSource>>;
};

class CacheUpdateReport::Impl::BuilderImpl : public BuilderFields<CacheUpdateReport> {
 public:
  using BuilderFields::BuilderFields;

  // The child builder is moved on, so its content belongs to the report's builder afterwards.
  void doAddUpdateReport(ChildBuilder entry) { giveChild<&Impl::updateReport_>(std::move(entry)); }
  void doClearUpdateReport() { give<&Impl::updateReport_>().clear(); }
};

}  // namespace qv::data::srccache
