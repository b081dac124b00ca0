// SPDX-License-Identifier: MIT
// The -o formats other than PNG, encoded by pendril::image.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pendril/bitmap.h"
#include "pendril_render/surface_files.h"

namespace pendril::render {

// Throws std::runtime_error (pendril::image's error) or std::bad_alloc.
std::vector<uint8_t> EncodeImageFormat(const TBitmap& Surface, TImageFormat Format);

// "a PNG", "a PPM", ..., "a BMP", for messages.
std::string FormatArticle(TImageFormat Format);

}  // namespace pendril::render
