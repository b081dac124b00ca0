// SPDX-License-Identifier: MIT
// What the C and C++ libraries of Debian's emscripten (3.1.6) lack of what
// the project's sources use, included before every source of the WebAssembly
// build. Each piece stands aside where the library has its own.
#pragma once

// Linux's renameat2, which the file writer tries before a plain rename: here
// it reports ENOSYS, as a kernel without it does, and the writer takes its
// portable path. (The module has no file system; this only lets the shared
// sources compile.)
#if defined(__EMSCRIPTEN__) && !defined(RENAME_EXCHANGE)
#include <errno.h>
#define RENAME_NOREPLACE (1 << 0)
#define RENAME_EXCHANGE (1 << 1)
static inline int renameat2(int, const char*, int, const char*, unsigned int)
{
    errno = ENOSYS;
    return -1;
}
#endif

#ifdef __cplusplus
#include <version>
#if !defined(__cpp_lib_bit_cast)
#include <cstring>
#include <type_traits>

namespace std {

template <class To, class From>
    requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& Value) noexcept
{
    return __builtin_bit_cast(To, Value);
}

}  // namespace std
#endif
#endif
