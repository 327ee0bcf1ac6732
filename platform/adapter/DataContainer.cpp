#include "platform/adapter/DataContainer.hpp"

#include "platform/model/Storage.hpp"

namespace qv::data::adapter {
namespace {

/// What the container holds is no property. Announcing this index only has the whole element recorded.
constexpr std::size_t noProperty = 0;

}  // namespace

class DataContainer::Impl::HeldStorage : public Storage {
 public:
  explicit HeldStorage(DataContainer::Impl const& container)
      : Storage(container.getUuid(), container.getModel(), container.getMetaClass(), 1), held(container.held_) {}

  Held held;
};

void DataContainer::Impl::setDataCache(inWorkSpacePointer workspace) {
  notifyModifying(noProperty);
  change([&](Held& held) {
    held.checksum = std::make_shared<std::u16string>();
    held.workspace = std::move(workspace);
  });
}

void DataContainer::Impl::setDataModel(rk::zero::Model model) {
  notifyModifying(noProperty);
  change([&](Held& held) { held.model = std::move(model); });
}

void DataContainer::Impl::clearData() {
  if (!held_.workspace) return;
  change([](Held& held) {
    held.workspace->clear();
    held.checksum->clear();
  });
}

void DataContainer::Impl::fill(inWorkSpace_tag loaded, std::u16string checksum) {
  if (!held_.workspace) setDataCache(inCreateWorkspace(0));
  change([&](Held& held) {
    *held.workspace = std::move(loaded);
    *held.checksum = std::move(checksum);
  });
}

void DataContainer::Impl::written(std::u16string checksum) {
  change([&](Held& held) { *held.checksum = std::move(checksum); });
}

auto DataContainer::Impl::createStorage() const -> std::unique_ptr<Storage> {
  return std::make_unique<HeldStorage>(*this);
}

void DataContainer::Impl::copyStateFromStorage(Storage& storage) {
  ImplOf::copyStateFromStorage(storage);
  // The abandon that restores it announces the change.
  held_ = static_cast<HeldStorage&>(storage).held;
}

}  // namespace qv::data::adapter
