// SPDX-License-Identifier: MIT
// Helpers for the renderer's tests: the shared scratch folder, files read
// back whole, PNG files read into a surface, and an in-process run of the
// program.
#pragma once

#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "pendril/bitmap.h"
#include "pendril/image.h"
#include "pendril_render/render_main.h"
#include "scratch_dir.h"

namespace pendril::render::testing {

using pendril::testing::TScratchDir;

inline std::optional<std::string> ReadFile(const std::string& Path)
{
    std::ifstream In(Path, std::ios::binary);
    if (!In) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& Path, std::string_view Text)
{
    std::ofstream(Path, std::ios::binary) << Text;
}

// The PNG file at Path, read by pendril::image; a file it cannot read
// throws TImageError, which names the path and the cause.
inline TBitmap ReadPicture(const std::string& Path)
{
    TBitmap Picture;
    image::ReadPng(Path, Picture);
    return Picture;
}

struct TRun {
    int Status = 0;
    std::string Out;
    std::string Err;
};

// Runs the program with Args, the script Stdin on standard input.
inline TRun Render(const std::vector<std::string>& Args, const std::string& Stdin = "")
{
    std::vector<std::string_view> Views(Args.begin(), Args.end());
    std::istringstream In(Stdin);
    std::ostringstream Out, Err;
    TRun Run;
    Run.Status = RenderMain(Views, In, Out, Err);
    Run.Out = Out.str();
    Run.Err = Err.str();
    return Run;
}

}  // namespace pendril::render::testing
