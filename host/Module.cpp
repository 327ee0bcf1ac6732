/*
 * Opens a shared library and looks up its two entry points by name: one runs at once, the other at
 * exit.
 */
#include "host/Module.hpp"

#include <cstdlib>
#include <stdexcept>

#include <dlfcn.h>

namespace host {
namespace {

using EntryPoint = void (*)();

void* found(void* result) {
  if (!result) throw std::runtime_error(std::string("The module cannot be loaded: ") + dlerror());
  return result;
}

EntryPoint entryPoint(void* module, std::string const& name) {
  return reinterpret_cast<EntryPoint>(found(dlsym(module, name.c_str())));
}

}  // namespace

void loadModule(char const* file, std::string const& name) {
  // Resolves all function symbols now, so an unresolved one raises here instead of failing at a
  // later call.
  auto* const module = found(dlopen(file, RTLD_NOW | RTLD_LOCAL));
  entryPoint(module, "KTInitialize_" + name)();
  std::atexit(entryPoint(module, "KTTerminate_" + name));
}

}  // namespace host
