// SPDX-License-Identifier: MIT
// The pixel report of a build without pendril::image (no libpng): the hashes
// still decide, but there is nothing to draw the pictures with.
#include "pixel_mismatch.h"

namespace pendril::conformance {

std::string DescribePixelMismatch(const std::filesystem::path&, const std::string&, const Image&, const Image*)
{
    return "  pixels differ (this build has no pendril::image: no first differing pixel, no pictures)\n";
}

}  // namespace pendril::conformance
