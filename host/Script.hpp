#pragma once

#include "host/CommandLine.hpp"

namespace host {

/// Runs the script in a Lua state of its own, and reports an uncaught error on standard error. However the script ends,
/// `os.exit` included, the state is closed first, so that no object outlives the statics of a module.
ExitStatus runScript(CommandLine const& line);

}  // namespace host
