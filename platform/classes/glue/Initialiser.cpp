#include "platform/classes/glue/Initialiser.hpp"

#include "platform/classes/TypeCheck.hpp"
#include "platform/classes/glue/MetaMarshalerRegistry.hpp"
#include "platform/classes/glue/Property.hpp"
#include "platform/foundation/Text.hpp"
#include "platform/foundation/Uuid.hpp"
#include "platform/model/meta/Class.hpp"
#include "platform/model/meta/Property.hpp"

namespace rk::zero::vi::detail {
namespace {

/// The values that a field gives for a property: one or none for a single property, any number for a collection.
std::vector<Value> valuesFor(meta::Property const& property, yorb::HostValue const& field) {
  auto const type = property->getType();
  auto const refuse = [&](yorb::Name word) {
    yorb::reportWrongType(fl::i18n::to_string(property->getDottedName()), "its value", word, field.get());
  };
  bool const isSingle = property->getValueFlags() == ValueFlags::Single;

  if (!element_cast<meta::Class>(type)) {
    auto const& marshaler = MetaMarshalerRegistry::getInstance().getPropertyMarshaler(type);
    auto const* list = isSingle || !field ? nullptr : field->as<matrix::Cells>();
    for (auto const& each : list ? *list : matrix::Cells{field}) {
      if (!yorb::toSlot(marshaler.className(), each)) refuse(marshaler.className());
    }
    return isSingle ? std::vector{marshaler.hostToValue(field.get())} : marshaler.toValueVector(field.get());
  }

  auto const objects = yorb::toSlot(nameOf(type), field);
  if (!objects || (isSingle && hostArrayElementCount(*objects) > 1)) refuse(nameOf(type));
  std::vector<Value> values;
  for (auto const& element : Conversion<std::vector<ModelElement>>::fromHost(*objects)) {
    values.push_back(Value::create(element));
  }
  return values;
}

}  // namespace

std::optional<Uuid> extractUuid(nvArray_tag const& array) {
  auto const* text = array.as<std::u16string>();
  return text ? foundation::parseUuid(fl::i18n::to_string(*text)) : std::nullopt;
}

std::unique_ptr<ModelElement::Builder> createBuilderFromStructFirst(nvArray_tag const& array, Model const& model,
                                                                    meta::Class const& metaClass) {
  auto const* structure = array.as<matrix::Structure>();
  auto builder = structure && array.size() > 0 ? metaClass->instantiateBuilder(model) : nullptr;
  if (!builder) return nullptr;
  for (auto const& name : structure->fieldNames) {
    // Only what a script may set: a property that the class publishes read-only keeps what the class gives it.
    auto const property = findProperty(metaClass, name);
    if (!property || !property->isPublicAccessor() || !property->isPublicMutator() || property->isComposite()) {
      nvErrMsgId(component_VORLAX::catalog_class::key_UnknownField(metaClass->getQualifiedName(), name));
    }
    for (auto const& value : valuesFor(property, nvGetField(&array, 0, name))) builder->setOrAdd(property, value);
  }
  return builder;
}

std::unique_ptr<ModelElement::Builder> createBuilderFromStruct(nvArray_tag const& array, Model const& model,
                                                               meta::Class const& metaClass) {
  return array.size() == 1 ? createBuilderFromStructFirst(array, model, metaClass) : nullptr;
}

}  // namespace rk::zero::vi::detail
