#pragma once

#include "platform/classes/Package.hpp"
#include "platform/classes/TypeCheck.hpp"

namespace host {

/// A structure with `name`, and the own names of the `packages` and `classes` inside.
yorb::HostValue describe(yorb::COSPackage& package);

/// A structure with `name`, `superclass`, `hidden` and `abstract`, and the `methods`, `properties` and `literals` that
/// the class itself declares.
yorb::HostValue describe(yorb::COSClass const& type);

}  // namespace host
