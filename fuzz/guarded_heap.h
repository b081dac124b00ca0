// SPDX-License-Identifier: MIT
// Guard words around every block that global operator new hands out, for the
// builds that run without AddressSanitizer: a write just before or just past
// a block (the pixel memory of a surface among them) damages a guard, which
// BlockIsIntact reports and operator delete turns into an abort. Under
// AddressSanitizer the sanitizer's own red zones do this job, the allocator is
// left alone and BlockIsIntact only confirms what it can.
#pragma once

#include <cstddef>

namespace pendril::fuzz {

// True when Block is the start of a live block of exactly Bytes bytes whose
// guard words are intact. Always true under AddressSanitizer.
bool BlockIsIntact(const void* Block, size_t Bytes);

// Whether the guard words are in use in this build.
bool GuardWordsActive();

}  // namespace pendril::fuzz
