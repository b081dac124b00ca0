// SPDX-License-Identifier: MIT
// The report of a scene whose pixels differ from the manifest's.
#pragma once

#include <filesystem>
#include <string>

#include "image.h"

namespace pendril::conformance {

// "  pixels differ; first differing pixel ...\n  pictures: ...\n": writes
// NAME.actual.png into Failures and, given the kit's expected image (one that
// matches the manifest), NAME.expected.png and NAME.diff.png, and names the
// first differing pixel. A build without pendril::image says only that the
// pixels differ.
std::string DescribePixelMismatch(const std::filesystem::path& Failures, const std::string& Name,
                                  const Image& Actual, const Image* Expected);

}  // namespace pendril::conformance
