// SPDX-License-Identifier: MIT
// A scene's pixels as the kit handles them, and the two files it keeps or
// reads: the renderer's raw words and the compact expected image kept beside
// the manifest. PNG pictures and their comparison come from pendril::image,
// through ToSurface.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pendril/bitmap.h"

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

// The image as a surface's pixels (resized to the image's size).
void ToSurface(const Image& Picture, TBitmap& Surface);

// Whole-file helpers; Read gives nothing when the file cannot be read.
std::optional<std::string> ReadFile(const std::string& Path);
bool WriteFile(const std::string& Path, std::string_view Bytes);

}  // namespace pendril::conformance
