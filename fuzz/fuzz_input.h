// SPDX-License-Identifier: MIT
// FuzzInput: reads typed values from a fuzzer's bytes, one call per value, so
// that the order in which values are taken never depends on the order in
// which a compiler evaluates function arguments (take each value into a
// local first). Past the end every read gives 0, so any byte string decodes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace pendril::fuzz {

class FuzzInput {
public:
    FuzzInput(const uint8_t* Data, size_t Size) : FData(Data), FSize(Size) {}

    bool Exhausted() const { return FPos >= FSize; }

    uint8_t Byte() { return FPos < FSize ? FData[FPos++] : 0; }
    bool Flag() { return (Byte() & 1) != 0; }

    uint16_t Word16()
    {
        const uint16_t Lo = Byte();
        const uint16_t Hi = Byte();
        return static_cast<uint16_t>(Lo | (Hi << 8));
    }

    uint32_t Word32()
    {
        const uint32_t Lo = Word16();
        const uint32_t Hi = Word16();
        return Lo | (Hi << 16);
    }

    // A surface dimension: mostly 0..300, now and then a negative value, which
    // the bitmap treats as 0.
    int32_t Dimension()
    {
        const uint16_t V = Word16();
        if (V < 0xFF00) return static_cast<int32_t>(V % 301);
        static constexpr std::array<int32_t, 4> Negative = {-1, -2, -300,
                                                            std::numeric_limits<int32_t>::min()};
        return Negative[V % Negative.size()];
    }

    // A coordinate on an axis of the given extent (the surface's width or
    // height), biased toward the places where clipping and number formats
    // change. The selector byte s chooses:
    //   0x00..0x3F  s - 0x20: around 0, -32 .. 31
    //   0x40..0x7F  Extent + s - 0x60: around the far edge
    //   0x80..0xBF  one of the special values below
    //   0xC0..0xDF  a 16-bit signed value follows, little-endian
    //   0xE0..0xFF  a 32-bit value follows, little-endian
    int32_t Coordinate(int32_t Extent)
    {
        const uint8_t S = Byte();
        if (S < 0x40) return int32_t(S) - 0x20;
        if (S < 0x80) return static_cast<int32_t>(int64_t(Extent) + S - 0x60);
        if (S < 0xC0) return Specials[(S - 0x80u) % Specials.size()];
        if (S < 0xE0) return static_cast<int16_t>(Word16());
        return static_cast<int32_t>(Word32());
    }

private:
    static constexpr std::array<int32_t, 26> Specials = {
        32767,      -32767,      32768,      -32768,      65535,
        -65535,     65536,       -65536,     65537,       -65537,
        16777216,   -16777216,   16777217,   -16777217,   8388608,
        -8388608,   1073741824,  -1073741824, 2147483647, -2147483647,
        std::numeric_limits<int32_t>::min(), 2147483646, 100000, -100000,
        131072, -131072,
    };

    const uint8_t* FData;
    size_t FSize;
    size_t FPos = 0;
};

}  // namespace pendril::fuzz
