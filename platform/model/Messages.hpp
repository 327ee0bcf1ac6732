#pragma once

#include "platform/foundation/Exception.hpp"
#include "platform/foundation/MessageId.hpp"

/// The errors of the model framework.
namespace rk0::messages {

template <foundation::FixedString Key, std::size_t Slots = 0>
using Message = resource_core::Message<"rk0:messages", Key, Slots>;

/// The offered class, then the class that the collection holds.
using CannotAddIncompatibleTypes = Message<"CannotAddIncompatibleTypes", 2>;
using CannotAddNonExistentObject = Message<"CannotAddNonExistentObject">;
using CannotAddSecondObject = Message<"CannotAddSecondObject">;
/// The type that did not fit.
using CannotCastIncompatibleTypes = Message<"CannotCastIncompatibleTypes", 1>;
using CannotCreateCrossModelAssociation = Message<"CannotCreateCrossModelAssociation">;
using CannotCreateWithoutModel = Message<"CannotCreateWithoutModel">;
using CannotModifyProxy = Message<"CannotModifyProxy">;
/// The property's dotted name.
using CannotSetReadOnlyProperty = Message<"CannotSetReadOnlyProperty", 1>;
using InvalidValue = Message<"InvalidValue">;
/// The missing type.
using NoSuchType = Message<"NoSuchType", 1>;
using UniquenessConstraint = Message<"UniquenessConstraint">;

}  // namespace rk0::messages

namespace rk::zero {

template <std::derived_from<resource_core::BaseMsgID> Msg>
[[noreturn]] void reportException(Msg const& message) {
  throw foundation::core::except::Exception<Msg>(message);
}

/// For a caller that can tell what is wrong more exactly than the message does.
template <std::derived_from<resource_core::BaseMsgID> Msg>
[[noreturn]] void reportException(Msg const& message, std::string text) {
  throw foundation::core::except::Exception<Msg>(message, std::move(text));
}

}  // namespace rk::zero
