# SPDX-License-Identifier: MIT
# Every PENDRIL_* option and cache setting that the build defines is listed in
# README.md's table of build options.
#
#   cmake -DSOURCE_DIR=... -P check_options_documented.cmake
file(GLOB_RECURSE build_files ${SOURCE_DIR}/CMakeLists.txt ${SOURCE_DIR}/*.cmake)
file(READ ${SOURCE_DIR}/README.md readme)
set(missing)
foreach(file IN LISTS build_files)
  string(FIND "${file}" "${SOURCE_DIR}/build" in_build)
  if(in_build EQUAL 0)
    continue()
  endif()
  file(STRINGS ${file} lines REGEX "(option\\(PENDRIL_|set\\(PENDRIL_[A-Z0-9_]+ .*CACHE)")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "PENDRIL_[A-Z0-9_]+" name "${line}")
    string(FIND "${readme}" "| `${name}` |" at)
    if(at EQUAL -1)
      list(APPEND missing ${name})
    endif()
  endforeach()
endforeach()
if(missing)
  list(REMOVE_DUPLICATES missing)
  message(FATAL_ERROR "README.md's build options lack: ${missing}")
endif()
