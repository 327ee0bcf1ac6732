#pragma once

// How reflection reaches a collection whose native type it does not know.

#include <cstdint>
#include <vector>

#include "platform/model/Value.hpp"

namespace rk::zero {

/// Any collection of elements. An empty handle or a destroyed element is ignored. An element of another class makes a
/// change raise "CannotAddIncompatibleTypes", and a question answer no.
class QV_API GenericCollectionInterface {
 public:
  virtual ~GenericCollectionInterface() = default;

  virtual std::size_t genericSize() const = 0;
  virtual void genericAdd(ModelElement const& element) = 0;
  virtual void genericEnsureAt(ModelElement const& element, std::size_t /*index*/) { genericAdd(element); }
  virtual void genericRemove(ModelElement const& element) = 0;
  virtual void genericClear() = 0;
  virtual void genericBasicClear() = 0;
  virtual bool genericContains(ModelElement const& element) const = 0;
  virtual bool isSequenceInterface() const { return false; }
  virtual bool isMapInterface() const { return false; }
  virtual bool isMultimapInterface() const { return false; }
};

class QV_API GenericSequenceInterface : public GenericCollectionInterface {
 public:
  bool isSequenceInterface() const override { return true; }

  virtual ModelElement genericAt(std::size_t index) const = 0;
  virtual void genericInsert(ModelElement const& element, std::size_t index) = 0;
  virtual void genericReplace(ModelElement const& element, std::size_t index) = 0;
  virtual void genericRemoveAt(std::size_t index) = 0;
  /// -1 when absent.
  virtual std::int32_t genericIndexOf(ModelElement const& element) const = 0;
};

class QV_API GenericMapInterface : public GenericCollectionInterface {
 public:
  bool isMapInterface() const override { return true; }

  /// Empty when no element has the key.
  virtual ModelElement genericGet(Value const& key) const = 0;
  /// The type of the keys.
  virtual meta::Type getQualifierType() const = 0;
  virtual std::vector<Value> genericKeys() const = 0;
};

/// What a collection of values offers beyond its own virtual operations.
class QV_API GenericPrimitiveInterface {
 public:
  virtual ~GenericPrimitiveInterface() = default;
};

class QV_API GenericPrimitiveSequenceInterface : public GenericPrimitiveInterface {
 public:
  virtual Value genericAt(std::size_t index) const = 0;
  virtual void genericInsert(Value const& value, std::size_t index) = 0;
  virtual void genericReplace(Value const& value, std::size_t index) = 0;
  virtual void genericRemoveAt(std::size_t index) = 0;
  /// -1 when absent.
  virtual std::int32_t genericIndexOf(Value const& value) const = 0;
};

}  // namespace rk::zero
