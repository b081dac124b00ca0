// SPDX-License-Identifier: MIT
// Fuzz target: the bytes are a PNG file. Decoding gives either a surface of
// the picture's size or a TImageError that leaves the surface as it was;
// never a crash, a hang or a read past the bytes. A decoded surface encodes
// and decodes again to the same pixels.
#include <cstdint>
#include <span>
#include <vector>

#include "pendril/image.h"
#include "surface_invariants.h"

namespace pendril::fuzz {
namespace {

// Pictures claiming more pixels than this are not decoded: the reader's own
// limit (2^28) is sound, but allocating that much per input would drown the
// fuzzer.
constexpr uint64_t MaxDecodedPixels = uint64_t{1} << 20;

uint32_t BigEndianAt(std::span<const uint8_t> Bytes, size_t At)
{
    return uint32_t(Bytes[At]) << 24 | uint32_t(Bytes[At + 1]) << 16 | uint32_t(Bytes[At + 2]) << 8 | Bytes[At + 3];
}

std::vector<uint32_t> PixelsOf(const TBitmap& Surface)
{
    std::vector<uint32_t> Out;
    for (int32_t Y = 0; Y < Surface.Height(); ++Y)
        Out.insert(Out.end(), Surface.ScanLine(Y), Surface.ScanLine(Y) + Surface.Width());
    return Out;
}

void DecodeBytes(std::span<const uint8_t> Bytes)
{
    // The header's size sits at bytes 16 to 23 of any PNG.
    if (Bytes.size() >= 24 && uint64_t(BigEndianAt(Bytes, 16)) * BigEndianAt(Bytes, 20) > MaxDecodedPixels) return;

    TBitmap Surface(TRowOrder::TopDown);
    Surface.SetWidth(3);
    Surface.SetHeight(2);
    for (int32_t Y = 0; Y < 2; ++Y)
        for (int32_t X = 0; X < 3; ++X) Surface.ScanLine(Y)[X] = uint32_t(0x01000000 * (Y * 3 + X + 1));
    const std::vector<uint32_t> Before = PixelsOf(Surface);
    try {
        image::DecodePng(Bytes, Surface);
    } catch (const image::TImageError&) {
        Expect(Surface.Width() == 3 && Surface.Height() == 2 && PixelsOf(Surface) == Before,
               "a refused PNG leaves the surface as it was");
        return;
    }
    Expect(Surface.Width() > 0 && Surface.Height() > 0, "a decoded PNG has pixels");
    const std::vector<uint32_t> Decoded = PixelsOf(Surface);
    for (uint32_t P : Decoded) Expect(P <= 0x00FFFFFF, "decoded pixels have a top byte of 0");
    TBitmap Again;
    image::DecodePng(image::EncodePng(Surface), Again);
    Expect(PixelsOf(Again) == Decoded, "a decoded surface survives encoding and decoding again");
}

}  // namespace
}  // namespace pendril::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    pendril::fuzz::DecodeBytes({Data, Size});
    return 0;
}
