#pragma once

#include "platform/model/AbstractOwnedCollection.hpp"
#include "platform/model/GenericInterfaces.hpp"

namespace rk::zero {

/// The root of the collections of plain values.
class QV_API AbstractPrimitiveCollection : public AbstractOwnedCollection {
 public:
  enum class Kind { Set, Sequence };

  virtual void clear() = 0;
  virtual std::size_t size() const = 0;
  virtual std::vector<Value> getAllValues() const = 0;
  /// These two raise "CannotCastIncompatibleTypes" for a value of another type.
  virtual void genericAdd(Value const& value) = 0;
  virtual void genericRemove(Value const& value) = 0;
  /// Null when the collection offers nothing more.
  virtual GenericPrimitiveInterface* getGenericInterface() const { return nullptr; }
  virtual Kind getKind() const = 0;

 protected:
  using AbstractOwnedCollection::AbstractOwnedCollection;
};

}  // namespace rk::zero
