// SPDX-License-Identifier: MIT
// TFont and the run-time loader of .jhf fonts (the parser is jhf_parse.h,
// shared with the build-time conversion).
#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "jhf_parse.h"
#include "pendril/text.h"

namespace pendril::text {

// Finds glyphs by code point and turns .jhf bytes into fonts. LoadFont reads a whole file and
// passes it to LoadFontFromMemory, which parses twice: first to validate and count, then to fill
// tables of exactly that size. The font keeps only spans into them, so FStorage must own them.
TFont::TFont(std::string Name, std::span<const TGlyph> Glyphs, std::span<const TGlyphPoint> Points,
             std::shared_ptr<const void> Storage, std::span<const TCodeMapping> Extra)
    : FName(std::move(Name)), FGlyphs(Glyphs), FPoints(Points), FStorage(std::move(Storage)), FExtra(Extra)
{
}

const TGlyph* TFont::Find(char32_t Code) const
{
    if (Code < FirstCode) return nullptr;
    // Direct places win over Extra: 'A' (65) is glyph 33.
    if (Code - FirstCode < FGlyphs.size()) return &FGlyphs[Code - FirstCode];
    const auto It = std::lower_bound(FExtra.begin(), FExtra.end(), Code,
                                     [](const TCodeMapping& M, char32_t C) { return M.Code < C; });
    // lower_bound may stop at a larger code, and a mapping may name a glyph beyond the table.
    if (It == FExtra.end() || It->Code != Code || It->Glyph >= FGlyphs.size()) return nullptr;
    return &FGlyphs[It->Glyph];
}

namespace {

struct TLoadedFont {
    std::vector<TGlyph> Glyphs;
    std::vector<TGlyphPoint> Points;
};

}  // namespace

TFont LoadFontFromMemory(std::string_view Bytes, std::string Name)
{
    const detail::TJhfStatus Counted = detail::CountJhf(Bytes);
    if (!Counted.Ok)
        throw TFontError(Name + ":" + std::to_string(Counted.Line) + ": " + std::string(Counted.What));
    auto Storage = std::make_shared<TLoadedFont>();
    Storage->Glyphs.resize(Counted.Glyphs);
    Storage->Points.resize(Counted.Points);
    detail::TFillingSink<std::vector<TGlyph>, std::vector<TGlyphPoint>> Sink{Storage->Glyphs, Storage->Points};
    // The sink writes by unchecked index, so both vectors must already have their counted sizes.
    detail::ParseJhf(Bytes, Sink);
    // Taken before Storage is moved from; the move leaves the vectors in place.
    const std::span<const TGlyph> Glyphs = Storage->Glyphs;
    const std::span<const TGlyphPoint> Points = Storage->Points;
    return TFont(std::move(Name), Glyphs, Points, std::move(Storage));
}

TFont LoadFont(const std::filesystem::path& Path)
{
    std::ifstream In(Path, std::ios::binary);
    if (!In) throw TFontError(Path.string() + ": cannot be opened");
    std::ostringstream Bytes;
    Bytes << In.rdbuf();
    if (In.bad()) throw TFontError(Path.string() + ": cannot be read");
    return LoadFontFromMemory(Bytes.str(), Path.string());
}

}  // namespace pendril::text
