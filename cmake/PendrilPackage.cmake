# SPDX-License-Identifier: MIT
# Install rules for the drawing unit as a CMake package and a pkg-config
# module: headers, the library, pendrilConfig.cmake with its version file
# (find_package(pendril) gives pendril::pendril) and pendril.pc. Optional
# components add themselves through pendril_install_component.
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

# pendril_install_pc(TEMPLATE): configures a pkg-config module (the
# template's name without .in) and installs it. The module names the prefix
# it is installed to (cmake --install --prefix included), so pkg-config
# prints plain paths: the prefix is written at install time, everything else
# now. Templates use @PENDRIL_PC_PREFIX@, @PENDRIL_PC_LIBDIR@ and
# @PENDRIL_PC_INCLUDEDIR@.
function(pendril_install_pc template)
  foreach(dir LIBDIR INCLUDEDIR)
    if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
      set(PENDRIL_PC_${dir} "${CMAKE_INSTALL_${dir}}")
    else()
      set(PENDRIL_PC_${dir} "\${prefix}/${CMAKE_INSTALL_${dir}}")
    endif()
  endforeach()
  set(PENDRIL_PC_PREFIX "@PENDRIL_PC_PREFIX@")
  get_filename_component(name ${template} NAME_WLE)
  configure_file(${template} ${PROJECT_BINARY_DIR}/${name}.in @ONLY)
  install(CODE "
    set(PENDRIL_PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
    configure_file(\"${PROJECT_BINARY_DIR}/${name}.in\" \"${PROJECT_BINARY_DIR}/${name}\" @ONLY)
  ")
  install(FILES ${PROJECT_BINARY_DIR}/${name} DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endfunction()
pendril_install_pc(${PROJECT_SOURCE_DIR}/cmake/pendril.pc.in)

# pendril_install_component(TARGET EXPORT PC_TEMPLATE PC_DEPENDENCIES...): an
# optional component's library, its targets file beside the package's (which
# pendrilConfig.cmake loads when the component is asked for) and its own
# pkg-config module. The users of a static library link its dependencies too,
# so the module then requires them publicly, otherwise privately.
function(pendril_install_component target export pc_template)
  include(GNUInstallDirs)
  install(TARGETS ${target} EXPORT ${export}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(EXPORT ${export} NAMESPACE pendril:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/pendril)
  list(JOIN ARGN " " dependencies)
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "STATIC_LIBRARY")
    set(PENDRIL_PC_REQUIRES "pendril ${dependencies}")
    set(PENDRIL_PC_REQUIRES_PRIVATE "")
  else()
    set(PENDRIL_PC_REQUIRES "pendril")
    set(PENDRIL_PC_REQUIRES_PRIVATE "${dependencies}")
  endif()
  pendril_install_pc(${pc_template})
endfunction()
