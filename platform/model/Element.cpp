/*
 * Holds the out-of-line parts of the element base: the raising of "InvalidValue", a callback that
 * starts as null, and fresh random identifiers.
 */
#include "platform/model/Element.hpp"

#include "platform/foundation/Uuid.hpp"
#include "platform/model/Messages.hpp"

namespace rk::zero {

void reportInvalidValue() { reportException(rk0::messages::InvalidValue()); }

void (*ElementImpl::m_callback)(ElementImpl&, AbstractOwnedCollection&) = nullptr;

Uuid ElementImpl::generateNewUuid() { return foundation::randomUuid(); }

ElementImpl::~ElementImpl() = default;

}  // namespace rk::zero
