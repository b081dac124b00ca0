# SPDX-License-Identifier: MIT
# cmake -DRENDER=... -DEXAMPLES=DIR -DPICTURES=DIR -DWORK=DIR [-DEMULATOR=...] -P png_bytes_test.cmake
# Renders every example script to PNG and compares the file, byte for byte,
# with the picture of the same name in PICTURES (docs/). The pixels, their
# byte order in the rows and the encoder settings are the same everywhere, so
# only another zlib build could change a byte.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(GLOB examples "${EXAMPLES}/*.scene")
if(NOT examples)
  message(FATAL_ERROR "png_bytes_test: no example scripts in ${EXAMPLES}")
endif()
set(differing)
foreach(example IN LISTS examples)
  get_filename_component(name "${example}" NAME_WE)
  execute_process(COMMAND ${EMULATOR} ${RENDER} -o ${WORK}/${name}.png ${example}
    RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "png_bytes_test: pendril-render failed (${code}) on ${example}:\n${err}")
  endif()
  file(SHA256 ${WORK}/${name}.png actual)
  file(SHA256 ${PICTURES}/${name}.png expected)
  if(NOT actual STREQUAL expected)
    list(APPEND differing ${name})
  endif()
endforeach()
if(differing)
  message(FATAL_ERROR "png_bytes_test: the PNG of ${differing} differs from ${PICTURES} (kept in ${WORK})")
endif()
