#pragma once

// Which native types a `Value` can hold, and which meta types stand for them.

#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/array/Array.hpp"
#include "platform/model/Hashers.hpp"
#include "platform/model/meta/StandardTypes.hpp"

namespace rk::zero {

/// An enumeration of a metamodel. It tells its dotted name through a function `qualifiedName(E)` in its own namespace.
template <class E>
concept ModelEnum = std::is_enum_v<E> && requires(E literal) {
  { qualifiedName(literal) } -> std::convertible_to<std::u16string_view>;
};

namespace internal {

QV_API bool isEnumType(meta::Type const& type);
QV_API bool isClassConformingTo(meta::Type const& type, meta::Class const& base);
QV_API bool isRegisteredFor(meta::Type const& type, std::type_info const& native);
QV_API meta::Type findType(std::u16string_view qualifiedName);

/// How a single `T` is boxed and hashed, unless its `ValueType` says otherwise.
template <class T>
struct Boxed {
  using Box = T;
  static T unbox(Box const& box) { return box; }
  static std::uint64_t hash(T const& value) { return services::hashers::RK0Hasher<T>()(value); }
};

template <class T, meta::PrimitiveType const& (*standard)(), bool takesEnumerations = false>
struct Standard : Boxed<T> {
  static meta::Type type() { return standard(); }
  static bool accepts(meta::Type const& given) {
    return given == standard() || (takesEnumerations && isEnumType(given));
  }
};

}  // namespace internal

/// The facts of one native type: `accepts` tests a meta type, and `type`, where there is one, names its own.
template <class T>
struct ValueType;

template <>
struct ValueType<std::u16string> : internal::Standard<std::u16string, &meta::StandardTypes::stringMeta> {};
template <>
struct ValueType<Uuid> : internal::Standard<Uuid, &meta::StandardTypes::uuidMeta> {};
template <>
struct ValueType<bool> : internal::Standard<bool, &meta::StandardTypes::booleanMeta> {};
template <>
struct ValueType<std::int64_t> : internal::Standard<std::int64_t, &meta::StandardTypes::integer64Meta, true> {};
template <>
struct ValueType<std::uint64_t> : internal::Standard<std::uint64_t, &meta::StandardTypes::uinteger64Meta, true> {};
/// The box holds the pointer only: the array is neither copied nor freed with the value.
template <>
struct ValueType<nvArray_tag*> : internal::Standard<nvArray_tag*, &meta::StandardTypes::nvArrayMeta> {};

template <>
struct ValueType<matrix::shared_const_nvarray_ptr> : internal::Boxed<matrix::shared_const_nvarray_ptr> {
  static bool accepts(meta::Type const& given) { return internal::isRegisteredFor(given, typeid(Box)); }
  static std::uint64_t hash(Box const&) { return 0; }
};

template <ModelEnum E>
struct ValueType<E> {
  /// The literal's number, sign-extended, so that it can also be read as an integer.
  using Box = std::uint64_t;
  static E unbox(Box box) { return static_cast<E>(static_cast<std::int32_t>(box)); }
  static std::uint64_t hash(E literal) { return static_cast<Box>(literal); }
  static meta::Type type() { return internal::findType(qualifiedName(E{})); }
  static bool accepts(meta::Type const& given) { return given && given == type(); }
};

template <ElementHandle X>
struct ValueType<X> {
  /// One box for all classes, so that an element can be read as any of its bases.
  using Box = ModelElement;
  static X unbox(Box const& box) { return element_cast<X>(box); }
  static std::uint64_t hash(X const& element) { return services::hashers::RK0Hasher<X>()(element); }
  static meta::Type type() { return X::metaClass(); }
  static bool accepts(meta::Type const& given) { return internal::isClassConformingTo(given, X::metaClass()); }
};

template <class T>
concept SingleValue = requires {
  typename ValueType<T>::Box;
};

}  // namespace rk::zero
