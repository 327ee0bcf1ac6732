#pragma once

// The lifetime of an element.
//
// - An element is freed with its last handle. Containers and references hold handles, so this frees exactly what can
//   never be reached again. One whose contents are still referred to waits for them, since they can ask for it.
// - An element that `staysUntilDestroyed` is held by its model instead.
// - Destroying an element, or its model, runs the destruction hooks of all that goes while all of it is still whole.
// - An abandoned transaction undoes a destruction, unless an element that stays until destroyed went with it: what its
//   hook did cannot be undone.

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <boost/intrusive/list.hpp>

#include "platform/foundation/FirstFailure.hpp"
#include "platform/model/Model.hpp"
#include "platform/model/ModelElement.hpp"
#include "platform/model/ProxyId.hpp"
#include "platform/model/meta/Handles.hpp"

namespace rk::zero {

class AbstractOwnedCollection;
class CollectionLog;
class ReferenceCollection;
class Transaction;
class Value;

namespace internal {

template <class Tag>
using ListHook =
    boost::intrusive::list_base_hook<boost::intrusive::tag<Tag>,
                                     boost::intrusive::link_mode<boost::intrusive::link_mode_type::auto_unlink>>;
using InModel = ListHook<struct InModelTag>;
using InContainer = ListHook<struct InContainerTag>;

template <class Hook>
using ElementList = boost::intrusive::list<ModelElement::Impl, boost::intrusive::base_hook<Hook>,
                                           boost::intrusive::constant_time_size<false>>;

}  // namespace internal

/// The base of all element implementations. Its hooks are those of a class without properties.
class QV_API ModelElement::Impl : public ElementImpl, public internal::InModel, public internal::InContainer {
 public:
  class Changes;
  class Storage;

  /// On whose behalf a property is read or set.
  enum class ReflectionPrivateTag {
    PUBLIC_ACCESS,     ///< sees public accessors and mutators only
    PRIVATE_ACCESS,    ///< sees every property
    IN_MEMORY_ONLY,    ///< sees every property and resolves no proxy
    NO_PROXY_RESOLVE,  ///< likewise
  };

  static constexpr std::size_t NO_INDEX = static_cast<std::size_t>(-1);

  /// Raises "CannotCreateWithoutModel" for an empty or dead model, "UniquenessConstraint" for an identifier in use.
  Impl(Model const& model, Uuid const& uuid);
  ~Impl() override;

  Model getModel() const override;
  void removeRef() noexcept override;
  /// Ends the element's life. The last step of every way to go.
  virtual void invalidate();

  /// False for a property that the element lacks, or hides from the tag.
  virtual bool hasPropertyValue(meta::Property const& property, ReflectionPrivateTag tag) const;
  /// These two raise "InvalidValue" for such a property.
  virtual Value getPropertyValue(meta::Property const& property, ReflectionPrivateTag tag) const;
  virtual void setPropertyValue(meta::Property const& property, Value const& value, ReflectionPrivateTag tag);
  /// Raises "InvalidValue" for an operation without an invoker, or one hidden from the tag.
  virtual std::optional<Value> invoke(meta::Operation const& operation, std::vector<Value> const& arguments,
                                      ReflectionPrivateTag tag);
  /// The identifier as text.
  virtual std::u16string identifier() const;

  /// Destroys what the element contains, except proxies.
  virtual void doDestroy(bool forGood, bool withModel);
  /// The other end of `property` has gained or lost this element; follow it without further upkeep.
  virtual void inverseAdd(ModelElement const& element, meta::Property const& property);
  virtual void inverseRemove(ModelElement const& element, meta::Property const& property);
  virtual bool inverseContainsProxyTo(ModelElement const& element, meta::Property const& property);
  /// Records the whole element in the open transaction.
  virtual void notifyDestroying();
  /// Empties the references, with their upkeep.
  virtual void disassociateIncoming();
  virtual void convertReferencesToProxies(bool local, std::optional<ProxyId>& id);
  /// The destruction hook. A class that has one also stays until destroyed.
  virtual void aboutToDestroy();
  virtual void didCreate();
  /// Lets go of everything that the element holds, without upkeep.
  virtual void basicDisassociateAll();
  /// From now on the element only stands for the one that `id` names. Not undone by an abandoned transaction. Each
  /// collection that holds it hears of it at once, and no other.
  virtual void convertToProxy(ProxyId id);

  virtual std::unique_ptr<Changes> createChanges() const;
  virtual std::unique_ptr<Storage> createStorage() const;
  virtual void copyValue(Storage& storage, std::size_t index) const;
  virtual void copyStateFromStorage(Storage& storage);
  /// Properties count from 1. Empty for any other index.
  virtual meta::Property getPropertyByIndex(std::size_t index) const;
  virtual bool staysUntilDestroyed() const;
  /// How often the property that contains `child` holds it. Makes no handle to either element.
  virtual std::ptrdiff_t countHandlesTo(Impl const& child) const;
  /// The observer of the one path for changes: runs once `origin`, this element or one that it contains at any depth,
  /// has changed in any way (see `changed`). Does nothing by default; must not raise.
  virtual void changeHeard(Impl& origin);

  /// Destroys the element and its contents. An exception from a hook is raised once all of it is gone.
  void destroy();
  /// The part of `destroy` that follows the hooks.
  void destroyRecursively(bool forGood, bool leaveContainer, bool withModel);

  /// The collection behind one of the element's own properties; null when that is not a collection of elements.
  ReferenceCollection* getElementCollection(meta::Property const& property) const;

  void notifyCreated();
  /// The one path for changes. Every change of the element's state passes here once it is made, by whatever way it was
  /// made: a setter or reflection, a collection's store (bracketed or not, an undo step included), a restore on
  /// abandon, a change of container, destruction and reclaim, conversion to a proxy, and state held outside properties
  /// (such as a data container's workspace). It moves `revision` of this element and of each of its containers up the
  /// chain, then runs `changeHeard` on each of them, this element first. Nobody else keeps anything up to date: what is
  /// derived from an element is computed on read, cached against its `revision`, or kept by a `changeHeard`.
  void changed() noexcept;
  /// Moves with every change of this element and of all that it contains, at any depth. Never goes back.
  std::uint64_t revision() const { return revision_; }
  /// To be called before a property changes: saves its value in the open transaction. Raises like `checkModifiable`.
  void notifyModifying(std::size_t index);
  /// The log of the collection in property `index` that the innermost open transaction to keep one for it keeps; null
  /// when none does. A change that is not announced goes there too, as a saved copy would have held it.
  CollectionLog* changeLog(std::size_t index);
  /// Visits the element's record in each open transaction that keeps one, from the innermost out, while one is being
  /// abandoned too. For a value that moves with something that no transaction restores: each earlier value that an
  /// abandon would put back has to move with it.
  void forEachOpenRecord(std::function<void(Storage&)> const& visit) const;
  /// Takes back on `copy`, newest first, the changes of the collection in property `index` that the open transactions
  /// nested in the one that keeps `outer` keep. Then `outer` alone stands between `copy` and the content from when that
  /// transaction began.
  void undoChangesNestedIn(CollectionLog const& outer, std::size_t index, AbstractOwnedCollection& copy) const;
  /// Raises "InvalidValue" when the element is destroyed or its model is frozen. `call` is named, as in `checkLive`.
  void checkModifiable(char const* call = __builtin_FUNCTION()) const;
  /// Raises "InvalidValue" when the element is destroyed, in a text that says so and names the function `call`, by
  /// default the caller: an operation that is refused for this reason says which it was.
  void checkLive(char const* call = __builtin_FUNCTION()) const;
  /// Whether the element is live and its model not frozen.
  bool isModifiable() const;
  /// Whether an open transaction created the element, which abandoning that transaction would destroy.
  bool isCreatedInOpenTransaction() const;
  /// Raises "CannotModifyProxy" for a proxy.
  void checkNotProxy() const {
    if (isProxy()) reportProxy();
  }
  /// Both checks, as a setter makes them.
  void checkSettable() const {
    checkNotProxy();
    checkModifiable();
  }
  /// Raises "CannotCreateCrossModelAssociation" when `property` keeps to one model and `target` is of another, and
  /// "InvalidValue" when this would come to contain itself.
  void checkCompatibleModel(ModelElement const& target, meta::Property const& property) const;

  /// Every collection counts here each entry of this element that enters its store or leaves it, by whatever path, so
  /// that becoming a proxy reaches exactly the collections that hold the element.
  void addHolder(ReferenceCollection& collection);
  void removeHolder(ReferenceCollection& collection) noexcept;

  bool isProxy() const { return proxyId_ != nullptr; }
  std::optional<ProxyId> getProxyId() const;
  /// What a proxy of this element is called: within its own model if `local`, else from another.
  ProxyId getPersistentProxyId(bool local) const;
  /// Whether the getters of collections resolve proxies at present.
  bool resolvesProxies() const;
  bool sharesModelWith(Impl const& other) const { return model_ == other.model_; }
  /// Whether this is `other`, or lies inside it.
  bool isWithin(Impl const& other) const;

  ModelElement container() const { return ModelElement::of(container_); }
  Impl* basicContainer() const { return container_; }
  /// The container's property that holds this element.
  meta::Property const& containmentFeature() const { return containmentFeature_; }
  /// The elements that this one contains, in the order in which they came. Only those of class `X`.
  template <ElementHandle X = ModelElement>
  std::vector<X> getContents() const {
    std::vector<X> contents;
    for (auto const& child : contents_) {
      if (auto const* typed = dynamic_cast<typename X::Impl const*>(&child)) contents.push_back(X::of(typed));
    }
    return contents;
  }

  /// Changes the link to the container, and nothing of the container. Does nothing to a destroyed element.
  void basicSetContainer(Impl* container, meta::Property const& feature, std::size_t index = NO_INDEX);
  void _basicSetUncontained() { basicSetContainer(nullptr, {}); }
  /// Makes this the container of `child`, which leaves the one it had.
  void _setContainedByThis(ModelElement const& child, meta::Property const& feature);
  /// Adds this element to `property` of `other`, removes it from there, or looks for it there.
  void _inverseAddThis(ModelElement const& other, meta::Property const& property);
  void _inverseRemoveThis(ModelElement const& other, meta::Property const& property);
  bool _inverseContainsThis(ModelElement const& other, meta::Property const& property) const;

 private:
  friend class Model::Impl;
  friend class Transaction;

  /// Runs the hooks of this element and its contents, and tells whether their destruction is for good.
  bool runDestructionHooks(foundation::FirstFailure& failure);
  [[noreturn]] static void reportProxy();
  void leaveContainer();
  void link(Impl* container, meta::Property const& feature);
  bool hasReferredContents() const;
  void reclaim() noexcept;
  /// This element's record in the open transaction; null when it needs none.
  Storage* record();
  /// Visits the element's records, from that of `innermost` outwards, while `visit` returns true. An element created in
  /// a transaction has no record in it, nor in any that it is nested in.
  template <std::invocable<Storage&> Visit>
  void forEachRecord(Transaction* innermost, Visit&& visit) const;
  /// Visits the logs of the collection in property `index`, from those of `innermost` outwards, while `visit` returns
  /// true.
  template <std::invocable<CollectionLog&> Visit>
  void forEachChangeLog(Transaction* innermost, std::size_t index, Visit&& visit) const;

  Model::Impl* model_;
  std::uint64_t serial_;  ///< the place in the model's order of creation
  Impl* container_ = nullptr;
  std::uint64_t revision_ = 0;
  meta::Property containmentFeature_;
  internal::ElementList<internal::InContainer> contents_;
  mutable Impl const* referredChild_ = nullptr;  ///< one of the contents, found referred by the last search for one
  std::unique_ptr<ProxyId> proxyId_;
  /// The collections that hold the element, with the number of its entries in each. Most elements have one holder at
  /// a time, which costs no allocation; a table is made for the others.
  struct Holder {
    ReferenceCollection* collection = nullptr;
    std::size_t entries = 0;
  };
  Holder firstHolder_;
  std::unique_ptr<std::unordered_map<ReferenceCollection*, std::size_t>> otherHolders_;
  bool heldByModel_ = false;
  bool destroying_ = false;
};

}  // namespace rk::zero
