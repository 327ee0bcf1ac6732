#include "platform/classes/glue/Construction.hpp"

#include "platform/classes/TypeCheck.hpp"
#include "platform/classes/glue/MetaMarshalerRegistry.hpp"
#include "platform/foundation/Text.hpp"
#include "platform/foundation/Uuid.hpp"
#include "platform/model/Builder.hpp"
#include "platform/model/meta/Property.hpp"

namespace rk::zero::vi {
namespace {

using yorb::words::any;

constexpr std::size_t optionalArguments = 2;

/// The values that a field gives for a property: one or none for a single property, any number for a collection.
std::vector<Value> valuesFor(meta::Property const& property, yorb::HostValue const& field) {
  auto const type = property->getType();
  auto const refuse = [&](yorb::Name word) {
    yorb::reportWrongType(fl::i18n::to_string(property->getDottedName()), "its value", word, field.get());
  };
  bool const isSingle = property->getValueFlags() == ValueFlags::Single;

  if (!element_cast<meta::Class>(type)) {
    auto const& marshaler = MetaMarshalerRegistry::getInstance().getPropertyMarshaler(type);
    if (!isSingle) return marshaler.toValueVector(field.get());
    if (!yorb::toSlot(marshaler.className(), field)) refuse(marshaler.className());
    return {marshaler.hostToValue(field.get())};
  }

  auto const objects = yorb::toSlot(nameOf(type), field);
  if (!objects || (isSingle && objects->array->size() > 1)) refuse(nameOf(type));
  std::vector<Value> values;
  for (auto const& element : Conversion<std::vector<ModelElement>>::fromHost(*objects)) {
    values.push_back(Value::create(element));
  }
  return values;
}

/// Creates an element from the optional arguments of a constructor or a createInto method.
ModelElement create(meta::Class const& metaClass, Model const& model, std::span<Slot const> options) {
  std::unique_ptr<ModelElement::Builder> builder;
  std::optional<Uuid> uuid;
  for (auto const& option : options) {
    if (!builder && option.array->classId() == nvClassID::Structure && option.array->size() == 1) {
      builder = detail::createBuilderFromStruct(*option.array, model, metaClass);
    } else {
      if (uuid) reportInvalidValue();
      uuid = detail::extractUuid(option.array.get());
      if (!uuid) reportInvalidValue();
    }
  }
  if (!builder) builder = metaClass->instantiateBuilder(model);
  if (!builder) reportInvalidValue();
  return builder->create(uuid.value_or(Uuid{}));
}

int deliver(ModelElement const& element, Slot* output) {
  if (output) *output = Conversion<ModelElement>::toHost(element);
  return 1;
}

}  // namespace

meta::Property findProperty(meta::Class const& metaClass, std::string_view name) {
  if (!metaClass) return {};
  for (auto const& property : metaClass->getProperties()) {
    if (fl::i18n::to_string(property->getName()) == name) return property;
  }
  return findProperty(metaClass->getSuperclass(), name);
}

namespace detail {

std::optional<Uuid> extractUuid(nvArray_tag const* array) {
  auto const* text = array ? array->as<std::u16string>() : nullptr;
  return text ? foundation::parseUuid(fl::i18n::to_string(*text)) : std::nullopt;
}

std::unique_ptr<ModelElement::Builder> createBuilderFromStruct(nvArray_tag const& structure, Model const& model,
                                                               meta::Class const& metaClass) {
  auto builder = metaClass->instantiateBuilder(model);
  if (!builder) reportInvalidValue();
  for (auto const& name : std::get<matrix::Structure>(structure.content()).fieldNames) {
    auto const property = findProperty(metaClass, name);
    if (!property || !property->isPublicAccessor() || property->isComposite()) {
      nvErrMsgId(component_VORLAX::catalog_class::key_UnknownField(metaClass->getQualifiedName(), name));
    }
    for (auto const& value : valuesFor(property, nvGetField(&structure, 0, name))) builder->setOrAdd(property, value);
  }
  return builder;
}

CreateIntoMethod::CreateIntoMethod(yorb::Name owner, yorb::Name name, yorb::Name childClass)
    : COSMethodInfo(owner, name, Visible, {childClass, {owner, any, yorb::words::characters}, optionalArguments}) {}

int CreateIntoMethod::callMethod(Slot* output, std::span<Slot const> inputs) const {
  auto const model = unwrapLiveSelf<ModelElement::Impl>(inputs[0], getOwner()).getModel();
  auto const child = create(metaClassOf(getMethodSignature().result), model, inputs.subspan(1));
  put(inputs[0], child);
  return deliver(child, output);
}

}  // namespace detail

Construct::Construct(yorb::Name owner)
    : COSMethodInfo(owner, yorb::ownName(owner), Visible, {owner, {nameOf<Model>(), any, any}, optionalArguments}) {}

int Construct::callMethod(Slot* output, std::span<Slot const> inputs) const {
  auto const model = Conversion<Model>::fromHost(inputs[0]);
  return deliver(create(metaClassOf(getOwner()), model, inputs.subspan(1)), output);
}

}  // namespace rk::zero::vi
