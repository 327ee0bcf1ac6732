#pragma once

// The library's metamodel as the registry has it, whatever the tables and the members say.

#include <string>
#include <vector>

#include "metamodel/MetaPackageQv_data_source_cache.hpp"
#include "platform/foundation/Text.hpp"
#include "platform/model/Builder.hpp"
#include "platform/model/meta/Enum.hpp"
#include "platform/model/meta/MetaRegistry.hpp"
#include "platform/model/meta/Operation.hpp"
#include "platform/model/meta/Package.hpp"
#include "platform/model/meta/Property.hpp"

namespace tests {

using namespace rk::zero;
using qv::data::Meta;
using Tag = ModelElement::Impl::ReflectionPrivateTag;

inline Meta& members() { return *Meta::getInstance(); }
inline meta::MetaRegistry& registry() { return *meta::MetaRegistry::getInstance(); }
inline std::u16string rootUri() { return Meta::schemaUri(u"/rk0/qv_data_source_cache/K7741q"); }

inline meta::Package registeredRoot() {
  members();
  return registry().getRootPackages().at(rootUri());
}

/// The meta elements of kind `X` in and under `owner`.
template <ElementHandle X>
std::vector<X> all(ModelElement const& owner = registeredRoot()) {
  std::vector<X> found;
  if (auto const self = element_cast<X>(owner)) found.push_back(self);
  for (auto const& child : owner->getContents()) {
    for (auto const& element : all<X>(child)) found.push_back(element);
  }
  return found;
}

inline std::string nameOf(meta::NamedElement const& element) { return fl::i18n::to_string(element->getDottedName()); }

/// A new element of the class, made by its builder factory; of a subclass when it is abstract.
inline ModelElement instanceOf(meta::Type const& type, Model const& model) {
  if (auto const builder = element_cast<meta::Class>(type)->instantiateBuilder(model)) return builder->create();
  for (auto const& subclass : all<meta::Class>()) {
    if (subclass->getSuperclass() == type) return instanceOf(subclass, model);
  }
  return {};
}

}  // namespace tests
