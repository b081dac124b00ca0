// SPDX-License-Identifier: MIT
// What the C++ library of Debian's emscripten (3.1.6) lacks of C++20 and the
// project's sources use, included before every source of the WebAssembly
// build. Each piece stands aside where the library has its own.
#pragma once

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
