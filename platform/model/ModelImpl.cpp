/*
 * Keeps a model's elements in order of creation, finds them by identifier, resolves proxies to
 * them and ends their life together with the model. An element enters through `admit`; the
 * identifier index is built on the first lookup and kept up to date from then on. Proxies are
 * looked up in that index, in this model or in another member of its constellation. Whatever could
 * make a lookup succeed that failed before moves one counter shared by all models.
 */
#include "platform/model/ModelImpl.hpp"

#include <algorithm>
#include <atomic>

#include "platform/foundation/Text.hpp"
#include "platform/foundation/Uuid.hpp"
#include "platform/model/Messages.hpp"
#include "platform/model/meta/Class.hpp"

namespace rk::zero {
namespace {

std::optional<Uuid> parse(std::u16string const& text) { return foundation::parseUuid(fl::i18n::to_string(text)); }

/// Of all models, which may be used on different threads. Each model is used on one at a time, so the count need only
/// be whole.
std::atomic<std::uint64_t> gains{0};

void gained() { gains.fetch_add(1, std::memory_order_relaxed); }

}  // namespace

void checkCanCreateIn(Model const& model) {
  if (!model) reportException(rk0::messages::CannotCreateWithoutModel());
}

Model Model::createTransientModel(Uuid const& uuid, DefaultWorkQueueFactory) { return of(new Impl(uuid)); }

Model Model::create(Uuid const& uuid, ModelConstellation const& constellation, DefaultWorkQueueFactory) {
  auto model = createTransientModel(uuid);
  model->migrateToConstellation(constellation);
  return model;
}

Model Model::create(ModelConstellation const& constellation, DefaultWorkQueueFactory) {
  return create(Uuid{}, constellation);
}

Model Model::create() { return create(ModelConstellation()); }

Model::Freezer::Freezer(Model model) : model_(std::move(model)) { ++model_->frost_; }
Model::Thawer::Thawer(Model model) : model_(std::move(model)) { --model_->frost_; }
Model::Thawer::~Thawer() { ++model_.get()->frost_; }

void Model::Impl::removeRef() noexcept {
  // The last handle is still counted during the teardown, in which hooks make handles of their own.
  if (handles_ == 1) {
    foundation::FirstFailure unheard;
    tearDown(unheard);
  }
  if (--handles_ == 0) delete this;
}

// The handle in `self` keeps the model alive until the first failure of a hook has been raised.
// When that handle is the last, `removeRef` calls `tearDown` again, which returns at once.
void Model::Impl::destroy() {
  if (isFrozen()) reportInvalidValue();
  auto const self = getModel();
  foundation::FirstFailure failure;
  tearDown(failure);
  failure.rethrow();
}

void Model::Impl::tearDown(foundation::FirstFailure& failure) {
  if (std::exchange(destroying_, true)) return;
  // The last handle can go without a check for freezing, and a hook that changes an element would
  // be refused while the count stands.
  frost_ = 0;
  for (auto const& element : getElements()) element->runDestructionHooks(failure);
  while (innermost_) innermost_->close();
  // The elements are listed anew, since hooks may have changed which there are.
  for (auto const& element : getElements()) element->destroyRecursively(true, false, true);

  // Elements that something still refers to must not reach the model once it is freed.
  elements_.clear_and_dispose([](ModelElement::Impl* outliving) { outliving->model_ = nullptr; });
  // The constellation holds plain pointers to its members, so the model has to leave before it is
  // freed.
  migrateToConstellation({});
  live_ = false;
}

std::uint64_t Model::Impl::admit(ModelElement::Impl& element) {
  if (isFrozen()) reportInvalidValue();
  gained();
  if (index_) index_->emplace(element.getUuid(), &element);
  elements_.push_back(element);
  return nextSerial_++;
}

void Model::Impl::unindex(ModelElement::Impl const& element) noexcept {
  if (!index_) return;
  auto const entry = index_->find(element.getUuid());
  // Another element with the same identifier may have taken over the entry, which then has to
  // stay.
  if (entry != index_->end() && entry->second == &element) index_->erase(entry);
}

void Model::Impl::reindex(ModelElement::Impl& element) {
  if (element.isProxy()) return;
  if (index_) index_->insert_or_assign(element.getUuid(), &element);
  // An element that comes back may be what a proxy waits for.
  gained();
}

std::vector<ModelElement> Model::Impl::elementsSince(std::uint64_t serial) const {
  std::vector<ModelElement> found;
  // Relies on `admit` appending in rising serial order. With serials 3, 5 and 8, a search from 5
  // visits 8 and 5, stops at 3 and returns 5, 8.
  for (auto element = elements_.rbegin(); element != elements_.rend() && element->serial_ >= serial; ++element) {
    if (element->isLive()) found.push_back(ModelElement::of(&*element));
  }
  std::reverse(found.begin(), found.end());
  return found;
}

Model::Impl::Index& Model::Impl::index() {
  if (!index_) {
    auto index = std::make_unique<Index>();
    for (auto& element : elements_) {
      if (element.isLive() && !element.isProxy()) index->emplace(element.getUuid(), &element);
    }
    index_ = std::move(index);
    // What a proxy waits for may be among what it now holds.
    gained();
  }
  return *index_;
}

ModelElement Model::Impl::findElement(Uuid const& uuid, FindElementBehavior) {
  auto const entry = index().find(uuid);
  return ModelElement::of(entry == index_->end() ? nullptr : entry->second);
}

std::uint64_t Model::Impl::resolvableStamp() {
  // Building an index moves the counter, so all are built before it is read; otherwise the next
  // lookup alone would outdate the stamp.
  for (auto* const model : *getModelConstellation().members_) model->index();
  return gains.load(std::memory_order_relaxed);
}

ModelElement Model::Impl::peekResolveProxy(ModelElement const& proxy) {
  auto const id = proxy->getProxyId();
  if (!id) return proxy;

  auto* home = this;
  if (id->modelId) {
    auto const members = getModelConstellation().members_;
    // Text that does not parse gives an empty optional, which equals no model's identifier, so the
    // proxy stays unresolved.
    auto const wanted = parse(*id->modelId);
    auto const found =
        std::find_if(members->begin(), members->end(), [&](Impl* model) { return model->getUuid() == wanted; });
    if (found == members->end()) return {};
    home = *found;
  }
  auto const uuid = parse(id->elementId);
  auto element = uuid ? home->findElement(*uuid) : ModelElement();
  // Whoever holds the proxy relies on its class.
  return element && element->getMetaClass()->conformsTo(proxy->getMetaClass()) ? element : ModelElement();
}

ModelConstellation Model::Impl::getModelConstellation() {
  if (!constellation_) {
    ModelConstellation own;
    own.members_ = std::make_shared<std::unordered_set<Impl*>>();
    migrateToConstellation(own);
  }
  return constellation_;
}

void Model::Impl::migrateToConstellation(ModelConstellation const& constellation) {
  if (constellation == constellation_) return;
  gained();
  // Joining comes first: if the insertion throws, the model is still a member where it was.
  if (constellation && live_) constellation.members_->insert(this);
  if (constellation_) constellation_.members_->erase(this);
  constellation_ = constellation;
}

}  // namespace rk::zero
