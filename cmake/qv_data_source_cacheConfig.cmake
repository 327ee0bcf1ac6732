# Defines qv::data_source_cache, and qv::platform, which comes with it.
include(CMakeFindDependencyMacro)
find_dependency(Boost 1.74)
include("${CMAKE_CURRENT_LIST_DIR}/Targets.cmake")
