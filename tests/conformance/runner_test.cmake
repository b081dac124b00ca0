# SPDX-License-Identifier: MIT
# cmake -DRUNNER=... -DRENDER=... -DWORK=... [-DEMULATOR=...] [-DPICTURES=OFF] -P runner_test.cmake
# The runner on a kit of its own: it must pass an unchanged scene, and for a
# changed one name the first differing pixel or print line, write the three
# pictures and fail; a scene missing from the manifest fails too. A runner
# built without pendril::image (PICTURES=OFF) names no pixel and writes no
# pictures, but fails all the same.
if(NOT DEFINED PICTURES)
  set(PICTURES ON)
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/kit/scenes")
set(launcher)
foreach(word IN LISTS EMULATOR)
  list(APPEND launcher --launcher ${word})
endforeach()
set(run ${EMULATOR} ${RUNNER} --kit ${WORK}/kit --render ${RENDER} --work ${WORK}/out ${launcher})

function(expect_run expected_code)
  execute_process(COMMAND ${run} ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL expected_code)
    message(FATAL_ERROR "runner exited ${code}, expected ${expected_code}:\n${out}${err}")
  endif()
  set(out "${out}${err}" PARENT_SCOPE)
endfunction()

function(expect_text text)
  string(FIND "${out}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "runner output lacks \"${text}\":\n${out}")
  endif()
endfunction()

file(WRITE "${WORK}/kit/scenes/walk.txt" "size 8 6\nclear #FFFFFF\nline 0 0 7 5\nprint pen\nprint size\n")
expect_run(0 --update)
expect_run(0)
expect_text("1 passed, 0 failed")

# One more pixel: (3, 4) was white and is now the black pen.
file(WRITE "${WORK}/kit/scenes/walk.txt" "size 8 6\nclear #FFFFFF\nline 0 0 7 5\nprint pen\ndot 3 4\nprint size\n")
expect_run(1)
expect_text("0 passed, 1 failed")
if(PICTURES)
  expect_text("first differing pixel (3, 4): expected 0x00FFFFFF, got 0x00000000")
  foreach(picture expected actual diff)
    if(NOT EXISTS "${WORK}/out/failures/walk.${picture}.png")
      message(FATAL_ERROR "walk.${picture}.png was not written")
    endif()
  endforeach()
else()
  expect_text("pixels differ (this build has no pendril::image")
endif()

# Same pixels, another print line.
file(WRITE "${WORK}/kit/scenes/walk.txt" "size 8 6\nclear #FFFFFF\nline 0 0 7 5\nprint pattern\nprint size\n")
expect_run(1)
expect_text("first differing print line 1: expected \"pen width 1 offset 0 mask 0001\", got \"pattern 0xFF length 8 steps 11111111\"")

# A scene without print size cannot be checked; a scene outside the manifest fails.
file(WRITE "${WORK}/kit/scenes/walk.txt" "size 8 6\nclear #FFFFFF\nline 0 0 7 5\nprint pen\nprint size\n")
file(WRITE "${WORK}/kit/scenes/new.txt" "size 4 4\n")
expect_run(1)
expect_text("new\n  the last print line is not \"size W H\"")
file(WRITE "${WORK}/kit/scenes/new.txt" "size 4 4\nprint size\n")
expect_run(1)
expect_text("not in the manifest")
expect_text("1 passed, 1 failed")
