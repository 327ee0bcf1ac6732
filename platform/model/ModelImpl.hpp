#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/model/Model.hpp"
#include "platform/model/ModelElementImpl.hpp"
#include "platform/model/Transaction.hpp"

namespace rk::zero {

/// Whether a search may load what is not in memory. In this host every element is.
enum class FindElementBehavior { MayLoad, InMemoryOnly };

/// Raises "CannotCreateWithoutModel" when the model is empty or destroyed.
QV_API void checkCanCreateIn(Model const& model);

class QV_API Model::Impl final : public ElementImpl {
 public:
  Model getModel() const override { return Model::of(this); }
  meta::Class const& getMetaClass() const override { return Model::metaClass(); }
  void removeRef() noexcept override;

  /// Destroys the model and its elements, whatever handles remain. An exception from a destruction hook is raised once
  /// all is gone; when the last handle destroys the model, there is nobody to raise it to.
  void destroy();

  /// Raises "InvalidValue" on a destroyed model. The flag would keep the transaction out of an undo history, of which
  /// this host has none.
  [[nodiscard]] Transaction beginTransaction(bool /*outsideHistory*/ = false) { return Transaction(*this); }

  /// The live element with this identifier, or an empty handle. Proxies are not found.
  ModelElement findElement(Uuid const& uuid, FindElementBehavior = FindElementBehavior::InMemoryOnly);
  /// All live elements, in order of creation.
  std::vector<ModelElement> getElements() const { return elementsSince(0); }

  /// The element that `proxy` stands for, in this model or its constellation; empty when there is none.
  ModelElement resolveProxy(ModelElement const& proxy) { return peekResolveProxy(proxy); }
  /// The same, and sure to load nothing.
  ModelElement peekResolveProxy(ModelElement const& proxy);
  /// Grows whenever an element may have become one that a proxy of this constellation stands for: one has entered a
  /// model, come back to life or been found anew, or a model has joined. A proxy that could not be resolved stays so
  /// while this stays.
  std::uint64_t resolvableStamp();
  /// Positive while the model restores itself; proxies must then stay as they are.
  int getProxyResolutionState() const { return restoring_; }

  ModelConstellation getModelConstellation();
  void migrateToConstellation(ModelConstellation const& constellation);

  bool isFrozen() const { return frost_ > 0 && restoring_ == 0; }

 private:
  friend class Model;
  friend class ModelElement::Impl;
  friend class Transaction;

  using Index = std::unordered_map<Uuid, ModelElement::Impl*, services::hashers::RK0Hasher<Uuid>>;

  explicit Impl(Uuid const& uuid) : ElementImpl(uuid) {}

  std::uint64_t admit(ModelElement::Impl& element);
  void unindex(ModelElement::Impl const& element) noexcept;
  /// Indexes an element that has come back to life, in the place of any that has taken its identifier meanwhile.
  void reindex(ModelElement::Impl& element);
  std::vector<ModelElement> elementsSince(std::uint64_t serial) const;
  /// Of the live elements that are not proxies, by identifier.
  Index& index();
  Transaction* recordingTransaction() const { return restoring_ > 0 ? nullptr : innermost_; }
  void tearDown(foundation::FirstFailure& failure);

  internal::ElementList<internal::InModel> elements_;  ///< by serial; destroyed ones stay until they are freed
  std::uint64_t nextSerial_ = 0;
  std::unique_ptr<Index> index_;  ///< made by the first search, so that models nobody searches pay nothing
  Transaction* innermost_ = nullptr;
  ModelConstellation constellation_;
  int restoring_ = 0;
  int frost_ = 0;  ///< freezers less thawers
  bool destroying_ = false;
};

}  // namespace rk::zero
