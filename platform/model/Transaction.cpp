#include "platform/model/Transaction.hpp"

#include "platform/model/ModelImpl.hpp"
#include "platform/model/Storage.hpp"

namespace rk::zero {

Transaction::Transaction(Model::Impl& model)
    : model_(Model::of(&model)), outer_(model.innermost_), firstSerial_(model.nextSerial_) {
  if (!model.isLive()) reportInvalidValue();
  model.innermost_ = this;
}

ModelElement::Impl::Storage* Transaction::record(ModelElement::Impl& element) {
  if (element.serial_ >= firstSerial_) return nullptr;
  auto found = records_.find(element.serial_);
  if (found == records_.end()) {
    found = records_.emplace(element.serial_, Record{ModelElement::of(&element), element.createStorage()}).first;
  }
  return found->second.storage.get();
}

ModelElement::Impl::Storage* Transaction::find(std::uint64_t serial) const {
  auto const found = records_.find(serial);
  return found == records_.end() ? nullptr : found->second.storage.get();
}

void Transaction::commit() {
  if (model_->innermost_ != this) reportInvalidValue();
  if (outer_ && !records_.empty()) {
    // Elements created in the outer transaction need no record there. Each record goes at most once.
    records_.erase(records_.lower_bound(outer_->firstSerial_), records_.end());
    foldInto(*outer_);
  }
  close();
}

void Transaction::foldInto(Transaction& outer) {
  // The smaller map goes into the larger, so that a commit costs what the fewer records cost, at any depth.
  if (outer.records_.size() > records_.size()) {
    for (auto& [serial, later] : records_) {
      auto const [found, added] = outer.records_.try_emplace(serial, std::move(later));
      if (!added) found->second.storage->absorb(*later.storage);
    }
    return;
  }
  for (auto& [serial, earlier] : outer.records_) {
    auto const [found, added] = records_.try_emplace(serial, earlier);
    if (!added) {
      earlier.storage->absorb(*found->second.storage);
      found->second = std::move(earlier);
    }
  }
  outer.records_.swap(records_);
}

void Transaction::abandon() noexcept {
  auto& model = *model_.get();
  while (open_ && model.innermost_ != this) model.innermost_->abandon();

  foundation::FirstFailure unheard;
  for (auto const& element : model.elementsSince(firstSerial_)) {
    // Its contents are not asked: those that were there before this transaction go back to where they were.
    if (!std::exchange(element->destroying_, true)) unheard.attempt([&] { element->aboutToDestroy(); });
  }
  if (!open_) return;  // a hook has destroyed the model

  ++model.restoring_;
  for (auto const& [serial, record] : records_) {
    if (!record.storage->isDestroyed()) continue;
    record.element->live_ = true;
    record.element->destroying_ = false;
    model.reindex(*record.element.get());
  }
  // All that moved leave before any returns, or one might return into a container that is still inside it.
  for (auto const& [serial, record] : records_) {
    if (record.storage->getOldContainer()) record.element->_basicSetUncontained();
  }
  for (auto const& [serial, record] : records_) {
    if (record.element) record.element->copyStateFromStorage(*record.storage);
  }
  for (auto const& [serial, record] : records_) {
    if (record.element) record.element->changed();
  }
  // Their references are just dropped: the other ends have been restored already.
  for (auto const& element : model.elementsSince(firstSerial_)) element->destroyRecursively(true, false, true);
  --model.restoring_;
  close();
}

void Transaction::close() noexcept {
  model_.get()->innermost_ = outer_;
  open_ = false;
  if (!records_.empty()) records_.clear();
}

ModelElement::Impl::Storage const* Transaction::getStorage(ModelElement const& element) const {
  auto const found = records_.find(element->serial_);
  return found != records_.end() && found->second.element == element ? found->second.storage.get() : nullptr;
}

std::vector<std::unique_ptr<ModelElement::Impl::Changes>> Transaction::getChanges() {
  std::vector<std::unique_ptr<ModelElement::Impl::Changes>> all;
  for (auto const& [serial, record] : records_) {
    if (!record.element) continue;
    auto changes = record.element->createChanges();
    record.storage->markChanges(record.element, *changes);
    if (changes->hasChanges()) all.push_back(std::move(changes));
  }
  return all;
}

}  // namespace rk::zero
