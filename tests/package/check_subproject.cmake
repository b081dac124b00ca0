# SPDX-License-Identifier: MIT
# Builds tests/package/parent, which includes Pendril with add_subdirectory
# or through FetchContent, and checks what a parent project must be able to
# rely on: its build type is left as it is (none, or its own), only the
# library is built, nothing is installed, and the program links and runs.
#
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -DCXX=... -DVERSION=... -P check_subproject.cmake
foreach(var SOURCE_DIR WORK_DIR CXX VERSION)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_subproject: ${var} is not set")
  endif()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/run_checked.cmake)
file(REMOVE_RECURSE ${WORK_DIR})

# configure_parent(BUILD_TYPE FETCHCONTENT): configures the parent in
# build-BUILD_TYPE and checks that its build type is still BUILD_TYPE.
function(configure_parent build_type fetch)
  set(build ${WORK_DIR}/build-${build_type})
  run_checked(${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/package/parent -B ${build} -G Ninja
              -DCMAKE_CXX_COMPILER=${CXX} -DPENDRIL_SOURCE_DIR=${SOURCE_DIR} "-DCMAKE_BUILD_TYPE=${build_type}"
              -DUSE_FETCHCONTENT=${fetch})
  file(STRINGS ${build}/CMakeCache.txt cached REGEX "^CMAKE_BUILD_TYPE:")
  if(NOT cached STREQUAL "CMAKE_BUILD_TYPE:STRING=${build_type}")
    message(FATAL_ERROR "check_subproject: the parent's build type '${build_type}' became '${cached}'")
  endif()
  set(build ${build} PARENT_SCOPE)
endfunction()
configure_parent("" OFF)          # none given, none set
configure_parent(MinSizeRel ON)   # given, kept; the program is built from here

# A parent that links pendril::image without PENDRIL_BUILD_IMAGE is told
# which option it forgot.
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/package/parent -B ${WORK_DIR}/build-image -G Ninja
                        -DCMAKE_CXX_COMPILER=${CXX} -DPENDRIL_SOURCE_DIR=${SOURCE_DIR} -DLINK_IMAGE=ON
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(status EQUAL 0 OR NOT err MATCHES "PENDRIL_BUILD_IMAGE")
  message(FATAL_ERROR "check_subproject: pendril::image without its option gave (${status}):\n${err}")
endif()

run_checked(${CMAKE_COMMAND} --build ${build})
run_checked(${build}/print_version)
if(NOT run_output STREQUAL "${VERSION} 00886634\n")
  message(FATAL_ERROR "check_subproject: the parent's program printed '${run_output}'")
endif()

run_checked(${CMAKE_COMMAND} --install ${build} --prefix ${WORK_DIR}/prefix)
file(GLOB_RECURSE installed ${WORK_DIR}/prefix/*)
if(installed)
  message(FATAL_ERROR "check_subproject: a subproject installed ${installed}")
endif()
