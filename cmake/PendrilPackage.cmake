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

# pendril.pc names the prefix it is installed to (cmake --install --prefix
# included), so pkg-config prints plain paths; the prefix is written at
# install time, everything else now.
foreach(dir LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
    set(PENDRIL_PC_${dir} "${CMAKE_INSTALL_${dir}}")
  else()
    set(PENDRIL_PC_${dir} "\${prefix}/${CMAKE_INSTALL_${dir}}")
  endif()
endforeach()
set(PENDRIL_PC_PREFIX "@PENDRIL_PC_PREFIX@")
configure_file(${PROJECT_SOURCE_DIR}/cmake/pendril.pc.in ${PROJECT_BINARY_DIR}/pendril.pc.in @ONLY)
install(CODE "
  set(PENDRIL_PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
  configure_file(\"${PROJECT_BINARY_DIR}/pendril.pc.in\" \"${PROJECT_BINARY_DIR}/pendril.pc\" @ONLY)
")
install(FILES ${PROJECT_BINARY_DIR}/pendril.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
