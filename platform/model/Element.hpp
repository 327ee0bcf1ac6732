#pragma once

// Handles. A handle is a counted pointer to a model or to one of its elements. It may outlive what it refers to: it
// then tests false and stays safe to use. Counts are not atomic; a model is used by one thread at a time.

#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

#include <boost/uuid/uuid.hpp>

#include "platform/foundation/Api.hpp"

namespace rk::zero {

class AbstractOwnedCollection;
class Model;
namespace meta {
class Class;
}

using Uuid = boost::uuids::uuid;

/// Raises "InvalidValue".
[[noreturn]] QV_API void reportInvalidValue();

/// What models and their elements have in common: an identifier, a reference count and a live flag.
class QV_API ElementImpl {
 public:
  /// The count of an element that is being freed: so low that no handle made meanwhile can free it again.
  static constexpr std::int32_t REFCOUNT_DELETING = std::numeric_limits<std::int32_t>::min() / 2;

  /// When set, it is told of every collection whose owner ceases to be live. It must not raise.
  static void (*m_callback)(ElementImpl& owner, AbstractOwnedCollection& collection);

  static Uuid generateNewUuid();

  ElementImpl(ElementImpl const&) = delete;
  ElementImpl& operator=(ElementImpl const&) = delete;
  virtual ~ElementImpl();

  /// The model that this belongs to, or is. Empty once the model is gone.
  virtual Model getModel() const = 0;
  virtual meta::Class const& getMetaClass() const = 0;
  virtual void removeRef() noexcept = 0;
  void addRef() noexcept { ++handles_; }

  std::int32_t getHandleCount() const { return handles_; }
  Uuid const& getUuid() const { return uuid_; }
  bool isLive() const { return live_; }

 protected:
  /// The nil identifier is replaced by a fresh one.
  explicit ElementImpl(Uuid const& uuid) : uuid_(uuid.is_nil() ? generateNewUuid() : uuid) {}

  std::int32_t handles_ = 0;
  bool live_ = true;

 private:
  Uuid uuid_;
};

/// The root of all handles.
class QV_API Element {
 public:
  using Impl = ElementImpl;

  Element() = default;
  Element(Element const& other) noexcept : impl_(other.impl_) { addRef(); }
  Element(Element&& other) noexcept : impl_(std::exchange(other.impl_, nullptr)) {}
  Element& operator=(Element other) noexcept {
    std::swap(impl_, other.impl_);
    return *this;
  }
  ~Element() { removeRef(); }

  void addRef() const noexcept {
    if (impl_) impl_->addRef();
  }
  void removeRef() const noexcept {
    if (impl_) impl_->removeRef();
  }

  /// True while the handle refers to something that has not been destroyed.
  explicit operator bool() const noexcept { return impl_ && impl_->isLive(); }

  /// Null for an empty handle.
  ElementImpl* get() const noexcept { return impl_; }

  /// Raises "InvalidValue" for an empty handle.
  ElementImpl* operator->() const {
    if (!impl_) reportInvalidValue();
    return impl_;
  }

  /// Identity: the same implementation, whatever the identifiers.
  friend bool operator==(Element const& left, Element const& right) noexcept { return left.impl_ == right.impl_; }

 private:
  template <class X, class Base>
  friend class Handle;

  ElementImpl* impl_ = nullptr;
};

template <class X>
concept AnyHandle = std::derived_from<X, Element>;

/// The typed part of a handle class `X`, which declares its `X::Impl` and its `X::metaClass()`.
template <class X, class Base>
class QV_API Handle : public Base {
 public:
  /// A new element in `model`. The nil identifier asks for a fresh one.
  template <class Self = X>
  requires(!std::is_abstract_v<typename Self::Impl>) static X create(Model const& model, Uuid const& uuid = {}) {
    return Self::Impl::create(model, uuid);
  }

  /// A handle to `impl`, which may be null.
  template <class Self = X>
  static X of(typename Self::Impl const* impl) noexcept {
    X handle;
    handle.impl_ = const_cast<typename Self::Impl*>(impl);
    handle.addRef();
    return handle;
  }

  auto* get() const noexcept { return static_cast<typename X::Impl*>(Element::get()); }
  auto* operator->() const { return static_cast<typename X::Impl*>(Element::operator->()); }
};

/// The same element as an `X`; empty when it is of another class.
template <AnyHandle X>
X element_cast(Element const& element) {
  return X::of(dynamic_cast<typename X::Impl*>(element.get()));
}

/// The handle itself. Raises "InvalidValue" when it is empty or its element is destroyed.
template <AnyHandle X>
X const& live(X const& handle) {
  if (!handle) reportInvalidValue();
  return handle;
}

}  // namespace rk::zero
