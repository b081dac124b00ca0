# SPDX-License-Identifier: MIT
# cmake -DDOXYGEN=... -DDOXYFILE=... -DLOG=... -P build_apidocs.cmake
# Runs Doxygen and fails when it warned: the reference must not lose a comment
# to a formatting mistake unnoticed.
file(REMOVE ${LOG})
execute_process(COMMAND ${DOXYGEN} ${DOXYFILE} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "doxygen failed (${status})")
endif()
file(READ ${LOG} warnings)
if(NOT warnings STREQUAL "")
  message(FATAL_ERROR "doxygen warned:\n${warnings}")
endif()
