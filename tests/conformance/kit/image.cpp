// SPDX-License-Identifier: MIT
// Raw words, run-length expected images, and images as surfaces.
#include "image.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace pendril::conformance {
namespace {

// Turns images into raw little-endian words, run-length bytes or a bitmap surface, and reads the
// first two back. Words are built and split by shifts, so the bytes come out the same on any host
// byte order. Both decoders check the claimed size before allocating pixels and return nullopt for
// bytes that do not fit it; the encoders take the image as given.
void PutWordLE(std::string& Out, uint32_t V)
{
    for (int I = 0; I < 4; ++I) Out += static_cast<char>((V >> (8 * I)) & 0xFF);
}

// Does no bounds check: the caller makes sure that At + 3 lies inside Bytes. The bytes 05 01 00 00
// give 0x105, or 261.
uint32_t WordLE(std::string_view Bytes, size_t At)
{
    uint32_t V = 0;
    // Without the unsigned cast, a byte of 0x80 or more would sign-extend where char is signed and
    // overwrite the higher bits.
    for (int I = 3; I >= 0; --I) V = V << 8 | static_cast<unsigned char>(Bytes[At + I]);
    return V;
}

constexpr std::string_view ExpectedMagic = "PKE1";

}  // namespace

bool SizeIsPlausible(int64_t Width, int64_t Height)
{
    // The side limits are tested first, so the product is at most 2^32 and cannot overflow
    // int64_t. 65536 x 4096 just passes.
    return Width >= 0 && Height >= 0 && Width <= 65536 && Height <= 65536 && Width * Height <= (int64_t(1) << 28);
}

std::optional<Image> ImageFromRaw(std::string_view Bytes, int32_t Width, int32_t Height)
{
    // The size test comes first so that a negative side never reaches the size_t casts.
    if (!SizeIsPlausible(Width, Height) || Bytes.size() != size_t(Width) * size_t(Height) * 4) return std::nullopt;
    Image Picture{Width, Height, std::vector<uint32_t>(size_t(Width) * size_t(Height))};
    for (size_t I = 0; I < Picture.Pixels.size(); ++I) Picture.Pixels[I] = WordLE(Bytes, 4 * I);
    return Picture;
}

std::string RawFromImage(const Image& Picture)
{
    std::string Out;
    Out.reserve(Picture.Pixels.size() * 4);
    for (uint32_t V : Picture.Pixels) PutWordLE(Out, V);
    return Out;
}

std::string EncodeExpected(const ExpectedOutput& Output)
{
    const Image& Picture = Output.Picture;
    std::string Runs;
    uint32_t RunCount = 0;
    // Runs ignore row ends. Pixels A A B become (2, A), (1, B) with RunCount 2; an empty image
    // writes no runs.
    for (size_t I = 0; I < Picture.Pixels.size(); ++RunCount) {
        size_t End = I + 1;
        while (End < Picture.Pixels.size() && Picture.Pixels[End] == Picture.Pixels[I]) ++End;
        PutWordLE(Runs, static_cast<uint32_t>(End - I));
        PutWordLE(Runs, Picture.Pixels[I]);
        I = End;
    }
    std::string Out(ExpectedMagic);
    PutWordLE(Out, static_cast<uint32_t>(Picture.Width));
    PutWordLE(Out, static_cast<uint32_t>(Picture.Height));
    PutWordLE(Out, RunCount);
    return Out + Runs + Output.Printed;
}

std::optional<ExpectedOutput> DecodeExpected(std::string_view Bytes)
{
    if (Bytes.size() < 16 || Bytes.substr(0, 4) != ExpectedMagic) return std::nullopt;
    const uint32_t Width = WordLE(Bytes, 4);
    const uint32_t Height = WordLE(Bytes, 8);
    const uint32_t RunCount = WordLE(Bytes, 12);
    if (!SizeIsPlausible(Width, Height)) return std::nullopt;
    const size_t Total = size_t(Width) * size_t(Height);
    // Every run covers at least one pixel, so more runs than pixels is corrupt.
    if (RunCount > Total || (Bytes.size() - 16) / 8 < RunCount) return std::nullopt;
    ExpectedOutput Output{{int32_t(Width), int32_t(Height), {}}, {}};
    std::vector<uint32_t>& Pixels = Output.Picture.Pixels;
    Pixels.reserve(Total);
    // The run count check above keeps RunsEnd within Bytes, so the word reads and the final substr
    // stay in range.
    const size_t RunsEnd = 16 + size_t(RunCount) * 8;
    for (size_t At = 16; At < RunsEnd; At += 8) {
        const uint32_t Count = WordLE(Bytes, At);
        // Pixels never grows past Total, so the subtraction cannot wrap. With 30 of 36 pixels
        // filled, a count of 7 is refused.
        if (Count == 0 || Count > Total - Pixels.size()) return std::nullopt;
        Pixels.insert(Pixels.end(), Count, WordLE(Bytes, At + 4));
    }
    if (Pixels.size() != Total) return std::nullopt;
    Output.Printed = std::string(Bytes.substr(RunsEnd));
    return Output;
}

void ToSurface(const Image& Picture, TBitmap& Surface)
{
    Surface.SetWidth(Picture.Width);
    Surface.SetHeight(Picture.Height);
    for (int32_t Y = 0; Y < Picture.Height; ++Y) {
        const auto Row = Picture.Pixels.begin() + std::ptrdiff_t(Y) * Picture.Width;
        std::copy(Row, Row + Picture.Width, Surface.ScanLine(Y));
    }
}

std::optional<std::string> ReadFile(const std::string& Path)
{
    std::ifstream In(Path, std::ios::binary);
    if (!In) return std::nullopt;
    std::ostringstream Buffer;
    Buffer << In.rdbuf();
    if (In.bad()) return std::nullopt;
    return std::move(Buffer).str();
}

bool WriteFile(const std::string& Path, std::string_view Bytes)
{
    std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
    Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
    // Closing flushes buffered bytes, so a late write error still shows in the returned state.
    Out.close();
    return static_cast<bool>(Out);
}

}  // namespace pendril::conformance
