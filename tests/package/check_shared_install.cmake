# SPDX-License-Identifier: MIT
# Builds the library, its components and pendril-render as a shared build,
# installs them into a scratch prefix and checks: libpendril.so carries the
# version and the ABI name (SONAME), it exports nothing but the pendril namespace, the installed
# renderer starts from its prefix without LD_LIBRARY_PATH and draws what the
# renderer of the calling build draws, and a program built with nothing but
# pkg-config's flags links against the shared library.
#
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -DCXX=... -DVERSION=... -DSOVERSION=...
#         -DRENDER=... -DNM=... -DREADELF=... -P check_shared_install.cmake
foreach(var SOURCE_DIR WORK_DIR CXX VERSION SOVERSION RENDER NM READELF)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_shared_install: ${var} is not set")
  endif()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/run_checked.cmake)
set(build ${WORK_DIR}/build)
set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})

run_checked(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${build} -G Ninja -DCMAKE_CXX_COMPILER=${CXX}
            -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON -DPENDRIL_BUILD_RENDER=ON
            -DPENDRIL_BUILD_TESTS=OFF -DPENDRIL_BUILD_TESTER=OFF -DPENDRIL_BUILD_CONFORMANCE=OFF)
run_checked(${CMAKE_COMMAND} --build ${build})
run_checked(${CMAKE_COMMAND} --install ${build} --prefix ${prefix})

set(library ${prefix}/lib/libpendril.so.${VERSION})
foreach(name libpendril.so libpendril.so.${SOVERSION} libpendril.so.${VERSION})
  if(NOT EXISTS ${prefix}/lib/${name})
    message(FATAL_ERROR "check_shared_install: lib/${name} was not installed")
  endif()
endforeach()
run_checked(${READELF} -d ${library})
if(NOT run_output MATCHES "\\(SONAME\\)[^\n]*\\[libpendril\\.so\\.${SOVERSION}\\]")
  message(FATAL_ERROR "check_shared_install: the SONAME is not libpendril.so.${SOVERSION}:\n${run_output}")
endif()

# Hidden by default: every exported definition belongs to pendril (its
# classes' virtual tables and type information included).
run_checked(${NM} -D -C --defined-only ${library})
string(REPLACE "\n" ";" symbols "${run_output}")
foreach(line IN LISTS symbols)
  if(line MATCHES "^[0-9a-f]+ [A-Za-z] (.*)$")
    set(symbol "${CMAKE_MATCH_1}")
    if(NOT symbol MATCHES "^((vtable|typeinfo|typeinfo name) for )?pendril::")
      message(FATAL_ERROR "check_shared_install: libpendril.so exports '${symbol}'")
    endif()
  endif()
endforeach()

# The installed renderer, with no help to find the library.
set(scene ${SOURCE_DIR}/examples/arrows.scene)
run_checked(${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH ${prefix}/bin/pendril-render -o ${WORK_DIR}/installed.raw ${scene})
run_checked(${RENDER} -o ${WORK_DIR}/expected.raw ${scene})
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/installed.raw ${WORK_DIR}/expected.raw
                RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  message(FATAL_ERROR "check_shared_install: the installed renderer drew ${scene} differently")
endif()

# pkg-config's flags alone (the C++ standard included) build a program.
set(ENV{PKG_CONFIG_PATH} ${prefix}/lib/pkgconfig)
run_checked(pkg-config --cflags --libs pendril)
string(STRIP "${run_output}" pc_flags)
separate_arguments(pc_flags UNIX_COMMAND "${pc_flags}")
run_checked(${CXX} ${SOURCE_DIR}/tests/package/parent/print_version.cpp ${pc_flags} -o ${WORK_DIR}/print_version)
run_checked(${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${prefix}/lib ${WORK_DIR}/print_version)
if(NOT run_output STREQUAL "${VERSION} 00886634\n")
  message(FATAL_ERROR "check_shared_install: the pkg-config program printed '${run_output}'")
endif()
