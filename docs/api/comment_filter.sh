#!/bin/sh
# SPDX-License-Identifier: MIT
# Doxygen input filter: a header's // comments read as ///, its first comment
# block as the file's description (marked @file at the end of its first
# line), the licence line as an empty one, so line numbers stay.
exec awk '
  /^\/\/ SPDX-License-Identifier:/ { print ""; next }
  top != "done" && /^\/\/( |$)/ {
    sub(/^\/\//, "//!")
    if (top == "") { $0 = $0 " @file"; top = "in" }
    print
    next
  }
  top == "in" || NF > 0 { top = "done" }
  /^ *\/\/( |$)/ { sub(/^ *\/\//, "&/") }
  { print }
' "$1"
