# SPDX-License-Identifier: MIT
# cmake -P script, run on the build host whatever the target: writes OUTPUT,
# a C++ fragment with each font file's bytes as a raw string literal and the
# list PENDRIL_BUILTIN_FONTS(X) of X(Identifier, "name"). FONTS is a list of
# name=path pairs separated by '|'. The compiler converts the bytes into
# tables (builtin_fonts.cpp), so this script only copies.
string(REPLACE "|" ";" pairs "${FONTS}")
set(body "// Written by embed_fonts.cmake from the .jhf files; do not edit.\n#pragma once\n#include <string_view>\n")
set(list "#define PENDRIL_BUILTIN_FONTS(X)")
set(index 0)
foreach(pair IN LISTS pairs)
  string(FIND "${pair}" "=" at)
  string(SUBSTRING "${pair}" 0 ${at} name)
  math(EXPR from "${at} + 1")
  string(SUBSTRING "${pair}" ${from} -1 path)
  file(READ "${path}" bytes)
  string(FIND "${bytes}" ")jhf\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${path}: holds the text )jhf\" and cannot be embedded")
  endif()
  string(APPEND body "inline constexpr std::string_view Font${index}Bytes = R\"jhf(${bytes})jhf\";\n")
  string(APPEND list " X(Font${index}, \"${name}\")")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE "${OUTPUT}.new" "${body}${list}\n")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
