// Encoders from a surface to an open file. Each returns false on a write or
// library error; the caller owns the file and discards it then.
#pragma once

#include <cstdio>

#include "pendril/bitmap.h"

namespace pendril::render {

// Precondition: the surface has pixels.
bool EncodePng(const TBitmap& Surface, std::FILE* File);

bool EncodeRaw(const TBitmap& Surface, std::FILE* File);

}  // namespace pendril::render
