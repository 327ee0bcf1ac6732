#include "platform/classes/glue/Property.hpp"

#include "platform/foundation/Text.hpp"
#include "platform/model/meta/Class.hpp"
#include "platform/model/meta/Property.hpp"

namespace rk::zero::vi {

meta::Property findProperty(meta::Class const& metaClass, std::string_view name) {
  if (!metaClass) return {};
  for (auto const& property : metaClass->getProperties()) {
    if (fl::i18n::to_string(property->getName()) == name) return property;
  }
  return findProperty(metaClass->getSuperclass(), name);
}

yorb::PropertyAttributes detail::propertyAttributes(yorb::Name owner, yorb::Name name) {
  auto const property = findProperty(metaClassOf(owner), name);
  return property && property->isYorbHidden() ? yorb::HiddenProperty : yorb::VisibleProperty;
}

}  // namespace rk::zero::vi
