# Install rules for the drawing unit as a CMake package and a pkg-config
# module: headers, the library, pendrilConfig.cmake with its version file
# (find_package(pendril) gives pendril::pendril) and pendril.pc.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(PENDRIL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/pendril)

install(TARGETS pendril EXPORT pendrilTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/drawing/include/ ${PENDRIL_GENERATED_INCLUDE_DIR}/
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(EXPORT pendrilTargets NAMESPACE pendril:: DESTINATION ${PENDRIL_CMAKE_DIR})

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/pendrilConfig.cmake.in
  ${PROJECT_BINARY_DIR}/pendrilConfig.cmake INSTALL_DESTINATION ${PENDRIL_CMAKE_DIR})
# Before 1.0 a minor version may change the interface.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/pendrilConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/pendrilConfig.cmake ${PROJECT_BINARY_DIR}/pendrilConfigVersion.cmake
  DESTINATION ${PENDRIL_CMAKE_DIR})

# The .pc file finds the prefix from its own place, so the tree can move.
file(RELATIVE_PATH PENDRIL_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
configure_file(${PROJECT_SOURCE_DIR}/cmake/pendril.pc.in ${PROJECT_BINARY_DIR}/pendril.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/pendril.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
