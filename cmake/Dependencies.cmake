find_package(Boost 1.74 REQUIRED COMPONENTS log)
find_package(simdjson REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(xxHash REQUIRED IMPORTED_TARGET libxxhash)
# The C++ build of Lua raises its errors as exceptions, so that they unwind through destructors.
pkg_check_modules(Lua REQUIRED IMPORTED_TARGET lua5.4-c++)
