#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/model/Value.hpp"

namespace rk::zero::meta {

/// Turns the values of one type into text and back.
class QV_API PropertySerializer {
 public:
  virtual ~PropertySerializer();

  virtual std::optional<std::u16string> serializeOptionalValue(Value const&) const { return std::nullopt; }
  virtual Value toOptionalValue(Value const& value) const { return value; }
  virtual std::u16string serializeValue(Value const& value) const = 0;
  virtual Value parseValue(std::u16string const& text, Type const& type) const = 0;
  virtual Value parseOptionalValue(std::u16string const& text, Type const& type) const = 0;
  virtual Value createEmptyOptionalValue(Type const& type) const = 0;
  virtual Value createDefaultValue(Type const& type) const = 0;
  virtual void releaseValue(Value&&, Type const&) const {}
  virtual Value combineAsUnmanagedSequenceValue(Type const& type, std::vector<Value> const& values) const = 0;
  virtual Value combineAsUnmanagedSetValue(Type const& type, std::vector<Value> const& values) const = 0;
};

/// The serializers of all types, by format key. A serializer lives as long as its type.
class QV_API PropertySerializerRegistry {
 public:
  static PropertySerializerRegistry* getInstance();

  void registerPropertySerializer(Type const& type, std::unique_ptr<PropertySerializer> serializer,
                                  std::string const& format);
  /// Null when there is none.
  PropertySerializer const* getPropertySerializer(Type const& type, std::string const& format) const;
};

}  // namespace rk::zero::meta
