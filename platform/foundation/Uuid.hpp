#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <boost/uuid/uuid.hpp>

#include "platform/foundation/Api.hpp"

namespace foundation {

/// A new version 4 identifier. The generator is seeded once per process, and again in the child of a fork.
QV_API boost::uuids::uuid randomUuid();

/// The version 3 identifier of a name: the same in every process and every release.
QV_API boost::uuids::uuid nameBasedUuid(std::string_view name);

/// The 36-character lower-case form.
QV_API std::string toText(boost::uuids::uuid const& uuid);

/// Reads exactly the 36-character form, in either case.
QV_API std::optional<boost::uuids::uuid> parseUuid(std::string_view text);

}  // namespace foundation
