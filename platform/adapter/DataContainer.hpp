#pragma once

#include <concepts>
#include <memory>
#include <string>

#include "platform/adapter/MetaPackageQv_data_adapter.hpp"
#include "platform/interpreter/Workspace.hpp"
#include "platform/model/Builder.hpp"

namespace qv::data::adapter {

/// Holds the variables of one data source and its private model. It starts with neither, and lets go of both when it is
/// destroyed. An abandoned transaction restores which workspace and model it holds, but not what is in them. What it
/// holds changes in one place, `change`, which takes the framework's one path for changes, so that its containers hear
/// every change of the workspace or of what is in it, a restore included.
class QV_API DataContainer : public rk::zero::Handle<DataContainer, rk::zero::ModelElement> {
 public:
  class Impl;
  using Builder = rk::zero::PlainBuilder<DataContainer>;

  static rk::zero::meta::Class const& metaClass() {
    return MetaPackageQv_data_adapter::getInstance()->DataContainerClass;
  }
};

class QV_API DataContainer::Impl : public rk::zero::ImplOf<DataContainer> {
 public:
  using ImplOf::ImplOf;

  inWorkSpacePointer const& getDataCache() const { return held_.workspace; }
  /// The container has then read nothing yet.
  void setDataCache(inWorkSpacePointer workspace);

  rk::zero::Model const& getDataModel() const { return held_.model; }
  void setDataModel(rk::zero::Model model);

  /// Of exactly the section that the workspace was last read from or written to; empty when there is none.
  std::u16string getChecksum() const { return held_.checksum ? *held_.checksum : std::u16string(); }
  /// Whether the workspace holds such a section, as it does from a read or a write until `clearData`.
  bool holdsData() const { return held_.checksum && !held_.checksum->empty(); }

  /// Empties the workspace and gives its memory back. It cannot be written until it is read again.
  void clearData();

  void basicDisassociateAll() override { held_ = {}; }
  std::unique_ptr<Storage> createStorage() const override;
  void copyStateFromStorage(Storage& storage) override;

 private:
  friend class AdapterManagerV2;
  class HeldStorage;

  struct Held {
    inWorkSpacePointer workspace;
    /// There whenever the workspace is. It describes the workspace's content, so no transaction may roll it back.
    std::shared_ptr<std::u16string> checksum;
    rk::zero::Model model;
  };

  /// What a read has brought into the workspace, which it makes if there is none.
  void fill(inWorkSpace_tag loaded, std::u16string checksum);
  /// The section that a write has made of the workspace.
  void written(std::u16string checksum);
  /// The one writer of `held_` while the container lives.
  template <std::invocable<Held&> Change>
  void change(Change&& alter) {
    alter(held_);
    changed();
  }

  Held held_;
};

}  // namespace qv::data::adapter
