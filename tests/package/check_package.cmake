# Installs a built tree into a scratch prefix, then builds a project outside
# Pendril against it twice: with find_package(pendril) and with pkg-config.
# Both programs must print the same line. Also checks that the README shows
# the consumer's source as it is.
#
#   cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DWORK_DIR=... [-DEXTRA_FLAGS=...] -P check_package.cmake
foreach(var BUILD_DIR SOURCE_DIR WORK_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_package: ${var} is not set")
  endif()
endforeach()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "check_package: failed (${status}): ${command}\n${out}\n${err}")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
endfunction()

set(consumer ${SOURCE_DIR}/tests/package/consumer)
set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
foreach(installed include/pendril/pendril_unit.h bin/pendril-render share/man/man1/pendril-render.1)
  if(NOT EXISTS ${prefix}/${installed})
    message(FATAL_ERROR "check_package: ${installed} was not installed")
  endif()
endforeach()

run(${CMAKE_COMMAND} -S ${consumer} -B ${WORK_DIR}/consumer -G Ninja -DCMAKE_PREFIX_PATH=${prefix}
    "-DCMAKE_CXX_FLAGS=${EXTRA_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${EXTRA_FLAGS}")
run(${CMAKE_COMMAND} --build ${WORK_DIR}/consumer)
run(${WORK_DIR}/consumer/first_line)
set(expected "changed 0 6 64 26\n")
if(NOT run_output STREQUAL expected)
  message(FATAL_ERROR "check_package: the CMake consumer printed '${run_output}', not '${expected}'")
endif()

file(GLOB_RECURSE pc_files ${prefix}/pendril.pc)
list(GET pc_files 0 pc_file)
get_filename_component(pc_dir ${pc_file} DIRECTORY)
set(ENV{PKG_CONFIG_PATH} ${pc_dir})
run(pkg-config --cflags --libs pendril)
string(STRIP "${run_output}" pc_flags)
separate_arguments(pc_flags UNIX_COMMAND "${pc_flags}")
separate_arguments(extra UNIX_COMMAND "${EXTRA_FLAGS}")
run(c++ -std=c++20 ${extra} ${consumer}/first_line.cpp ${pc_flags} -o ${WORK_DIR}/first_line_pc)
run(${WORK_DIR}/first_line_pc)
if(NOT run_output STREQUAL expected)
  message(FATAL_ERROR "check_package: the pkg-config consumer printed '${run_output}', not '${expected}'")
endif()

file(READ ${consumer}/first_line.cpp example)
file(READ ${SOURCE_DIR}/README.md readme)
string(FIND "${readme}" "```cpp\n${example}```" at)
if(at EQUAL -1)
  message(FATAL_ERROR "check_package: README.md does not show tests/package/consumer/first_line.cpp as it is")
endif()
