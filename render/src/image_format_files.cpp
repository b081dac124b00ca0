// SPDX-License-Identifier: MIT
#include "image_format_files.h"

#include <array>
#include <cctype>
#include <stdexcept>
#include <utility>

#ifdef PENDRIL_RENDER_WITH_PNG
#include "pendril/image.h"
#include "pendril/image_formats.h"
#endif

namespace pendril::render {

namespace {

// Ties each picture format to its name and passes a surface to the pendril::image encoder for the
// format asked for. One table serves both directions; its names are lower case and FormatByName
// compares exactly, so FormatOfName lowers a suffix before asking it.
constexpr std::array<std::pair<TImageFormat, std::string_view>, 5> Names = {{
    {TImageFormat::Png, "png"}, {TImageFormat::Ppm, "ppm"}, {TImageFormat::Pgm, "pgm"},
    {TImageFormat::Pbm, "pbm"}, {TImageFormat::Bmp, "bmp"},
}};

}  // namespace

std::string_view FormatName(TImageFormat Format)
{
    for (const auto& [F, Name] : Names)
        if (F == Format) return Name;
    return "png";
}

std::optional<TImageFormat> FormatByName(std::string_view Name)
{
    for (const auto& [F, Known] : Names)
        if (Known == Name) return F;
    return std::nullopt;
}

std::optional<TImageFormat> FormatOfName(std::string_view Path)
{
    const size_t Dot = Path.rfind('.');
    // A slash after the last dot means that the dot belongs to a folder: "out.d/picture" has no
    // suffix.
    if (Dot == std::string_view::npos || Path.find('/', Dot) != std::string_view::npos) return std::nullopt;
    std::string Suffix(Path.substr(Dot + 1));
    for (char& C : Suffix) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
    return FormatByName(Suffix);
}

// The article is always two characters, "a ", and Run cuts it off with substr(2) to get the bare
// name, so the two must change together.
std::string FormatArticle(TImageFormat Format)
{
    std::string Name(FormatName(Format));
    for (char& C : Name) C = static_cast<char>(std::toupper(static_cast<unsigned char>(C)));
    return "a " + Name;
}

std::vector<uint8_t> EncodeImageFormat([[maybe_unused]] const TBitmap& Surface, TImageFormat Format)
{
#ifdef PENDRIL_RENDER_WITH_PNG
    switch (Format) {
    case TImageFormat::Ppm: return image::EncodePpm(Surface);
    case TImageFormat::Pgm: return image::EncodePgm(Surface);
    case TImageFormat::Pbm: return image::EncodePbm(Surface);
    case TImageFormat::Bmp: return image::EncodeBmp(Surface);
    // PNG leaves the switch for the return below, which thus also ends the function for a value
    // outside the list.
    case TImageFormat::Png: break;
    }
    return image::EncodePng(Surface);
#else
    (void)Format;
    throw std::runtime_error("this pendril-render was built without pendril::image (PENDRIL_RENDER_PNG=OFF)");
#endif
}

}  // namespace pendril::render
