# SPDX-License-Identifier: MIT
# cmake -DEXAMPLES=DIR -DSCENES=DIR -P copy_examples.cmake
# Copies every example script into the kit as example-NAME.txt, ending it with
# `print size` as every kit scene ends.
file(GLOB stale "${SCENES}/example-*.txt")
if(stale)
  file(REMOVE ${stale})
endif()
file(GLOB examples "${EXAMPLES}/*.scene")
foreach(example IN LISTS examples)
  get_filename_component(name "${example}" NAME_WE)
  file(READ "${example}" text)
  file(WRITE "${SCENES}/example-${name}.txt"
    "# copy of examples/${name}.scene, written by the conformance-scenes target: do not edit\n${text}\nprint size\n")
endforeach()
