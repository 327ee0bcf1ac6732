/*
 * Couples a source's key with a number, and leaves the meaning of that number to its user. The
 * connection manager raises and lowers it and erases the pair at zero; nothing here checks a range
 * or opens or closes a source.
 */
#pragma once

#include <cstdint>
#include <string>

#include "model-support/ModelClass.hpp"

namespace qv::data::srccache {

/// One open data source, and the number of registered connections that use it.
class QV_API DataSourceReferencePair : public HandleOf<DataSourceReferencePair, &Meta::DataSourceReferencePairClass> {
 public:
  class Impl;

  static auto const& dataSrc() { return queryHandle<std::u16string, &Meta::DataSourceReferencePair_dataSrc>(); }
  static auto const& refCount() { return queryHandle<std::int64_t, &Meta::DataSourceReferencePair_refCount>(); }
};

class QV_API DataSourceReferencePair::Impl : public ElementOf<DataSourceReferencePair> {
 public:
  class BuilderImpl;
  using ElementOf::ElementOf;

  /// The source's `encodedInfo`.
  std::u16string const& getDataSrc() const { return dataSrc_; }
  // The manager's map takes its key from getDataSrc, so this is set before the pair is inserted.
  void setDataSrc(std::u16string const& key) { assign<&Impl::dataSrc_>(key); }
  std::int64_t getRefCount() const { return refCount_; }
  // Stores the number as given and does not add to it. A caller reads, adjusts and writes back:
  // for a second connection, 1 is read and 2 is written.
  void setRefCount(std::int64_t count) { assign<&Impl::refCount_>(count); }

 private:
  std::u16string dataSrc_;
  std::int64_t refCount_;

 public:
  using Properties = PropertyList<Attribute<&Impl::dataSrc_, &Meta::DataSourceReferencePair_dataSrc>,
                                  Attribute<&Impl::refCount_, &Meta::DataSourceReferencePair_refCount>>;
};

class DataSourceReferencePair::Impl::BuilderImpl : public BuilderFields<DataSourceReferencePair> {
 public:
  using BuilderFields::BuilderFields;

  std::u16string getDataSrc() const { return given<&Impl::dataSrc_>(); }
  void doSetDataSrc(std::u16string const& key) { give<&Impl::dataSrc_>() = key; }
  std::int64_t getRefCount() const { return given<&Impl::refCount_>(); }
  void doSetRefCount(std::int64_t count) { give<&Impl::refCount_>() = count; }
};

}  // namespace qv::data::srccache
