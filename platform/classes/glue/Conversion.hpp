#pragma once

// One conversion for each native type that a published member takes or gives:
//
//     word()           its type word
//     fromHost(slot)   an argument; the slot fits the type word
//     toHost(value)    a result

#include <concepts>
#include <string>
#include <vector>

#include "platform/classes/glue/CollectionObject.hpp"
#include "platform/classes/glue/ElementObjects.hpp"
#include "platform/model/AbstractPrimitiveCollection.hpp"
#include "platform/model/ModelImpl.hpp"
#include "platform/model/ReferenceCollection.hpp"

namespace rk::zero::vi {

using yorb::Slot;

inline Slot slotOf(matrix::unique_nvarray_ptr array) { return {.array = matrix::share(std::move(array))}; }

inline std::uint64_t hostArrayElementCount(Slot const& slot) { return slot.array->size(); }

template <class T>
struct Conversion;

/// The conversion of a parameter or result as it is declared.
template <class Declared>
using ConversionOf = Conversion<std::remove_cvref_t<Declared>>;

template <yorb::Name const& Word>
struct TypeWord {
  static yorb::Name word() { return Word; }
};

template <class Scalar, yorb::Name const& Word>
struct WordConversion : TypeWord<Word> {
  static Scalar fromHost(Slot const& slot) { return static_cast<Scalar>(slot.word); }
  static Slot toHost(Scalar value) { return {.word = static_cast<std::uint64_t>(value)}; }
};

template <>
struct Conversion<void> : TypeWord<yorb::words::none> {};
template <>
struct Conversion<bool> : WordConversion<bool, yorb::words::logical> {};
template <>
struct Conversion<std::int32_t> : WordConversion<std::int32_t, yorb::words::int32> {};
template <>
struct Conversion<std::int64_t> : WordConversion<std::int64_t, yorb::words::int64> {};
template <>
struct Conversion<std::uint64_t> : WordConversion<std::uint64_t, yorb::words::uint64> {};

template <>
struct Conversion<std::u16string> : TypeWord<yorb::words::text> {
  static std::u16string const& fromHost(Slot const& slot) { return matrix::get_ustring(slot.array.get()); }
  static Slot toHost(std::u16string_view text) { return slotOf(matrix::create(text)); }
};

template <>
struct QV_API Conversion<std::vector<std::u16string>> : TypeWord<yorb::words::texts> {
  static std::vector<std::u16string> fromHost(Slot const& slot);
  static Slot toHost(std::vector<std::u16string> const& texts);
};

template <>
struct QV_API Conversion<Uuid> : TypeWord<yorb::words::characters> {
  /// Raises "InvalidValue", naming the text, unless it is exactly the 36-character form, in either case.
  static Uuid fromHost(Slot const& slot);
  static Slot toHost(Uuid const& uuid);
};

/// A host value that the operation only looks at.
template <>
struct QV_API Conversion<nvArray_tag const*> : TypeWord<yorb::words::any> {
  struct Held {
    operator nvArray_tag const*() const { return array.get(); }
    matrix::shared_const_nvarray_ptr array;
  };

  /// Raises what the marshaler of the type "NvArray" raises.
  static Held fromHost(Slot const& slot);
};

/// A host value that the operation hands over. None becomes an empty cell array.
template <>
struct Conversion<matrix::unique_nvarray_ptr> : TypeWord<yorb::words::any> {
  static Slot toHost(matrix::unique_nvarray_ptr array) {
    return slotOf(array ? std::move(array) : matrix::create(0, 0, matrix::Cells()));
  }
};

/// Raises "CannotCreateWithoutModel" unless the first object is a live model.
QV_API Model unmarshalModel(Slot const& slot);

/// Raises "InvalidValue" unless there is a live element of the named class at `index`.
QV_API ElementImpl& unmarshalElement(Slot const& slot, std::size_t index, yorb::Name className);

/// A model or an element. Objects after the first are ignored.
template <AnyHandle X>
struct Conversion<X> {
  static yorb::Name word() { return nameOf<X>(); }

  static X fromHost(Slot const& slot, [[maybe_unused]] std::size_t index = 0) {
    if constexpr (std::is_same_v<X, Model>) {
      return unmarshalModel(slot);
    } else {
      return X::of(static_cast<typename X::Impl*>(&unmarshalElement(slot, index, word())));
    }
  }

  static Slot toHost(X const& handle) { return slotOf(omCreateYORBScalar(word(), announce(handle))); }
};

template <ElementHandle X>
struct Conversion<std::vector<X>> {
  static yorb::Name word() { return nameOf<X>(); }

  static std::vector<X> fromHost(Slot const& slot) {
    std::vector<X> handles;
    for (std::size_t i = 0; i < hostArrayElementCount(slot); ++i) handles.push_back(Conversion<X>::fromHost(slot, i));
    return handles;
  }

  static Slot toHost(std::vector<X> const& handles) {
    std::vector<yorb::COSInterfacePtr> objects;
    objects.reserve(handles.size());
    for (auto const& handle : handles) {
      if (auto object = announce(handle)) objects.push_back(std::move(object));
    }
    return slotOf(omCreateYORBMatrix(word(), objects));
  }
};

/// The first literal of an array of the named enumeration. Anything else reads as 0.
QV_API std::int32_t readEnumValue(nvArray_tag const* array, yorb::Name className);

template <ModelEnum E>
struct Conversion<E> {
  static yorb::Name word() {
    static auto const name = yorb::internName(std::u16string_view(qualifiedName(E{})));
    return name;
  }

  static E fromHost(Slot const& slot) { return static_cast<E>(readEnumValue(slot.array.get(), word())); }

  static Slot toHost(E literal) {
    auto const value = static_cast<std::int32_t>(literal);
    return slotOf(omCreateBuiltinBasedArrayFromUnderlyingArray(word(), {&value, 1}));
  }
};

/// The type word says only whether a collection is one of elements; the class of its object tells its kind.
template <std::derived_from<AbstractOwnedCollection> Collection>
struct Conversion<Collection> {
  static yorb::Name word() { return std::derived_from<Collection, ReferenceCollection> ? setClass : primitiveSetClass; }
  static Slot toHost(Collection const& collection) { return slotOf(omCreateYORBScalar(word(), announce(collection))); }
};

/// Whether an empty array may stand for an element argument. A destroyed element never may.
enum EmptyHandles : bool { RefusesEmpty, TakesEmpty };

/// The value for a parameter as it is declared.
template <class Parameter, EmptyHandles Empty>
decltype(auto) argument(Slot const& slot) {
  using T = std::remove_cvref_t<Parameter>;
  if constexpr (Empty == TakesEmpty && ElementHandle<T>) {
    return hostArrayElementCount(slot) == 0 ? T() : Conversion<T>::fromHost(slot);
  } else {
    return Conversion<T>::fromHost(slot);
  }
}

}  // namespace rk::zero::vi
