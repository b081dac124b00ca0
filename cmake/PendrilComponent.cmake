# SPDX-License-Identifier: MIT
# pendril_component_library(TARGET NAME SOURCES...): an optional component's
# library above the unit: the alias pendril::NAME, the unit's version and
# SOVERSION, and its include/ folder as the public headers (build and
# install). Private include folders and links are the component's own.
function(pendril_component_library target name)
  add_library(${target} ${ARGN})
  add_library(pendril::${name} ALIAS ${target})
  get_target_property(soversion pendril SOVERSION)
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${name} VERSION ${PROJECT_VERSION} SOVERSION ${soversion})
  target_include_directories(${target} PUBLIC
    $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include>
    $<INSTALL_INTERFACE:include>)
  target_link_libraries(${target} PUBLIC pendril::pendril)
endfunction()
