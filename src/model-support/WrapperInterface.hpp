/*
 * Lets code that knows only plain element handles work on a typed collection. Each call is passed
 * on to the collection, after a test of the element where one is given and a cast to the
 * collection's element type where that is needed.
 */
#pragma once

#include "platform/model/GenericInterfaces.hpp"

namespace rk::zero {

/// The generic interface of a collection that keeps its proxies apart: an element set, or a keyed map.
template <class Collection, std::derived_from<GenericCollectionInterface> Interface = GenericCollectionInterface>
class WrapperInterface : public Interface {
 public:
  explicit WrapperInterface(Collection& collection) : collection_(collection) {}

  // Proxies are not counted, as they are outside the store.
  std::size_t genericSize() const override { return collection_.size(); }

  void genericAdd(ModelElement const& element) override {
    if (collection_.admits(element)) collection_.insert(typed(element));
  }

  void genericRemove(ModelElement const& element) override {
    if (!collection_.admits(element)) return;
    // A proxy is in the table beside the store, so it is removed there and not searched for among
    // the entries.
    if (element->isProxy()) return collection_.removeProxy(element);
    auto const position = collection_.findElement(typed(element));
    // An absent element is passed over here, because `eraseAt` raises "InvalidValue" for the end.
    if (position != collection_.end()) collection_.eraseAt(position);
  }

  void genericClear() override { collection_.clear(); }
  void genericBasicClear() override { collection_.basicClear(); }

  bool genericContains(ModelElement const& element) const override {
    return collection_.canHold(element) && collection_.findElement(typed(element)) != collection_.end();
  }

 protected:
  // Not owned: the collection must outlive this interface.
  Collection& collection_;

 private:
  static auto typed(ModelElement const& element) { return element_cast<typename Collection::ElementType>(element); }
};

}  // namespace rk::zero
