# SPDX-License-Identifier: MIT
# Installs a built tree into a scratch prefix, then builds a project outside
# Pendril against it twice: with find_package(pendril) and with pkg-config.
# CONSUMER=core (the default) builds consumer/, which uses the drawing unit
# alone: both programs must print the same line; CONSUMER=text builds
# text_consumer/, which measures and draws a label with pendril::text. CONSUMER=image builds
# image_consumer/, which uses pendril::image: both programs must write
# docs/first-picture.png byte for byte. Also checks that the README shows the
# consumer's source as it is.
#
#   cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DWORK_DIR=... [-DCONSUMER=core|image|text] [-DEXTRA_FLAGS=...]
#         -P check_package.cmake
foreach(var BUILD_DIR SOURCE_DIR WORK_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_package: ${var} is not set")
  endif()
endforeach()
if(NOT DEFINED CONSUMER)
  set(CONSUMER core)
endif()

# run(DIR COMMAND...): runs in DIR, fails the check on a non-zero exit.
function(run dir)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${dir} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "check_package: failed (${status}): ${command}\n${out}\n${err}")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
endfunction()

if(CONSUMER STREQUAL "core")
  set(consumer ${SOURCE_DIR}/tests/package/consumer)
  set(program first_line)
  set(pc_module pendril)
  set(installed include/pendril/pendril_unit.h bin/pendril-render share/man/man1/pendril-render.1)
elseif(CONSUMER STREQUAL "image")
  set(consumer ${SOURCE_DIR}/tests/package/image_consumer)
  set(program first_picture)
  set(pc_module pendril-image)
  set(installed include/pendril/image.h)
elseif(CONSUMER STREQUAL "text")
  set(consumer ${SOURCE_DIR}/tests/package/text_consumer)
  set(program first_label)
  set(pc_module pendril-text)
  set(installed include/pendril/text.h share/doc/pendril/text/NOTICE)
else()
  message(FATAL_ERROR "check_package: CONSUMER is core, image or text, not '${CONSUMER}'")
endif()

# The program's result must be the same through CMake and pkg-config.
function(check_result how dir)
  if(CONSUMER STREQUAL "core" OR CONSUMER STREQUAL "text")
    set(expected "changed 0 6 64 26\n")
    if(CONSUMER STREQUAL "text")
      set(expected "advance 78 20 162 47 ink 77 17 163 43\n")
    endif()
    if(NOT run_output STREQUAL expected)
      message(FATAL_ERROR "check_package: the ${how} consumer printed '${run_output}', not '${expected}'")
    endif()
  else()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${dir}/first-picture.png
                            ${SOURCE_DIR}/docs/first-picture.png RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
      message(FATAL_ERROR "check_package: the ${how} consumer's first-picture.png is not docs/first-picture.png "
                          "(draw it again with the pendril-first-picture target)")
    endif()
  endif()
endfunction()

set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/pc)

run(${WORK_DIR} ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
foreach(file ${installed})
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "check_package: ${file} was not installed")
  endif()
endforeach()

run(${WORK_DIR} ${CMAKE_COMMAND} -S ${consumer} -B ${WORK_DIR}/consumer -G Ninja -DCMAKE_PREFIX_PATH=${prefix}
    "-DCMAKE_CXX_FLAGS=${EXTRA_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${EXTRA_FLAGS}")
run(${WORK_DIR} ${CMAKE_COMMAND} --build ${WORK_DIR}/consumer)
run(${WORK_DIR}/consumer ${WORK_DIR}/consumer/${program})
check_result(CMake ${WORK_DIR}/consumer)

# A component the package does not have fails find_package, saying so.
if(CONSUMER STREQUAL "image")
  file(WRITE ${WORK_DIR}/unknown/CMakeLists.txt
       "cmake_minimum_required(VERSION 3.22)\nproject(unknown LANGUAGES CXX)\n"
       "find_package(pendril REQUIRED COMPONENTS image nosuch)\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${WORK_DIR}/unknown -B ${WORK_DIR}/unknown/build -G Ninja
                          -DCMAKE_PREFIX_PATH=${prefix}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(FIND "${out}${err}" "no component \"nosuch\"" said)
  if(status EQUAL 0 OR said EQUAL -1)
    message(FATAL_ERROR "check_package: find_package(pendril COMPONENTS nosuch) did not fail as it should:\n${out}${err}")
  endif()
endif()

file(GLOB_RECURSE pc_files ${prefix}/${pc_module}.pc)
if(NOT pc_files)
  message(FATAL_ERROR "check_package: ${pc_module}.pc was not installed")
endif()
list(GET pc_files 0 pc_file)
get_filename_component(pc_dir ${pc_file} DIRECTORY)
set(ENV{PKG_CONFIG_PATH} ${pc_dir})
run(${WORK_DIR} pkg-config --cflags --libs ${pc_module})
string(STRIP "${run_output}" pc_flags)
separate_arguments(pc_flags UNIX_COMMAND "${pc_flags}")
separate_arguments(extra UNIX_COMMAND "${EXTRA_FLAGS}")
run(${WORK_DIR} c++ -std=c++20 ${extra} ${consumer}/${program}.cpp ${pc_flags} -o ${WORK_DIR}/pc/${program})
run(${WORK_DIR}/pc ${WORK_DIR}/pc/${program})
check_result(pkg-config ${WORK_DIR}/pc)

file(READ ${consumer}/${program}.cpp example)
file(READ ${SOURCE_DIR}/README.md readme)
string(FIND "${readme}" "```cpp\n${example}```" at)
if(at EQUAL -1)
  file(RELATIVE_PATH shown ${SOURCE_DIR} ${consumer}/${program}.cpp)
  message(FATAL_ERROR "check_package: README.md does not show ${shown} as it is")
endif()
