// SPDX-License-Identifier: MIT
// The fonts converted while compiling: builtin_font_data.inc (written by
// cmake/embed_fonts.cmake from the .jhf files) holds each file's bytes, and
// the constexpr parser turns them into tables here, so a damaged file stops
// the build and nothing is parsed at run time.
#include <array>
#include <string_view>
#include <vector>

#include "jhf_parse.h"
#include "letter_maps.h"
#include "pendril/text.h"

#if PENDRIL_TEXT_HAS_FONTS
#include "builtin_font_data.inc"
#endif

namespace pendril::text {

namespace {

#if PENDRIL_TEXT_HAS_FONTS
#define PENDRIL_CONVERT_FONT(Ident, Name)                                                                    \
    constexpr detail::TJhfStatus Ident##Counts = detail::CountJhf(Ident##Bytes);                             \
    static_assert(Ident##Counts.Ok, "built-in font " Name " does not parse");                                \
    constexpr auto Ident##Table = detail::BuildJhf<Ident##Counts.Glyphs, Ident##Counts.Points>(Ident##Bytes);
PENDRIL_BUILTIN_FONTS(PENDRIL_CONVERT_FONT)
#undef PENDRIL_CONVERT_FONT

#define PENDRIL_LIST_FONT(Ident, Name)                                                                          \
    TFont(Name, Ident##Table.Glyphs, std::span<const TGlyphPoint>(Ident##Table.Points).first(Ident##Counts.Points), \
          {}, detail::LettersOf(Name)),
const std::vector<TFont>& Fonts()
{
    static const std::vector<TFont> List{PENDRIL_BUILTIN_FONTS(PENDRIL_LIST_FONT)};
    return List;
}
#undef PENDRIL_LIST_FONT
#else
const std::vector<TFont>& Fonts()
{
    static const std::vector<TFont> List;
    return List;
}
#endif

}  // namespace

std::span<const TFont> BuiltinFonts() { return Fonts(); }

bool FontsBuiltIn() { return !Fonts().empty(); }

const TFont* FindBuiltinFont(std::string_view Name)
{
    for (const TFont& Font : Fonts())
        if (Font.Name() == Name) return &Font;
    return nullptr;
}

const TFont& DefaultFont()
{
    static const TFont Empty("none", {}, {});
    const TFont* Sans = FindBuiltinFont("sans");
    return Sans != nullptr ? *Sans : Empty;
}

}  // namespace pendril::text
