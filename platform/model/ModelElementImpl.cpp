/*
 * Carries an element from its admission to a model until it is freed, and keeps containment,
 * holders and undo records in step. A change passes checkModifiable, has the old state saved
 * through record(), alters the element, and then calls changed(), which moves the revisions up the
 * container chain. An element ends in one of two ways: destroy() runs the hooks of the subtree and
 * then takes it apart, while reclaim() frees an element that has no handles and no referred
 * contents. Transactions are matched to elements by comparing serial_ with the first serial of
 * each.
 */
#include "platform/model/ModelElementImpl.hpp"

#include <algorithm>

#include "platform/foundation/Text.hpp"
#include "platform/foundation/Uuid.hpp"
#include "platform/model/CollectionLog.hpp"
#include "platform/model/Messages.hpp"
#include "platform/model/ModelImpl.hpp"
#include "platform/model/ReferenceCollection.hpp"
#include "platform/model/Storage.hpp"
#include "platform/model/Value.hpp"
#include "platform/model/meta/Class.hpp"
#include "platform/model/meta/Operation.hpp"
#include "platform/model/meta/Property.hpp"

namespace rk::zero {
namespace {

std::u16string textOf(Uuid const& uuid) { return fl::i18n::to_ustring(foundation::toText(uuid)); }

}  // namespace

ModelElement::Impl::Impl(Model const& model, Uuid const& uuid) : ElementImpl(uuid), model_(model.get()) {
  checkCanCreateIn(model);
  // Only an identifier given by the caller is looked up; a freshly generated one is not.
  if (!uuid.is_nil() && model_->findElement(uuid)) {
    reportException(rk0::messages::UniquenessConstraint(),
                    "Another element of the model already has the identifier '" + foundation::toText(uuid) + "'.");
  }
  // Comes last: when a check above raises, ~Impl does not run, and so an element that was not
  // admitted is not unindexed.
  serial_ = model_->admit(*this);
}

ModelElement::Impl::~Impl() {
  // Still live only when the constructor of a derived class has raised.
  if (live_) model_->unindex(*this);
}

Model ModelElement::Impl::getModel() const { return Model::of(model_); }

std::u16string ModelElement::Impl::identifier() const { return textOf(getUuid()); }

// Lifetime

void ModelElement::Impl::removeRef() noexcept {
  --handles_;
  // This may have been the handle for which a container further up was waiting.
  for (auto* element = this; element; element = element->container_) {
    // Freeing a container may free this element too, so the walk ends here and touches nothing
    // more.
    if (element->handles_ == 0 && !element->hasReferredContents()) return element->reclaim();
  }
}

bool ModelElement::Impl::hasReferredContents() const {
  auto const isReferred = [this](Impl const& child) {
    // One handle is what the container itself accounts for by default. With countHandlesTo giving
    // 1, a child with 2 handles is referred; a child with 1 is not, unless something below it is.
    // The first test spares the call for most children.
    return (child.handles_ > 1 && child.handles_ > countHandlesTo(child)) || child.hasReferredContents();
  };
  // The walk starts at the child that was referred last time, and goes round once. Contents let go of in any order then
  // cost no more in all than one walk, and each release while the container waits costs little.
  auto const start = referredChild_ ? contents_.iterator_to(*referredChild_) : contents_.begin();
  auto found = std::find_if(start, contents_.end(), isReferred);
  if (found == contents_.end()) {
    found = std::find_if(contents_.begin(), start, isReferred);
    // The second search covers what lies before `start` and gives `start` when it finds nothing.
    // That is turned into end(), the one mark for "none" below.
    if (found == start) found = contents_.end();
  }
  referredChild_ = found == contents_.end() ? nullptr : &*found;
  return referredChild_ != nullptr;
}

std::ptrdiff_t ModelElement::Impl::countHandlesTo(Impl const&) const { return 1; }

void ModelElement::Impl::reclaim() noexcept {
  // removeRef() looks for a count of exactly 0, so from here on neither handles made during the
  // teardown nor a walk up from the contents can begin a second reclaim.
  handles_ = REFCOUNT_DELETING;
  // Released on return, after the deletion. That release makes removeRef() look at the container
  // again, which may have been waiting for this element alone.
  auto const formerContainer = container();
  if (container_) link(nullptr, {});
  while (!contents_.empty()) contents_.front().link(nullptr, {});
  if (live_) invalidate();
  internal::InModel::unlink();
  delete this;
}

void ModelElement::Impl::notifyCreated() {
  // The exchange lets a repeated call take no second reference. invalidate() gives this one back.
  if (staysUntilDestroyed() && !std::exchange(heldByModel_, true)) addRef();
  didCreate();
}

void ModelElement::Impl::destroy() {
  // A hook that calls destroy() again on an element being destroyed ends here.
  if (!live_ || destroying_) return;
  checkModifiable();
  auto const model = getModel();
  auto const self = ModelElement::of(this);
  foundation::FirstFailure failure;
  // The argument is evaluated first, so the hooks of the whole subtree run while it is still
  // intact. What a hook raises is kept and raised again only after the destruction is complete.
  destroyRecursively(runDestructionHooks(failure), true, false);
  failure.rethrow();
}

bool ModelElement::Impl::runDestructionHooks(foundation::FirstFailure& failure) {
  if (!live_) return false;
  if (!std::exchange(destroying_, true)) failure.attempt([this] { aboutToDestroy(); });
  bool forGood = staysUntilDestroyed();
  for (auto const& child : getContents()) {
    // The `|=` does not short-circuit, so the hooks of the remaining children run even when the
    // answer is already true. One element that stays until destroyed makes the destruction of the
    // whole subtree final, and nothing is then recorded for undo.
    if (!child->isProxy()) forGood |= child->runDestructionHooks(failure);
  }
  return forGood;
}

void ModelElement::Impl::destroyRecursively(bool forGood, bool leaveContainer, bool withModel) {
  if (!live_) return;
  auto const self = ModelElement::of(this);
  // The old state has to be saved before anything below lets go of it, and while the element is
  // live. For the same reason invalidate() is last: notifyModifying() raises on a dead element,
  // and basicSetContainer() ignores it.
  if (!forGood) notifyDestroying();
  if (leaveContainer) this->leaveContainer();
  doDestroy(forGood, withModel);
  if (!withModel && !isProxy()) disassociateIncoming();
  basicDisassociateAll();
  _basicSetUncontained();
  invalidate();
}

void ModelElement::Impl::doDestroy(bool forGood, bool withModel) {
  for (auto const& child : getContents()) {
    // A proxy is only released from the container. It is not destroyed with it.
    if (child->isProxy()) {
      child->_basicSetUncontained();
    } else {
      child->destroyRecursively(forGood, false, withModel);
    }
  }
}

void ModelElement::Impl::invalidate() {
  model_->unindex(*this);
  // Also tells ~Impl that the element has already left the index.
  live_ = false;
  // Whoever ends an element's life holds a handle to it, so this is never the last.
  if (std::exchange(heldByModel_, false)) --handles_;
  changed();
}

bool ModelElement::Impl::staysUntilDestroyed() const { return false; }
void ModelElement::Impl::aboutToDestroy() {}
void ModelElement::Impl::didCreate() {}
void ModelElement::Impl::disassociateIncoming() {}
void ModelElement::Impl::basicDisassociateAll() {}

// Checks

void ModelElement::Impl::checkModifiable(char const* call) const {
  checkLive(call);
  // checkLive() has already reported a destroyed element with its class and the call, so what
  // isModifiable() can still refuse here is a frozen model.
  if (!isModifiable()) reportInvalidValue();
}

void ModelElement::Impl::checkLive(char const* call) const {
  if (live_) return;
  using Argument = resource_core::BaseMsgID::Argument;
  reportException(rk0::messages::InvalidValue().told(
      "Destroyed", {Argument(getMetaClass()->getName()), Argument(std::string(call))}));
}

bool ModelElement::Impl::isModifiable() const { return live_ && !model_->isFrozen(); }

void ModelElement::Impl::reportProxy() { reportException(rk0::messages::CannotModifyProxy()); }

void ModelElement::Impl::checkCompatibleModel(ModelElement const& target, meta::Property const& property) const {
  checkModifiable();
  if (!target || !property) return;
  if (property->isModelLocal() && !sharesModelWith(*target.get())) {
    reportException(rk0::messages::CannotCreateCrossModelAssociation());
  }
  // Prevents a cycle of containers. If A contains B, then B may not contain A: the walk up from B
  // meets A. An element may not contain itself either, since the walk starts with the element.
  if (property->isComposite() && isWithin(*target.get())) reportInvalidValue();
}

bool ModelElement::Impl::isWithin(Impl const& other) const {
  for (auto const* element = this; element; element = element->container_) {
    if (element == &other) return true;
  }
  return false;
}

// Change tracking

ModelElement::Impl::Storage* ModelElement::Impl::record() {
  auto* const transaction = model_->recordingTransaction();
  return transaction ? transaction->record(*this) : nullptr;
}

void ModelElement::Impl::notifyModifying(std::size_t index) {
  checkModifiable();
  auto* const storage = record();
  if (!storage || !storage->isProperty(index)) return;
  // Only the first change of a property in a transaction saves its value. When it goes from 1 to 2
  // to 3, the 1 is saved and the second call finds it kept. The mark is set after the copy, so a
  // copy that raises is tried again next time.
  if (!storage->isKept(index)) {
    copyValue(*storage, index);
    storage->setKept(index);
  }
}

template <std::invocable<ModelElement::Impl::Storage&> Visit>
void ModelElement::Impl::forEachRecord(Transaction* innermost, Visit&& visit) const {
  // Goes from the innermost transaction outwards and stops at the one in which the element was
  // created. With first serials 10 outside and 20 inside, an element with serial 15 has only the
  // inner one visited, and one with serial 5 has both. A visitor that returns false ends the walk
  // early.
  for (auto* transaction = innermost; transaction && serial_ < transaction->firstSerial_;
       transaction = transaction->outer_) {
    auto* const storage = transaction->find(serial_);
    if (storage && !visit(*storage)) return;
  }
}

template <std::invocable<CollectionLog&> Visit>
void ModelElement::Impl::forEachChangeLog(Transaction* innermost, std::size_t index, Visit&& visit) const {
  forEachRecord(innermost, [&](Storage& storage) {
    auto* const log = storage.logOf(index);
    // A record without a log for this property is passed over, and the walk goes on outwards.
    return !log || visit(*log);
  });
}

CollectionLog* ModelElement::Impl::changeLog(std::size_t index) {
  CollectionLog* found = nullptr;
  if (model_) {
    forEachChangeLog(model_->recordingTransaction(), index, [&](CollectionLog& log) {
      // The first log met belongs to the innermost transaction that keeps one, so a step is added
      // to one log only.
      found = &log;
      return false;
    });
  }
  return found;
}

void ModelElement::Impl::undoChangesNestedIn(CollectionLog const& outer, std::size_t index,
                                             AbstractOwnedCollection& copy) const {
  // Also while a transaction is being abandoned, when none records.
  forEachChangeLog(model_->innermost_, index, [&](CollectionLog const& log) {
    // Logs come innermost first, which is newest first. With three nested transactions and `outer`
    // in the first, the third is taken back, then the second, and the walk stops before the first.
    if (&log == &outer) return false;
    log.undo(copy);
    return true;
  });
}

bool ModelElement::Impl::isCreatedInOpenTransaction() const {
  auto const* outermost = model_ ? model_->innermost_ : nullptr;
  while (outermost && outermost->outer_) outermost = outermost->outer_;
  // The outermost transaction began first, so comparing with its first serial covers all those
  // nested in it.
  return outermost && serial_ >= outermost->firstSerial_;
}

void ModelElement::Impl::forEachOpenRecord(std::function<void(Storage&)> const& visit) const {
  if (!model_) return;
  forEachRecord(model_->innermost_, [&](Storage& storage) {
    visit(storage);
    return true;
  });
}

void ModelElement::Impl::notifyDestroying() {
  auto* const storage = record();
  if (!storage) return;
  // Property indexes start at 1 and have no gaps: with three properties the loop saves 1, 2 and 3
  // and stops at 4.
  for (std::size_t index = 1; storage->isProperty(index); ++index) notifyModifying(index);
  storage->setDestroyed();
}

std::unique_ptr<ModelElement::Impl::Changes> ModelElement::Impl::createChanges() const {
  return std::make_unique<Changes>(getUuid(), getModel(), getMetaClass(), 0);
}

std::unique_ptr<ModelElement::Impl::Storage> ModelElement::Impl::createStorage() const {
  return std::make_unique<Storage>(getUuid(), getModel(), getMetaClass(), 1);
}

void ModelElement::Impl::copyValue(Storage&, std::size_t) const {}

void ModelElement::Impl::copyStateFromStorage(Storage& storage) {
  // Nothing is stored when the container did not change. A stored entry with an empty handle means
  // that the element had no container; a container destroyed since also tests false and gives
  // null.
  if (auto const& old = storage.getOldContainer()) {
    basicSetContainer(old->container ? old->container.get() : nullptr, old->feature);
  }
}

// Reflection

bool ModelElement::Impl::hasPropertyValue(meta::Property const&, ReflectionPrivateTag) const { return false; }
Value ModelElement::Impl::getPropertyValue(meta::Property const&, ReflectionPrivateTag) const { reportInvalidValue(); }
void ModelElement::Impl::setPropertyValue(meta::Property const&, Value const&, ReflectionPrivateTag) {
  reportInvalidValue();
}

ReferenceCollection* ModelElement::Impl::getElementCollection(meta::Property const& property) const {
  auto const value = getPropertyValue(property, ReflectionPrivateTag::IN_MEMORY_ONLY);
  // Null when the value is not a collection of elements, so callers have to test the result.
  return dynamic_cast<ReferenceCollection*>(value.getCollection());
}

meta::Property ModelElement::Impl::getPropertyByIndex(std::size_t) const { return {}; }

std::optional<Value> ModelElement::Impl::invoke(meta::Operation const& operation, std::vector<Value> const& arguments,
                                                ReflectionPrivateTag tag) {
  auto const* invoker = operation->getInvoker();
  // Operations that are not public are refused only under PUBLIC_ACCESS; the other tags let them
  // through.
  if (!invoker || (tag == ReflectionPrivateTag::PUBLIC_ACCESS && !operation->isPublic())) reportInvalidValue();
  std::optional<Value> result;
  invoker->invoke(result, this, arguments);
  return result;
}

// Proxies

std::optional<ProxyId> ModelElement::Impl::getProxyId() const {
  return proxyId_ ? std::optional(*proxyId_) : std::nullopt;
}

ProxyId ModelElement::Impl::getPersistentProxyId(bool local) const {
  // An element that is already a proxy keeps the identifier it was given, whatever `local` says.
  // Otherwise a local identifier leaves out the model.
  if (proxyId_) return *proxyId_;
  ProxyId id{getMetaClass()->getQualifiedName(), identifier(), std::nullopt};
  if (!local) id.modelId = textOf(getModel()->getUuid());
  return id;
}

bool ModelElement::Impl::resolvesProxies() const { return live_ && model_->getProxyResolutionState() <= 0; }

void ModelElement::Impl::convertToProxy(ProxyId id) {
  checkModifiable();
  bool const wasProxy = isProxy();
  proxyId_ = std::make_unique<ProxyId>(std::move(id));
  model_->unindex(*this);
  // Converting a proxy again replaces its identifier but does not tell the holders a second time.
  if (!wasProxy && firstHolder_.collection) {
    auto const self = ModelElement::of(this);
    // A copy, since each holder may let go of its entries.
    std::vector<Holder> holders{firstHolder_};
    if (otherHolders_) {
      for (auto const& [collection, entries] : *otherHolders_) holders.push_back({collection, entries});
    }
    for (auto const& holder : holders) {
      holder.collection->announcedOnce([&] { holder.collection->entryBecameProxy(self, holder.entries); });
    }
  }
  // A copy, so that whatever is done through the reference parameter leaves proxyId_ as it was
  // set.
  auto own = getProxyId();
  convertReferencesToProxies(!proxyId_->isCrossModel(), own);
  changed();
}

void ModelElement::Impl::convertReferencesToProxies(bool, std::optional<ProxyId>&) {}

// The first holder stays in its place while it holds the element, and a holder is in one place only: when the first
// lets go, one of the others takes its place.
void ModelElement::Impl::addHolder(ReferenceCollection& collection) {
  if (firstHolder_.collection == &collection) {
    ++firstHolder_.entries;
  } else if (!firstHolder_.collection) {
    firstHolder_ = {&collection, 1};
  } else {
    if (!otherHolders_) otherHolders_ = std::make_unique<std::unordered_map<ReferenceCollection*, std::size_t>>();
    // A new entry starts at 0 and becomes 1. Two entries in collection A and then one in B give
    // {A, 2} as the first holder and B with 1 in the map.
    ++(*otherHolders_)[&collection];
  }
}

void ModelElement::Impl::removeHolder(ReferenceCollection& collection) noexcept {
  if (firstHolder_.collection == &collection) {
    // With A held twice and B once, the first removal of A leaves 1. The second empties the place,
    // and B moves up out of the map.
    if (--firstHolder_.entries > 0) return;
    firstHolder_ = {};
    if (!otherHolders_ || otherHolders_->empty()) return;
    auto const next = otherHolders_->begin();
    firstHolder_ = {next->first, next->second};
    otherHolders_->erase(next);
  } else if (otherHolders_) {
    auto const found = otherHolders_->find(&collection);
    if (found != otherHolders_->end() && --found->second == 0) otherHolders_->erase(found);
  }
}

// Containment and the other ends of associations

void ModelElement::Impl::link(Impl* container, meta::Property const& feature) {
  // hasReferredContents() starts its walk from this pointer, so it must not name an element that
  // is no longer in the list.
  if (container_ && container_->referredChild_ == this) container_->referredChild_ = nullptr;
  internal::InContainer::unlink();
  container_ = container;
  containmentFeature_ = container ? feature : meta::Property();
  if (container) container->contents_.push_back(*this);
}

void ModelElement::Impl::basicSetContainer(Impl* container, meta::Property const& feature, std::size_t) {
  // Tested before checkModifiable(), so a call that would change nothing does not raise on a
  // frozen model. Without a container on either side, the feature is ignored.
  if (!live_ || (container == container_ && (!container || feature == containmentFeature_))) return;
  checkModifiable();
  // Held until the link is gone: the former container may have been waiting for this element alone.
  auto const former = this->container();
  // Has to precede link(), which overwrites both the container and the feature.
  if (auto* const storage = record()) storage->setOldContainer(former, containmentFeature_);
  link(container, feature);
  // changed() below follows the new container chain, so the former one has to be told separately.
  if (former) former->changed();
  changed();
}

void ModelElement::Impl::changed() noexcept {
  // All revisions move before the first hook is called, so a hook on any level already sees the
  // new ones. For C in B in A, a change of C raises all three.
  for (auto* element = this; element; element = element->container_) ++element->revision_;
  // A hook may move this element; the walk follows where it is then.
  for (auto* element = this; element; element = element->container_) element->changeHeard(*this);
}

void ModelElement::Impl::changeHeard(Impl&) {}

void ModelElement::Impl::leaveContainer() {
  // The container's own side is asked to remove the element, through inverseRemove().
  if (container_) _inverseRemoveThis(container(), containmentFeature_);
}

void ModelElement::Impl::_setContainedByThis(ModelElement const& child, meta::Property const& feature) {
  // Without this test, an element already in place would be taken out of its container and put
  // back.
  if (child->container_ == this && child->containmentFeature_ == feature) return;
  auto const held = child;  // NOLINT(performance-unnecessary-copy-initialization): `child` may be the slot it leaves
  held->leaveContainer();
  held->basicSetContainer(this, feature);
}

void ModelElement::Impl::_inverseAddThis(ModelElement const& other, meta::Property const& property) {
  other->inverseAdd(ModelElement::of(this), property);
}

void ModelElement::Impl::_inverseRemoveThis(ModelElement const& other, meta::Property const& property) {
  other->inverseRemove(ModelElement::of(this), property);
}

bool ModelElement::Impl::_inverseContainsThis(ModelElement const& other, meta::Property const& property) const {
  auto const self = ModelElement::of(this);
  // A proxy that stands for this element at the other end counts as containing it, and is asked
  // for before the collection is looked at. A property whose value is no collection of elements
  // gives false below.
  if (other->inverseContainsProxyTo(self, property)) return true;
  if (!other->hasPropertyValue(property, ReflectionPrivateTag::IN_MEMORY_ONLY)) return false;
  auto const* collection = other->getElementCollection(property);
  return collection && collection->getGenericInterface()->genericContains(self);
}

void ModelElement::Impl::inverseAdd(ModelElement const&, meta::Property const&) {}
void ModelElement::Impl::inverseRemove(ModelElement const&, meta::Property const&) {}
bool ModelElement::Impl::inverseContainsProxyTo(ModelElement const&, meta::Property const&) { return false; }

}  // namespace rk::zero
