#pragma once

#include <cstdint>
#include <string>

#include "model-support/ModelClass.hpp"
#include "platform/adapter/DataContainer.hpp"

namespace qv::data::srccache::cachemgr {

/// The cache of one data source.
class QV_API SourceWorkspacePair : public HandleOf<SourceWorkspacePair, &Meta::SourceWorkspacePairClass> {
 public:
  class Impl;

  static auto const& source() { return queryHandle<std::u16string, &Meta::SourceWorkspacePair_source>(); }
  static auto const& dataContainer() {
    return queryHandle<adapter::DataContainer, &Meta::SourceWorkspacePair_dataContainer>();
  }
  static auto const& wksChecksum() { return queryHandle<std::u16string, &Meta::SourceWorkspacePair_wksChecksum>(); }
  static auto const& savedSourceChecksum() {
    return queryHandle<std::u16string, &Meta::SourceWorkspacePair_savedSourceChecksum>();
  }
  static auto const& isWksDirty() { return queryHandle<bool, &Meta::SourceWorkspacePair_isWksDirty>(); }
  static auto const& wksSize() { return queryHandle<std::uint64_t, &Meta::SourceWorkspacePair_wksSize>(); }
};

class QV_API SourceWorkspacePair::Impl : public ElementOf<SourceWorkspacePair> {
 public:
  class BuilderImpl;
  using ElementOf::ElementOf;

  /// Empties the workspace, if there is one, and takes its variables off the count of the manager that holds the pair.
  virtual void clearWks();

  /// Keeps what the pair adds to the count of the manager that holds it: its `wksSize` while a manager's `wksMap`
  /// holds it and its workspace holds data, else nothing. It hears every change of the pair and of its data container,
  /// by whatever path. Once a counted pair holds nothing, its size is forgotten.
  void changeHeard(rk::zero::ModelElement::Impl& origin) override;
  void copyStateFromStorage(rk::zero::ModelElement::Impl::Storage& storage) override;

  /// The container's workspace while it holds the section that it read. Null when the container is gone, or holds
  /// nothing (a new one, or one emptied by an eviction that a transaction then undid): the source then has no cache.
  inWorkSpace_tag* getWorkspace() const {
    auto const& container = read<&Impl::dataContainer_>();
    return container && container->holdsData() ? container->getDataCache().get() : nullptr;
  }

  /// The source's `encodedInfo`.
  std::u16string const& getSource() const { return source_; }
  void setSource(std::u16string const& key) { assign<&Impl::source_>(key); }

  adapter::DataContainer getDataContainer() const { return read<&Impl::dataContainer_>(); }
  bool hasDataContainer() const { return has<&Impl::dataContainer_>(); }
  void basicSetDataContainer(adapter::DataContainer const& container) { dataContainer_ = container; }
  void setDataContainer(adapter::DataContainer const& container) { assign<&Impl::dataContainer_>(container); }
  adapter::DataContainer createIntoDataContainer(rk::zero::BuilderWrapperOf<adapter::DataContainer> container,
                                                 boost::uuids::uuid const& id = {}) {
    return createInto<&Impl::dataContainer_>(container, id);
  }

  /// The source's checksum at the last load.
  std::u16string const& getWksChecksum() const { return wksChecksum_; }
  void setWksChecksum(std::u16string const& checksum) { assign<&Impl::wksChecksum_>(checksum); }
  /// Its checksum at the last load or save.
  std::u16string const& getSavedSourceChecksum() const { return savedSourceChecksum_; }
  void setSavedSourceChecksum(std::u16string const& checksum) { assign<&Impl::savedSourceChecksum_>(checksum); }
  bool getIsWksDirty() const { return isWksDirty_; }
  void setIsWksDirty(bool dirty) { assign<&Impl::isWksDirty_>(dirty); }
  /// The number of variables at the last load, and 0 from the moment that the pair holds nothing.
  std::uint64_t getWksSize() const { return wksSize_; }
  void setWksSize(std::uint64_t size) { assign<&Impl::wksSize_>(size); }

 private:
  /// Moves the holder's count by the difference between what the pair adds now and what it added.
  void recount();

  std::u16string source_;
  std::u16string wksChecksum_;
  std::u16string savedSourceChecksum_;
  bool isWksDirty_;
  std::uint64_t wksSize_;
  adapter::DataContainer dataContainer_;
  /// The manager whose count holds what this pair added to it, and how much. No model data: an abandoned transaction
  /// cannot take back what it says, since it cannot put data back into a workspace.
  rk::zero::ModelElement countedIn_;
  std::uint64_t added_ = 0;

 public:
  using Properties =
      PropertyList<Attribute<&Impl::source_, &Meta::SourceWorkspacePair_source>,
                   Containment<&Impl::dataContainer_, &Meta::SourceWorkspacePair_dataContainer>,
                   Attribute<&Impl::wksChecksum_, &Meta::SourceWorkspacePair_wksChecksum>,
                   Attribute<&Impl::savedSourceChecksum_, &Meta::SourceWorkspacePair_savedSourceChecksum>,
                   Attribute<&Impl::isWksDirty_, &Meta::SourceWorkspacePair_isWksDirty>,
                   Attribute<&Impl::wksSize_, &Meta::SourceWorkspacePair_wksSize>>;
};

class SourceWorkspacePair::Impl::BuilderImpl : public BuilderFields<SourceWorkspacePair> {
 public:
  using BuilderFields::BuilderFields;

  std::u16string getSource() const { return given<&Impl::source_>(); }
  void doSetSource(std::u16string const& key) { give<&Impl::source_>() = key; }
  adapter::DataContainer getDataContainer() const { return givenChild<&Impl::dataContainer_>(); }
  void doSetDataContainer(ChildBuilder container) { giveChild<&Impl::dataContainer_>(std::move(container)); }
  std::u16string getWksChecksum() const { return given<&Impl::wksChecksum_>(); }
  void doSetWksChecksum(std::u16string const& checksum) { give<&Impl::wksChecksum_>() = checksum; }
  std::u16string getSavedSourceChecksum() const { return given<&Impl::savedSourceChecksum_>(); }
  void doSetSavedSourceChecksum(std::u16string const& checksum) { give<&Impl::savedSourceChecksum_>() = checksum; }
  bool getIsWksDirty() const { return given<&Impl::isWksDirty_>(); }
  void doSetIsWksDirty(bool dirty) { give<&Impl::isWksDirty_>() = dirty; }
  std::uint64_t getWksSize() const { return given<&Impl::wksSize_>(); }
  void doSetWksSize(std::uint64_t size) { give<&Impl::wksSize_>() = size; }
};

}  // namespace qv::data::srccache::cachemgr
