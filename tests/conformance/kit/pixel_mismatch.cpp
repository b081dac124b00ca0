// SPDX-License-Identifier: MIT
// The pixel report with pictures, through pendril::image.
#include "pixel_mismatch.h"

#include "pendril/image.h"

namespace pendril::conformance {

namespace {

// A picture for a person to look at; one that cannot be written is named in
// the report instead.
std::string WritePicture(const std::filesystem::path& Path, const TBitmap& Surface)
{
    if (Surface.Width() <= 0 || Surface.Height() <= 0) return "";
    try {
        image::WritePng(Surface, Path);
        return "";
    } catch (const image::TImageError& Error) {
        return std::string("\n  ") + Error.what();
    }
}

}  // namespace

std::string DescribePixelMismatch(const std::filesystem::path& Failures, const std::string& Name,
                                  const Image& Actual, const Image* Expected)
{
    std::string Report = "  pixels differ";
    TBitmap ActualSurface, ExpectedSurface, Diff;
    ToSurface(Actual, ActualSurface);
    std::string Unwritten = WritePicture(Failures / (Name + ".actual.png"), ActualSurface);
    std::string Pictures = ".actual.png";
    if (Expected) {
        ToSurface(*Expected, ExpectedSurface);
        const auto Difference = image::Compare(ExpectedSurface, ActualSurface);
        if (Difference.First) Report += "; " + image::DescribeFirstDifference(Difference);
        image::DiffPicture(ExpectedSurface, ActualSurface, Diff);
        Unwritten += WritePicture(Failures / (Name + ".expected.png"), ExpectedSurface);
        Unwritten += WritePicture(Failures / (Name + ".diff.png"), Diff);
        Pictures = ".{expected,actual,diff}.png";
    }
    return Report + Unwritten + "\n  pictures: " + (Failures / Name).string() + Pictures + "\n";
}

}  // namespace pendril::conformance
