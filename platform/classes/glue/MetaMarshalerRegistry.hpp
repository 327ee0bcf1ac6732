#pragma once

#include <memory>
#include <unordered_map>

#include "platform/classes/glue/ValueMarshaler.hpp"

namespace rk::zero::vi {

/// The marshalers of all types. It knows the standard types from the start, and is never destroyed.
///
/// The marshaler of "NvArray" gives a value with a copy of the array, which the receiver must destroy. It refuses an
/// array with objects in it: they are not data, and would keep their models alive from inside a workspace.
class QV_API MetaMarshalerRegistry {
 public:
  static MetaMarshalerRegistry& getInstance();

  /// Raises "CannotCastIncompatibleTypes" when the type has none.
  ValueMarshaler const& getPropertyMarshaler(meta::Type const& type) const;

  /// Replaces an earlier one for the marshaler's type.
  void registerTypeMarshaler(std::unique_ptr<ValueMarshaler> marshaler);
  void unregisterTypeMarshaler(meta::Type const& type) noexcept;

 private:
  MetaMarshalerRegistry();

  /// Each marshaler holds its own key.
  std::unordered_map<ElementImpl const*, std::unique_ptr<ValueMarshaler>> marshalers_;
};

}  // namespace rk::zero::vi
