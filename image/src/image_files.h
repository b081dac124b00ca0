// SPDX-License-Identifier: MIT
// Whole files as bytes; failures become TImageError naming the path.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace pendril::image {

std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& Path);

// Creates or replaces the file; a file left half written is removed.
void WriteFileBytes(const std::filesystem::path& Path, std::span<const uint8_t> Bytes);

}  // namespace pendril::image
