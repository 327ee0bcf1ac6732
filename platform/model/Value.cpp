#include "platform/model/Value.hpp"

#include "platform/model/Messages.hpp"
#include "platform/model/meta/Class.hpp"
#include "platform/model/meta/Enum.hpp"
#include "platform/model/meta/MetaRegistry.hpp"
#include "platform/model/meta/Property.hpp"

namespace rk::zero {

namespace internal {

bool isEnumType(meta::Type const& type) { return static_cast<bool>(element_cast<meta::Enum>(type)); }

bool isClassConformingTo(meta::Type const& type, meta::Class const& base) { return type && type->conformsTo(base); }

bool isRegisteredFor(meta::Type const& type, std::type_info const& native) {
  return meta::MetaRegistry::getInstance()->isCorrectTypeForTypeId(element_cast<meta::PrimitiveType>(type), native);
}

meta::Type findType(std::u16string_view qualifiedName) {
  return meta::MetaRegistry::getInstance()->getType(qualifiedName);
}

}  // namespace internal

ValueMeta::ValueMeta(meta::Property const& property)
    : type(property->getType()), property(property), kind(property->isOrdered() ? Kind::Sequence : Kind::Set) {}

Value::Value(Value const& other)
    : meta_(other.meta_),
      data_(other.functions_ ? other.functions_->cloner(other.data_) : other.data_),
      functions_(other.functions_) {}

Value::Value(Value&& other) noexcept
    : meta_(std::move(other.meta_)),
      data_(std::exchange(other.data_, nullptr)),
      functions_(std::exchange(other.functions_, nullptr)) {}

Value& Value::operator=(Value other) noexcept {
  std::swap(meta_, other.meta_);
  std::swap(data_, other.data_);
  std::swap(functions_, other.functions_);
  return *this;
}

Value::~Value() {
  if (functions_) functions_->deleter(data_);
}

std::vector<Value> Value::getEntries() const {
  return functions_ && functions_->extractor ? functions_->extractor(*this) : std::vector<Value>();
}

bool Value::operator==(Value const& other) const {
  if (meta_.type != other.meta_.type || meta_.kind != other.meta_.kind) return false;
  if (!functions_ || !other.functions_) return data_ == other.data_;
  return functions_->box == other.functions_->box && functions_->comparator(data_, other.data_);
}

std::uint64_t Value::hash() const { return functions_ ? functions_->hasher(data_) : 0; }

meta::Type Value::typeOf(meta::Property const& property) { return property->getType(); }

bool Value::hasKind(Kind wanted) const {
  if (wanted == Kind::None) return meta_.kind <= Kind::Single;
  return meta_.kind == wanted && (wanted == Kind::Single || !meta_.managed);
}

void Value::reportIncompatible() const {
  auto const name = meta_.type.get() ? meta_.type->getQualifiedName() : std::u16string();
  reportException(rk0::messages::CannotCastIncompatibleTypes(name));
}

}  // namespace rk::zero
