#pragma once

#include "platform/foundation/Exception.hpp"
#include "platform/foundation/MessageId.hpp"

/// The errors of the class object system. The first argument of each is the member, class or package concerned.
namespace component_VORLAX::catalog_class {

template <foundation::FixedString Key, std::size_t Slots = 0>
using Message = resource_core::Message<"VORLAX:class", Key, Slots>;

using key_InvalidHandle = Message<"InvalidHandle">;
using key_NoConstructor = Message<"NoConstructor", 1>;
/// Then what stood in the object's place.
using key_NotOneObject = Message<"NotOneObject", 2>;
using key_ReadOnlyMember = Message<"ReadOnlyMember", 1>;
/// Then the field of the initialiser.
using key_UnknownField = Message<"UnknownField", 2>;
/// Then the name that was asked for.
using key_UnknownMember = Message<"UnknownMember", 2>;
/// Then how many it takes, and how many it was given.
using key_WrongArgumentCount = Message<"WrongArgumentCount", 3>;
/// Then the place of the value, what belongs there, and what was given.
using key_WrongType = Message<"WrongType", 4>;

}  // namespace component_VORLAX::catalog_class

/// Raises a host error.
template <std::derived_from<resource_core::BaseMsgID> Msg>
[[noreturn]] void nvErrMsgId(Msg const& message) {
  throw foundation::core::except::Exception<Msg>(message);
}

[[noreturn]] inline void reportInvalidHandle() { nvErrMsgId(component_VORLAX::catalog_class::key_InvalidHandle()); }
