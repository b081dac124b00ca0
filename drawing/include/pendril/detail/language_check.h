// SPDX-License-Identifier: MIT
// Included first by every public header: an older language standard stops
// the compiler here with one line that says what to do, instead of the
// template errors that C++17 gives further down.
#pragma once

#if !(__cplusplus >= 202002L || (defined(_MSVC_LANG) && _MSVC_LANG >= 202002L))
// A file that does not exist: a fatal error, so nothing after it is compiled.
#include "Pendril needs C++20: compile with -std=c++20 or newer"
#endif
