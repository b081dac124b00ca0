# SPDX-License-Identifier: MIT
# Every tracked source file (C++, CMake, shell, Python, and their templates)
# names its licence in an SPDX line among its first two lines (the second
# after a #! line). Tracked means known to git; outside a git checkout,
# every such file outside the build folders. CI's entry point (.ci/) is
# CI's own.
#
#   cmake -DSOURCE_DIR=... -P check_spdx.cmake
cmake_minimum_required(VERSION 3.22)
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS ${SOURCE_DIR}/.git)
  execute_process(COMMAND ${GIT_EXECUTABLE} ls-files WORKING_DIRECTORY ${SOURCE_DIR}
                  OUTPUT_VARIABLE listed RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "check_spdx: git ls-files failed")
  endif()
  string(REPLACE "\n" ";" files "${listed}")
else()
  file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
  list(FILTER files EXCLUDE REGEX "^build")
endif()

set(source_name "(\\.(cpp|h|cmake|sh|py)|CMakeLists\\.txt|\\.(h|cpp|cmake)\\.in)$")
set(missing)
foreach(file IN LISTS files)
  set(path ${SOURCE_DIR}/${file})
  if(file STREQUAL "" OR file MATCHES "^\\.ci/" OR NOT EXISTS ${path} OR IS_DIRECTORY ${path})
    continue()
  endif()
  file(READ ${path} start LIMIT 512)
  string(REGEX REPLACE "^([^\n]*\n[^\n]*).*" "\\1" head "${start}")  # the first two lines
  if(NOT file MATCHES "${source_name}" AND NOT head MATCHES "^#![^\n]*(sh|bash|python)")
    continue()
  endif()
  if(NOT head MATCHES "SPDX-License-Identifier: ")
    list(APPEND missing ${file})
  endif()
endforeach()
if(missing)
  list(JOIN missing "\n  " missing)
  message(FATAL_ERROR "check_spdx: no SPDX line in the first two lines of:\n  ${missing}")
endif()
