#pragma once

#include <lua.hpp>

namespace host {

/// Makes every top-level package of the class object system a global, and adds the table `host`. It knows no class by
/// name.
void openBinding(lua_State* lua);

}  // namespace host
