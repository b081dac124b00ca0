// SPDX-License-Identifier: MIT
// Surfaces of known or seeded pixels for the image component's tests, and
// the shared scratch folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "pendril/bitmap.h"
#include "scratch_dir.h"

namespace pendril::image::testing {

inline uint32_t NextRandom(uint32_t& State)
{
    State = State * 1664525u + 1013904223u;
    return State >> 8 | State << 24;
}

// Runs of white broken by random words, top bytes included.
inline void FillRandom(TBitmap& Surface, uint32_t Seed)
{
    uint32_t State = Seed, V = 0x00FFFFFF;
    for (int32_t Y = 0; Y < Surface.Height(); ++Y)
        for (int32_t X = 0; X < Surface.Width(); ++X) {
            if (NextRandom(State) % 4 == 0) V = NextRandom(State) % 3 == 0 ? 0x00FFFFFF : NextRandom(State);
            Surface.ScanLine(Y)[X] = V;
        }
}

inline void Resize(TBitmap& Surface, int32_t Width, int32_t Height)
{
    Surface.SetWidth(Width);
    Surface.SetHeight(Height);
}

// Every pixel, row 0 first, so that gtest prints a difference.
inline std::vector<uint32_t> PixelsOf(const TBitmap& Surface)
{
    std::vector<uint32_t> Out;
    for (int32_t Y = 0; Y < Surface.Height(); ++Y)
        Out.insert(Out.end(), Surface.ScanLine(Y), Surface.ScanLine(Y) + Surface.Width());
    return Out;
}

using pendril::testing::TScratchDir;

// The bytes of the file at Path (none when it cannot be read).
inline std::vector<uint8_t> FileBytes(const std::filesystem::path& Path)
{
    std::ifstream In(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

}  // namespace pendril::image::testing
