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
  held_.checksum = std::make_shared<std::u16string>();
  held_.workspace = std::move(workspace);
  notifyContentChanged();
}

void DataContainer::Impl::setDataModel(rk::zero::Model model) {
  notifyModifying(noProperty);
  held_.model = std::move(model);
}

void DataContainer::Impl::clearData() {
  if (!held_.workspace) return;
  held_.workspace->clear();
  held_.checksum->clear();
  notifyContentChanged();
}

auto DataContainer::Impl::createStorage() const -> std::unique_ptr<Storage> {
  return std::make_unique<HeldStorage>(*this);
}

void DataContainer::Impl::copyStateFromStorage(Storage& storage) {
  ImplOf::copyStateFromStorage(storage);
  held_ = static_cast<HeldStorage&>(storage).held;
  notifyContentChanged();
}

}  // namespace qv::data::adapter
