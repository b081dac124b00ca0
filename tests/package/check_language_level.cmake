# SPDX-License-Identifier: MIT
# Compiled as C++17, a program that includes the public headers stops at once
# with one error that names C++20, not with the template errors further on.
#
#   cmake -DCXX=... -DSOURCE_DIR=... -DGENERATED=... -DWORK_DIR=... -P check_language_level.cmake
file(MAKE_DIRECTORY ${WORK_DIR})
file(WRITE ${WORK_DIR}/old.cpp "#include <pendril/pendril_unit.h>\n#include <pendril/image.h>\nint main() {}\n")
execute_process(COMMAND ${CXX} -std=c++17 -fsyntax-only -I${SOURCE_DIR}/drawing/include -I${SOURCE_DIR}/image/include
                        -I${GENERATED} ${WORK_DIR}/old.cpp
                RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_VARIABLE out)
string(REGEX MATCHALL "error" errors "${err}")
list(LENGTH errors count)
if(status EQUAL 0 OR NOT err MATCHES "needs C\\+\\+20" OR count GREATER 2)
  message(FATAL_ERROR "check_language_level: C++17 gave (${status}):\n${err}")
endif()
