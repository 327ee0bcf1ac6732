/*
 * Binds native objects to host objects, and translates between meta-types and published class
 * names. Announcing an element leads to the general form with the element as its own holder, and
 * withdrawing undoes it.
 */
#include "platform/classes/glue/ElementObjects.hpp"

#include "platform/classes/BindingRegistry.hpp"
#include "platform/foundation/Text.hpp"
#include "platform/model/Messages.hpp"
#include "platform/model/meta/Class.hpp"
#include "platform/model/meta/MetaRegistry.hpp"

namespace rk::zero::vi {

using yorb::factory::basic::BindingRegistry;

yorb::Name nameOf(meta::Type const& type) { return yorb::internName(type->getQualifiedName()); }

meta::Class metaClassOf(yorb::Name className) {
  auto const name = fl::i18n::to_ustring(className);
  auto found = element_cast<meta::Class>(meta::MetaRegistry::getInstance()->getType(name));
  if (!found) reportException(rk0::messages::NoSuchType(name));
  return found;
}

yorb::COSInterfacePtr announce(Element const& element) {
  auto* const impl = element.get();
  return impl ? announce(impl, nameOf(impl->getMetaClass()), *impl) : nullptr;
}

yorb::COSInterfacePtr announce(void* native, yorb::Name className, ElementImpl& holder) {
  bool isNew = false;
  auto object = BindingRegistry::announce(native, className, isNew);
  // Only a new binding takes references. Announcing the same object twice must not add a second
  // one, since withdraw gives back just one.
  if (isNew) {
    holder.addRef();
    object->keep(holder.getModel());
  }
  return object;
}

void withdraw(void* native, ElementImpl& holder) noexcept {
  // The reference is dropped only if a binding was really removed.
  if (BindingRegistry::remove(native)) holder.removeRef();
}

}  // namespace rk::zero::vi
