/*
 * Creates an element and its children in one transaction. The outer doCreate sets up an
 * Orchestrator, which registers the builder, and calls itself again to do the work; children join
 * through createChild and so skip that first part.
 */
#include "platform/model/Builder.hpp"

namespace rk::zero {

ModelElement::Builder::Builder(Model model, std::size_t bits) : model_(std::move(model)), set_(bits) {}

ModelElement::Builder::~Builder() = default;

void ModelElement::Builder::setOrAdd(meta::Property const&, Value const&) { reportInvalidValue(); }

void ModelElement::Builder::setOrAdd(meta::Property const&, std::unique_ptr<Builder>&&) { reportInvalidValue(); }

void ModelElement::Builder::cascade(ModelElement const&) {}

ModelElement ModelElement::Builder::doCreate(bool bare, Uuid const& uuid) {
  if (!orchestrator_) {
    checkCanCreateIn(model_);
    Orchestrator orchestrator(*this);
    auto element = doCreate(bare, uuid);
    orchestrator.commit();
    return element;
  }

  // The reference stays valid while cascade adds child builders, since an unordered_map does not
  // move its entries when it grows.
  auto& element = orchestrator_->getCreatedElement(*this);
  if (element) return element;
  element = construct(uuid);
  if (!bare) {
    element->notifyCreated();
    cascade(element);
  }
  return element;
}

ModelElement ModelElement::Builder::createChild(Builder& child) const {
  if (!orchestrator_) reportInvalidValue();
  orchestrator_->addBuilder(child);
  return child.create();
}

ModelElement::Builder::Orchestrator::Orchestrator(Builder& root)
    : model_(root.model_), transaction_(model_->beginTransaction()) {
  addBuilder(root);
}

ModelElement::Builder::Orchestrator::~Orchestrator() {
  // Also runs after an exception, and lets a builder start a new creation later. Builders must
  // outlive the orchestrator, which keeps bare pointers.
  for (auto const& [builder, element] : created_) builder->orchestrator_ = nullptr;
}

void ModelElement::Builder::Orchestrator::addBuilder(Builder& builder) {
  created_.try_emplace(&builder);
  builder.orchestrator_ = this;
  builder.model_ = model_;
}

}  // namespace rk::zero
