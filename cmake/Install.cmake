# What `cmake --install` puts in a prefix: both libraries, their public headers, qvhost and a CMake package.
include(CMakePackageConfigHelpers)

set(headers "${CMAKE_INSTALL_INCLUDEDIR}/${PROJECT_NAME}")
set(package "${CMAKE_INSTALL_LIBDIR}/cmake/${PROJECT_NAME}")

set_target_properties(qv_data_source_cache PROPERTIES EXPORT_NAME data_source_cache INSTALL_RPATH "$ORIGIN")
set_target_properties(qv_platform PROPERTIES EXPORT_NAME platform)
install(TARGETS qv_data_source_cache qv_platform EXPORT targets INCLUDES DESTINATION "${headers}")
install(TARGETS qvhost)

install(DIRECTORY platform src/collections src/model-support src/qv src/source-references
  DESTINATION "${headers}"
  FILES_MATCHING PATTERN "*.hpp"
  REGEX "/platform/adapter/json$" EXCLUDE
  REGEX "/(FromAnyAsStringTypeConverter|Initialiser|Scalars|WeakTable)\\.hpp$" EXCLUDE
  REGEX "/(Diagnostics|HostPackages|LoadOrder|LogChannels|MessageTexts|RowBuilder|Singleton|SourceChecks|ValueWalk)\\.hpp$"
  EXCLUDE)
install(FILES platform/adapter/json/JsonAdapter.hpp DESTINATION "${headers}/platform/adapter/json")
install(FILES src/metamodel/MetaPackageQv_data_source_cache.hpp DESTINATION "${headers}/metamodel")
install(FILES src/scripting/ModuleEntry.hpp DESTINATION "${headers}/scripting")

install(EXPORT targets NAMESPACE qv:: FILE Targets.cmake DESTINATION "${package}")
write_basic_package_version_file(${PROJECT_NAME}ConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES cmake/${PROJECT_NAME}Config.cmake "${PROJECT_BINARY_DIR}/${PROJECT_NAME}ConfigVersion.cmake"
  DESTINATION "${package}")
