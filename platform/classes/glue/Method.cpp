#include "platform/classes/glue/Method.hpp"

#include "platform/classes/glue/Construction.hpp"
#include "platform/model/meta/Property.hpp"

namespace rk::zero::vi {

std::uint32_t detail::propertyAttributes(yorb::Name owner, yorb::Name name) {
  auto const property = findProperty(metaClassOf(owner), name);
  return property && property->isYorbHidden() ? Hidden : Visible;
}

}  // namespace rk::zero::vi
