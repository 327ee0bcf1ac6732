#include "platform/classes/glue/MetaMarshalerRegistry.hpp"

#include "platform/classes/TypeCheck.hpp"
#include "platform/classes/glue/Conversion.hpp"
#include "platform/model/Messages.hpp"
#include "platform/model/meta/Type.hpp"

namespace rk::zero::vi {
namespace {

/// Converts a standard type as an argument or a result of that type is converted.
template <class T>
class StandardMarshaler final : public ValueMarshaler {
 public:
  StandardMarshaler() : ValueMarshaler(ValueType<T>::type()) {}

  matrix::unique_nvarray_ptr valueToHost(Value const& value) const override {
    auto const array = yorb::fromSlot(className(), Conversion<T>::toHost(value.getValue<T>()));
    return matrix::from_vorlax(nvCreateDeepCopy(array.get()));
  }

  Value hostToValue(nvArray_tag const* array) const override {
    auto const slot = yorb::toSlot(className(), matrix::share_or_copy(array));
    if (!slot) reportIncompatible();
    return Value::create<T>(Conversion<T>::fromHost(*slot));
  }

  yorb::Name className() const override { return Conversion<T>::word(); }
};

void refuseObjects(nvArray_tag const* array) {
  if (!array) return;
  if (auto const* objects = array->as<matrix::Objects>()) {
    reportException(
        rk0::messages::CannotCastIncompatibleTypes(objects->className),
        "Only data can be stored, but the value is or holds an object of class '" + objects->className + "'.");
  }
  auto const* structure = array->as<matrix::Structure>();
  if (auto const* inner = structure ? &structure->values : array->as<matrix::Cells>()) {
    for (auto const& each : *inner) refuseObjects(each.get());
  }
}

class ArrayMarshaler final : public ValueMarshaler {
 public:
  ArrayMarshaler() : ValueMarshaler(ValueType<nvArray_tag*>::type()) {}

  matrix::unique_nvarray_ptr valueToHost(Value const& value) const override {
    return matrix::from_vorlax(nvCreateDeepCopy(value.getValue<nvArray_tag*>()));
  }

  Value hostToValue(nvArray_tag const* array) const override {
    refuseObjects(array);
    auto copy = matrix::from_vorlax(nvCreateDeepCopy(array));
    auto value = Value::create(copy.get());
    matrix::to_vorlax(std::move(copy));
    return value;
  }

  yorb::Name className() const override { return yorb::words::any; }
};

}  // namespace

MetaMarshalerRegistry& MetaMarshalerRegistry::getInstance() {
  static auto* const instance = new MetaMarshalerRegistry;
  return *instance;
}

MetaMarshalerRegistry::MetaMarshalerRegistry() {
  registerTypeMarshaler(std::make_unique<StandardMarshaler<bool>>());
  registerTypeMarshaler(std::make_unique<StandardMarshaler<std::int64_t>>());
  registerTypeMarshaler(std::make_unique<StandardMarshaler<std::uint64_t>>());
  registerTypeMarshaler(std::make_unique<StandardMarshaler<std::u16string>>());
  registerTypeMarshaler(std::make_unique<StandardMarshaler<Uuid>>());
  registerTypeMarshaler(std::make_unique<ArrayMarshaler>());
}

ValueMarshaler const& MetaMarshalerRegistry::getPropertyMarshaler(meta::Type const& type) const {
  auto const found = marshalers_.find(type.get());
  if (found == marshalers_.end()) {
    reportException(rk0::messages::CannotCastIncompatibleTypes(type->getQualifiedName()),
                    "A script can neither give nor read a value of type '" + std::string(nameOf(type)) + "'.");
  }
  return *found->second;
}

void MetaMarshalerRegistry::registerTypeMarshaler(std::unique_ptr<ValueMarshaler> marshaler) {
  auto const* type = marshaler->getType().get();
  marshalers_[type] = std::move(marshaler);
}

void MetaMarshalerRegistry::unregisterTypeMarshaler(meta::Type const& type) noexcept { marshalers_.erase(type.get()); }

}  // namespace rk::zero::vi
