# SPDX-License-Identifier: MIT
# pendril_add_consumer_test(NAME CONSUMER): a project outside Pendril
# (tests/package, CONSUMER core or image) built against this build's installed
# tree through CMake and through pkg-config. A sanitizer build's libraries
# need the sanitizers linked. Installs from this build folder, whose install
# manifest one install at a time may write.
function(pendril_add_consumer_test name consumer)
  set(package_flags "")
  if(PENDRIL_SANITIZE)
    set(package_flags "-fsanitize=address,undefined")
  endif()
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
            -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/package-check -DCONSUMER=${consumer}
            "-DEXTRA_FLAGS=${package_flags}" -P ${PROJECT_SOURCE_DIR}/tests/package/check_package.cmake)
  set_tests_properties(${name} PROPERTIES RESOURCE_LOCK pendril_build_install)
endfunction()
