#pragma once

#include <memory>
#include <unordered_map>

#include <boost/dynamic_bitset/dynamic_bitset.hpp>

#include "platform/model/ImplOf.hpp"

namespace rk::zero {

/// Collects property values, and then creates an element with them and with its contents, all or nothing.
class QV_API ModelElement::Builder {
 public:
  class Orchestrator;

  Builder(Builder const&) = delete;
  Builder& operator=(Builder const&) = delete;
  virtual ~Builder();

  virtual meta::Class const& getMetaClass() const = 0;
  /// Sets a single property, or adds to a collection. Raises "InvalidValue" for a property that takes no value.
  virtual void setOrAdd(meta::Property const& property, Value const& value);
  /// The same for a contained element. Raises "InvalidValue", and leaves `child` with the caller, when the property
  /// contains no element of the child's class.
  virtual void setOrAdd(meta::Property const& property, std::unique_ptr<Builder>&& child);

  /// The nil identifier asks for a fresh one. Raises "CannotCreateWithoutModel" without a live model.
  ModelElement create(Uuid const& uuid = {}) { return doCreate(false, uuid); }

  Model const& getModel() const { return model_; }
  void setModel(Model model) { model_ = std::move(model); }
  bool isSet(std::size_t index) const { return set_[index]; }

 protected:
  /// `bits` is one more than the number of properties.
  Builder(Model model, std::size_t bits);

  /// With `bare`, the element is neither announced nor given its contents.
  virtual ModelElement doCreate(bool bare, Uuid const& uuid);
  /// The element with its own values.
  virtual ModelElement construct(Uuid const& uuid) = 0;
  /// Gives the element its contents.
  virtual void cascade(ModelElement const& element);

  void markSet(std::size_t index) { set_[index] = true; }
  /// During a creation: the element of a child builder.
  ModelElement createChild(Builder& child) const;

 private:
  Model model_;
  boost::dynamic_bitset<> set_;
  Orchestrator* orchestrator_ = nullptr;
};

/// One creation: a builder and its child builders, in one transaction. Each makes one element.
class QV_API ModelElement::Builder::Orchestrator {
 public:
  explicit Orchestrator(Builder& root);
  ~Orchestrator();

  void addBuilder(Builder& builder);
  /// Empty until the builder has made its element.
  ModelElement& getCreatedElement(Builder& builder) { return created_.at(&builder); }
  void commit() { transaction_.commit(); }

 private:
  Model model_;
  Transaction transaction_;
  std::unordered_map<Builder*, ModelElement> created_;
};

/// The builder of a class without properties. `X` is not constrained, so that it can name this while still incomplete.
template <class X>
class PlainBuilder final : public ModelElement::Builder {
 public:
  explicit PlainBuilder(Model const& model = {}) : Builder(model, 1) {}
  meta::Class const& getMetaClass() const override { return X::metaClass(); }

 private:
  ModelElement construct(Uuid const& uuid) override { return X::Impl::construct(getModel(), uuid); }
};

/// The builder factory of a class, for the meta registry.
template <ElementHandle X>
std::unique_ptr<ModelElement::Builder> makeBuilder(Model const& model) {
  return std::make_unique<typename X::Builder>(model);
}

}  // namespace rk::zero
