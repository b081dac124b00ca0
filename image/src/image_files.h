// SPDX-License-Identifier: MIT
// Whole files as bytes; failures become TImageError naming the path.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "pendril/image.h"

namespace pendril::image {

// The file's bytes, read only as far as its first bytes are Signature (none
// by default) and its size is at most MaxBytes; a folder, a device that never
// ends, a file of something else or one too large is a TImageError naming
// the path.
std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& Path, std::span<const uint8_t> Signature = {},
                                   uint64_t MaxBytes = MaxPngFileBytes);

// Creates or replaces the file through the project's file writer: beside
// it and renamed into place, links followed, a device or pipe written
// directly; a failure leaves the path as it was. TImageError names the
// path and the cause.
void WriteFileBytes(const std::filesystem::path& Path, std::span<const uint8_t> Bytes);

}  // namespace pendril::image
