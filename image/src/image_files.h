// SPDX-License-Identifier: MIT
// Whole files as bytes; failures become TImageError naming the path.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace pendril::image {

std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& Path);

// Creates or replaces the file through the project's file writer: beside
// it and renamed into place, links followed, a device or pipe written
// directly; a failure leaves the path as it was. TImageError names the
// path and the cause.
void WriteFileBytes(const std::filesystem::path& Path, std::span<const uint8_t> Bytes);

}  // namespace pendril::image
