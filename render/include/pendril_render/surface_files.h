// Writing a surface to files that appear whole or not at all: each output is
// written to a temporary file in its own folder and renamed into place only
// when every output has been written.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pendril/bitmap.h"

namespace pendril::render {

enum class TFileKind : uint8_t {
    Png,  // 8-bit RGB; the pixel's top byte is not written
    Raw,  // Width x Height 32-bit words, little-endian, row 0 first
};

struct TOutputFile {
    TFileKind Kind;
    std::string Path;
};

// The refusal of a PNG output for a surface of Width x Height, if any: a PNG
// needs at least one pixel.
std::optional<std::string> CheckOutputSize(const TOutputFile& Output, int32_t Width, int32_t Height);

// Writes every output or none: on failure no output path is created or
// changed, and the message names the path and the reason. A PNG of a surface
// without pixels is refused (a raw file of one is empty).
std::optional<std::string> WriteOutputs(const TBitmap& Surface, const std::vector<TOutputFile>& Outputs);

}  // namespace pendril::render
