#pragma once

#include <string_view>

#include "platform/array/Array.hpp"
#include "platform/foundation/Api.hpp"

/// Calls a function of the host by name. The inputs stay the caller's, and the outputs become the caller's. Returns 0
/// on success; an unknown function or unfit arguments give another status and leave the outputs alone. A failure is
/// never raised or printed, whatever the flag says.
///
/// There is one function. "which" takes a file name, with or without folders, and gives the canonical path of the first
/// such file in the working folder or on the search path, or an empty text.
QV_API int inCallFcnWithTrap(int outputCount, nvArray_tag** outputs, int inputCount, nvArray_tag const* const* inputs,
                             std::string_view function, bool printErrors);
