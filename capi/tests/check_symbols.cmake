# SPDX-License-Identifier: MIT
# The shared library exports exactly the functions that pendril.h declares:
# none missing, nothing else (no C++ symbol leaks out).
#
#   cmake -DLIBRARY=... -DNM=... -DHEADER=... -P check_symbols.cmake
file(STRINGS ${HEADER} lines REGEX "^PENDRIL_C_API ")
set(declared)
foreach(line IN LISTS lines)
  string(REGEX MATCH "(pendril_[a-z0-9_]+)\\(" match "${line}")
  list(APPEND declared ${CMAKE_MATCH_1})
endforeach()
list(SORT declared)
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY} OUTPUT_VARIABLE out RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "check_symbols: ${NM} failed")
endif()
string(REGEX MATCHALL "[0-9a-f]+ [TDBRVW] [^\n]+" entries "${out}")
set(exported)
foreach(entry IN LISTS entries)
  string(REGEX REPLACE "^[0-9a-f]+ [A-Z] " "" name "${entry}")
  list(APPEND exported ${name})
endforeach()
list(SORT exported)
if(NOT exported STREQUAL declared)
  message(FATAL_ERROR "check_symbols: exported\n  ${exported}\nbut declared\n  ${declared}")
endif()
