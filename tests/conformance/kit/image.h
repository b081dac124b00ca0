// A scene's pixels as the kit handles them, and the three files it keeps or
// writes: the renderer's raw words, the compact expected image kept beside the
// manifest, and PNG pictures for a person to look at.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pendril::conformance {

// Pixel words in image order: row 0 first, each row left to right.
struct Image {
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<uint32_t> Pixels;

    friend bool operator==(const Image&, const Image&) = default;
};

// The sizes any kit file may claim, the renderer's own limits: each side at
// most 65536, at most 2^28 pixels. Checked before anything is allocated.
bool SizeIsPlausible(int64_t Width, int64_t Height);

// Raw words as the renderer writes them (little-endian, image order). Empty
// when the byte count is not Width x Height x 4.
std::optional<Image> ImageFromRaw(std::string_view Bytes, int32_t Width, int32_t Height);
std::string RawFromImage(const Image& Picture);

// What the kit keeps of a scene's expected output, to show a mismatch.
struct ExpectedOutput {
    Image Picture;
    std::string Printed;  // the print lines, exactly as the renderer wrote them

    friend bool operator==(const ExpectedOutput&, const ExpectedOutput&) = default;
};

// The file format of ExpectedOutput: "PKE1"; width, height and the number of
// runs as 32-bit little-endian words; the runs as (count, value) word pairs
// covering every pixel in image order; then the print lines to the end.
// Lines on a plain background compress well this way, and the format needs
// nothing beyond the standard library on any platform.
std::string EncodeExpected(const ExpectedOutput& Output);
std::optional<ExpectedOutput> DecodeExpected(std::string_view Bytes);

// An 8-bit RGB PNG (the top byte of each word dropped), stored without
// compression so that the writer needs no library.
std::string EncodePng(const Image& Picture);

// The first pixel, in image order, at which two images differ, over the area
// they share; when they agree there but differ in size, the first pixel
// outside the smaller one.
struct PixelDifference {
    int32_t X = 0;
    int32_t Y = 0;
    std::optional<uint32_t> Expected;  // empty: outside that image
    std::optional<uint32_t> Actual;
};
std::optional<PixelDifference> FirstDifference(const Image& Expected, const Image& Actual);

// A picture of where two images differ, as large as the larger of the two:
// pixels that agree show the expected image faded toward white, differing
// pixels (including those present in one image only) are pure red.
Image DiffPicture(const Image& Expected, const Image& Actual);

// Whole-file helpers; Read gives nothing when the file cannot be read.
std::optional<std::string> ReadFile(const std::string& Path);
bool WriteFile(const std::string& Path, std::string_view Bytes);

}  // namespace pendril::conformance
