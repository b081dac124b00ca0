// Helpers for the renderer's tests: a scratch folder, files read back whole,
// PNGs decoded to RGB, and an in-process run of the program.
#pragma once

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "pendril_render/render_main.h"

namespace pendril::render::testing {

// A fresh folder, removed with everything in it at the end of the test.
class TScratchDir {
public:
    TScratchDir()
    {
        std::string Template = (std::filesystem::temp_directory_path() / "pendril-render-test-XXXXXX").string();
        if (!mkdtemp(Template.data())) std::abort();
        FPath = Template;
    }
    // Folders a test made read-only are opened up first, so that all goes.
    ~TScratchDir()
    {
        std::error_code Ignored;
        std::filesystem::permissions(FPath, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     Ignored);
        for (auto It = std::filesystem::recursive_directory_iterator(FPath, Ignored);
             It != std::filesystem::recursive_directory_iterator(); It.increment(Ignored))
            if (It->is_directory(Ignored) && !It->is_symlink(Ignored))
                std::filesystem::permissions(It->path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add, Ignored);
        std::filesystem::remove_all(FPath, Ignored);
    }
    TScratchDir(const TScratchDir&) = delete;
    TScratchDir& operator=(const TScratchDir&) = delete;

    std::string operator/(std::string_view Name) const { return (FPath / Name).string(); }
    const std::filesystem::path& Path() const { return FPath; }

    // Names of everything in the folder, sorted.
    std::vector<std::string> Entries() const { return EntriesOf(FPath); }

    static std::vector<std::string> EntriesOf(const std::filesystem::path& Folder)
    {
        std::vector<std::string> Names;
        for (const auto& E : std::filesystem::directory_iterator(Folder)) Names.push_back(E.path().filename());
        std::sort(Names.begin(), Names.end());
        return Names;
    }

private:
    std::filesystem::path FPath;
};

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

struct TRgbImage {
    uint32_t Width = 0;
    uint32_t Height = 0;
    std::vector<uint32_t> Pixels;  // 0x00RRGGBB, row 0 first
};

inline std::optional<TRgbImage> ReadPng(const std::string& Path)
{
    png_image Image{};
    Image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&Image, Path.c_str())) return std::nullopt;
    Image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> Bytes(PNG_IMAGE_SIZE(Image));
    if (!png_image_finish_read(&Image, nullptr, Bytes.data(), 0, nullptr)) return std::nullopt;
    TRgbImage Out{Image.width, Image.height, {}};
    for (size_t I = 0; I + 2 < Bytes.size(); I += 3)
        Out.Pixels.push_back(uint32_t{Bytes[I]} << 16 | uint32_t{Bytes[I + 1]} << 8 | Bytes[I + 2]);
    return Out;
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
