/*
 * Creates model elements for host calls. The constructor takes its model from the first argument,
 * a createInto method from the object it is called on; both then share one function that sorts the
 * optional arguments, prepares a builder and creates the element. A createInto method finally puts
 * the new child into its parent.
 */
#include "platform/classes/glue/Construction.hpp"

#include "platform/classes/ValueDescription.hpp"
#include "platform/classes/glue/Initialiser.hpp"
#include "platform/model/Messages.hpp"
#include "platform/model/meta/Class.hpp"

namespace rk::zero::vi {
namespace {

using yorb::words::any;

constexpr std::size_t optionalArguments = 2;

/// Creates an element from the optional arguments of a constructor or a createInto method.
ModelElement create(meta::Class const& metaClass, Model const& model, std::span<Slot const> options,
                    decltype(detail::createBuilderFromStruct) readInitialiser) {
  std::unique_ptr<ModelElement::Builder> builder;
  std::optional<Uuid> uuid;
  for (auto const& option : options) {
    // Each argument is tried as an initialiser, then as an identifier, while that place is still
    // free. A second identifier therefore finds its place taken and ends in the error below, as
    // does a value that neither reader accepts.
    if (!builder && (builder = readInitialiser(*option.array, model, metaClass))) continue;
    if (!uuid && (uuid = detail::extractUuid(*option.array))) continue;
    reportException(rk0::messages::InvalidValue(),
                    "It takes at most one structure of property values and one identifier of 36 characters, and has "
                    "no use for " +
                        yorb::describeValue(option.array.get()) + ".");
  }
  // Without an initialiser the meta-class supplies the builder; if it gives none, the call ends in
  // an error.
  if (!builder) builder = metaClass->instantiateBuilder(model);
  if (!builder) reportInvalidValue();
  return builder->create(uuid.value_or(Uuid{}));
}

ModelElement invokeConstructor(meta::Class const& metaClass, std::span<Slot const> inputs) {
  return create(metaClass, unmarshalModel(inputs[0]), inputs.subspan(1), detail::createBuilderFromStruct);
}

int deliver(ModelElement const& element, Slot* output) {
  // The output may be null when no result is wanted; the element has been created all the same.
  if (output) *output = Conversion<ModelElement>::toHost(element);
  return 1;
}

}  // namespace

// One to three inputs fit. The last two are declared as "any" so that they can come in either
// order; create sorts them out.
Construct::Construct(yorb::Name owner)
    : COSMethodInfo(owner, yorb::ownName(owner), yorb::Visible,
                    {owner, {nameOf<Model>(), any, any}, optionalArguments, "model opt_init opt_uuid"}) {}

int Construct::callMethod(Slot* output, std::span<Slot const> inputs) const {
  return deliver(invokeConstructor(metaClassOf(getOwner()), inputs), output);
}

namespace detail {

CreateIntoMethod::CreateIntoMethod(yorb::Name owner, yorb::Name name, yorb::Name childClass)
    : COSMethodInfo(owner, name, yorb::Visible,
                    {childClass, {owner, any, yorb::words::characters}, optionalArguments}) {}

// The result is dropped, as only the check matters here.
void CreateIntoMethod::checkSelf(Slot const& object) const { unwrapLiveSelf<ModelElement::Impl>(object, getOwner()); }

int CreateIntoMethod::callMethod(Slot* output, std::span<Slot const> inputs) const {
  return deliver(invokeCreateInto(inputs), output);
}

ModelElement CreateIntoMethod::invokeCreateInto(std::span<Slot const> inputs) const {
  auto const model = unwrapLiveSelf<ModelElement::Impl>(inputs[0], getOwner()).getModel();
  // The signature's result type is the child class given to the constructor, so it also names the
  // class to create. A bad option raises here, before the parent is changed.
  auto child = create(metaClassOf(getMethodSignature().result), model, inputs.subspan(1), createBuilderFromStructFirst);
  put(inputs[0], child);
  return child;
}

}  // namespace detail
}  // namespace rk::zero::vi
