/*
 * Turns the two text conversions of a subclass into the full serializer interface for one native
 * type, covering single, optional, default and combined values.
 */
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/model/meta/PropertySerializer.hpp"

namespace rk::zero::meta {

/// A serializer for the native type `T`, built on the two conversions that a subclass supplies. A value or a type that
/// does not fit `T` raises "CannotCastIncompatibleTypes".
template <SingleValue T>
class DefaultPropertySerializer : public PropertySerializer {
 public:
  explicit DefaultPropertySerializer(Type type) : type_(std::move(type)) {}

  std::u16string serializeValue(Value const& value) const override { return valueToText(value.getValue<T>()); }
  Value parseValue(std::u16string const& text, Type const& type) const override {
    return Value::create(type, textToValue(text));
  }
  // An empty text gets no special treatment: it goes to textToValue() like any other and does not
  // mean "no value".
  Value parseOptionalValue(std::u16string const& text, Type const& type) const override {
    return parseValue(text, type);
  }
  Value createEmptyOptionalValue(Type const& type) const override { return Value(ValueMeta(type, Value::Kind::None)); }
  // For an enumeration, T{} is the number 0, so CacheStatus defaults to Missing.
  Value createDefaultValue(Type const& type) const override { return Value::create(type, T{}); }
  Value combineAsUnmanagedSequenceValue(Type const& type, std::vector<Value> const& values) const override {
    return combine<std::vector<T>>(type, values);
  }
  Value combineAsUnmanagedSetValue(Type const& type, std::vector<Value> const& values) const override {
    return combine<std::set<T>>(type, values);
  }

  virtual std::u16string valueToText(T const& value) const = 0;
  virtual T textToValue(std::u16string const& text) const = 0;

 protected:
  Type const& getType() const { return type_; }

 private:
  template <ListValue List>
  static Value combine(Type const& type, std::vector<Value> const& values) {
    List list;
    // Inserting at the end suits both list types, since a set takes the position only as a hint.
    // The values 3, 1, 3 stay as they are in a vector and become 1, 3 in a set.
    for (auto const& value : values) list.insert(list.end(), value.getValue<T>());
    return Value::create(type, list);
  }

  Type type_;
};

}  // namespace rk::zero::meta
