#pragma once

#include <optional>
#include <set>
#include <vector>

#include <boost/optional/optional_fwd.hpp>

#include "platform/model/ModelElementImpl.hpp"
#include "platform/model/ValueTypes.hpp"

namespace rk::zero {

/// What a `Value` says about its content.
struct QV_API ValueMeta {
  enum class Kind { None, Single, Sequence, Set };

  ValueMeta() = default;
  ValueMeta(meta::Type type, Kind kind) : type(std::move(type)), kind(kind) {}
  /// Of the collection that an element keeps for `property`.
  explicit ValueMeta(meta::Property const& property);

  void setUnmanaged() { managed = false; }

  meta::Type type;
  meta::Property property;
  Kind kind = Kind::None;
  /// False when the content is a plain `std::vector` or `std::set`, and no collection of an element.
  bool managed = true;
};

namespace internal {

/// The kind of a native type, and the type of its entries.
template <class T>
struct Shape {
  using Entry = T;
  static constexpr auto kind = ValueMeta::Kind::Single;
};
template <class T>
struct Shape<boost::optional<T>> {
  using Entry = T;
  static constexpr auto kind = ValueMeta::Kind::None;
};
template <class T>
struct Shape<std::vector<T>> {
  using Entry = T;
  static constexpr auto kind = ValueMeta::Kind::Sequence;
};
template <class T>
struct Shape<std::set<T>> {
  using Entry = T;
  static constexpr auto kind = ValueMeta::Kind::Set;
};

}  // namespace internal

/// A `std::vector` or `std::set` of single values.
template <class T>
concept ListValue = SingleValue<typename internal::Shape<T>::Entry> &&
    (internal::Shape<T>::kind >= ValueMeta::Kind::Sequence);

/// A typed value of any native type, as reflection and generic invocation pass it. It owns a boxed copy of its
/// content, except that a value of a collection property only refers to the collection.
class QV_API Value {
 public:
  using Kind = ValueMeta::Kind;

  /// A value without content. Read as a `T`, it gives the default of `T`.
  explicit Value(ValueMeta meta = {}) : meta_(std::move(meta)) {}
  /// Refers to the collection, and must not outlive it.
  Value(meta::Property const& property, AbstractOwnedCollection& collection) : meta_(property), data_(&collection) {}

  Value(Value const& other);
  Value(Value&& other) noexcept;
  Value& operator=(Value other) noexcept;
  ~Value();

  /// A value of the given type. Raises "CannotCastIncompatibleTypes" when the type does not fit `T`.
  template <class T>
  requires SingleValue<T> || ListValue<T>
  static Value create(meta::Type type, T const& content) {
    Value value(ValueMeta(std::move(type), internal::Shape<T>::kind));
    if constexpr (ListValue<T>) {
      value.meta_.setUnmanaged();
      value.box(content);
    } else {
      value.box(static_cast<typename ValueType<T>::Box>(content));
    }
    value.checkCompatible<T>();
    return value;
  }

  /// A value typed with the meta type that `T`, or its entries, have by nature; a live element with its own class.
  template <class T>
  static Value create(T const& content) {
    if constexpr (ElementHandle<T>) {
      if (content) return create(content->getMetaClass(), content);
    }
    return create(ValueType<typename internal::Shape<T>::Entry>::type(), content);
  }

  /// Typed with the element's own class; with the property's type when the handle is empty or dead.
  template <ElementHandle X>
  static Value createElementValue(meta::Property const& property, X const& element) {
    return element ? create(element) : create(typeOf(property), element);
  }

  /// Raises "CannotCastIncompatibleTypes", with this value's type, unless it can be read as a `T`.
  template <class T>
  void checkCompatible() const {
    using Entry = typename internal::Shape<T>::Entry;
    constexpr auto wanted = ElementHandle<T> ? Kind::None : internal::Shape<T>::kind;
    if (!hasKind(wanted) || !ValueType<Entry>::accepts(meta_.type)) reportIncompatible();
  }

  /// A copy of the content, after `checkCompatible`.
  template <class T>
  requires SingleValue<T> || ListValue<T> T getValue()
  const {
    checkCompatible<T>();
    if constexpr (ListValue<T>) {
      T list;
      for (auto const& entry : getEntries()) list.insert(list.end(), entry.template getValue<typename T::value_type>());
      return list;
    } else {
      return data_ ? ValueType<T>::unbox(*static_cast<typename ValueType<T>::Box const*>(data_)) : T{};
    }
  }

  static meta::Type typeOf(meta::Property const& property);

  ValueMeta const& getMeta() const { return meta_; }
  /// One single value per entry of a list. None for any other value.
  std::vector<Value> getEntries() const;
  /// Null unless the value refers to a collection.
  AbstractOwnedCollection* getCollection() const {
    return functions_ ? nullptr : static_cast<AbstractOwnedCollection*>(data_);
  }

  /// The same type, kind and content. Elements, arrays and collections compare by identity.
  bool operator==(Value const& other) const;
  std::uint64_t hash() const;

  // The typed functions of a box that holds one `T`. All take null.

  template <class T>
  static void genericDeleter(void* box) {
    delete static_cast<T*>(box);
  }

  template <class T>
  static void* genericCloner(void const* box) {
    return box ? new T(*static_cast<T const*>(box)) : nullptr;
  }

  template <class T>
  static bool genericComparator(void const* left, void const* right) {
    return left && right ? *static_cast<T const*>(left) == *static_cast<T const*>(right) : left == right;
  }

  template <class T>
  static std::uint64_t genericHasher(void const* box) {
    if (!box) return 0;
    auto const& content = *static_cast<T const*>(box);
    if constexpr (ListValue<T>) {
      std::uint64_t hash = 0;
      for (auto const& entry : content) {
        hash = services::hashers::combine(hash, ValueType<typename T::value_type>::hash(entry));
      }
      return hash;
    } else {
      return ValueType<T>::hash(content);
    }
  }

  /// Splits a value whose box holds a `T`.
  template <ListValue T>
  static std::vector<Value> typeMapperBasedExtractor(Value const& list) {
    std::vector<Value> entries;
    for (auto const& entry : *static_cast<T const*>(list.data_)) {
      entries.push_back(create<typename T::value_type>(list.meta_.type, entry));
    }
    return entries;
  }

 private:
  struct Functions {
    std::type_info const& box;
    void (*deleter)(void*);
    void* (*cloner)(void const*);
    bool (*comparator)(void const*, void const*);
    std::uint64_t (*hasher)(void const*);
    std::vector<Value> (*extractor)(Value const&);
  };

  template <class T>
  static constexpr decltype(Functions::extractor) extractorOf() {
    if constexpr (ListValue<T>) return &typeMapperBasedExtractor<T>;
    return nullptr;
  }

  template <class T>
  void box(T const& content) {
    static constexpr Functions functions{
        typeid(T), &genericDeleter<T>, &genericCloner<T>, &genericComparator<T>, &genericHasher<T>, extractorOf<T>()};
    data_ = new T(content);
    functions_ = &functions;
  }

  /// `Kind::None` asks for at most one value.
  bool hasKind(Kind wanted) const;
  [[noreturn]] void reportIncompatible() const;

  ValueMeta meta_;
  void* data_ = nullptr;
  Functions const* functions_ = nullptr;
};

}  // namespace rk::zero
