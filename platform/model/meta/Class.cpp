#include "platform/model/meta/Class.hpp"

#include "platform/model/Builder.hpp"
#include "platform/model/meta/Operation.hpp"
#include "platform/model/meta/Property.hpp"

namespace rk::zero::meta {

std::vector<Property> StructuredType::Impl::getProperties() const { return getContents<Property>(); }

std::vector<Operation> StructuredType::Impl::getOperations() const { return getContents<Operation>(); }

bool Class::Impl::conformsTo(Type const& other) const {
  return other.get() == this || (superclass_ && superclass_->conformsTo(other));
}

std::unique_ptr<ModelElement::Builder> Class::Impl::instantiateBuilder(Model const& model) const {
  auto const factory = getRegistration().builderFactory;
  return factory ? factory(model) : nullptr;
}

}  // namespace rk::zero::meta
