#pragma once

#include <string>

#include "platform/foundation/Api.hpp"

namespace qv::data::srccache::util {

/// The full path that `name` stands for, or an empty text. A bare file name with an extension is looked for on the
/// host's search path; any other name is left to the host's function "which".
QV_API std::u16string which(std::u16string const& name);

}  // namespace qv::data::srccache::util
