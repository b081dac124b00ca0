# SPDX-License-Identifier: MIT
# Installs a built tree into a scratch prefix and checks that the installed
# version header, the CMake package version file and the pkg-config module
# all carry the project's version, and that pkg-config gives plain paths and
# the C++20 flag.
#
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -DVERSION=... -P check_version.cmake
foreach(var BUILD_DIR WORK_DIR VERSION)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_version: ${var} is not set")
  endif()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/run_checked.cmake)
set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
run_checked(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

file(STRINGS ${prefix}/include/pendril/version.h macros REGEX "^#define PENDRIL_VERSION_")
set(header "")
foreach(part MAJOR MINOR PATCH)
  string(REGEX MATCH "PENDRIL_VERSION_${part} ([0-9]+)" found "${macros}")
  list(APPEND header ${CMAKE_MATCH_1})
endforeach()
list(JOIN header "." header)
string(REGEX MATCH "PENDRIL_VERSION_STRING \"([^\"]*)\"" found "${macros}")
set(header_string "${CMAKE_MATCH_1}")

file(GLOB_RECURSE version_file ${prefix}/pendrilConfigVersion.cmake)
include(${version_file})  # sets PACKAGE_VERSION

file(GLOB_RECURSE pc_file ${prefix}/pendril.pc)
get_filename_component(pc_dir ${pc_file} DIRECTORY)
set(ENV{PKG_CONFIG_PATH} ${pc_dir})
run_checked(pkg-config --modversion pendril)
string(STRIP "${run_output}" pc_version)

foreach(found header header_string PACKAGE_VERSION pc_version)
  if(NOT "${${found}}" STREQUAL "${VERSION}")
    message(FATAL_ERROR "check_version: ${found} is '${${found}}', the project's version is '${VERSION}'")
  endif()
endforeach()

run_checked(pkg-config --cflags --libs pendril)
string(STRIP "${run_output}" pc_flags)
if(NOT pc_flags STREQUAL "-std=c++20 -I${prefix}/include -L${prefix}/lib -lpendril")
  message(FATAL_ERROR "check_version: pkg-config gives '${pc_flags}'")
endif()
