#pragma once

#include <string>

namespace host {

/// Loads a module and calls its entry point, which publishes its classes. The module is told of the end when the
/// process exits, and is never unloaded. Raises `std::runtime_error` when it cannot be loaded.
void loadModule(char const* file, std::string const& name);

}  // namespace host
