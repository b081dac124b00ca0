// SPDX-License-Identifier: MIT
// libpng reports errors by longjmp to a setjmp in the function that called
// it. Only frames without destructors may lie between the two: libpng's own,
// the callbacks here, and the functions that call setjmp, whose buffers and
// results belong to their callers. The message is kept in a fixed array, so
// that recording it cannot fail.
#pragma once

#include <png.h>

#include <string>

namespace pendril::image {

struct TPngFailure {
    char Message[160] = "";
};

// Handlers for png_create_*_struct, with a TPngFailure as the error pointer:
// errors keep their message and jump back, warnings are dropped.
void RecordPngError(png_structp Png, png_const_charp Message);
void IgnorePngWarning(png_structp Png, png_const_charp Message);

// "what: the recorded message", or "what" alone when libpng gave none.
std::string DescribePngFailure(const char* What, const TPngFailure& Failure);

}  // namespace pendril::image
