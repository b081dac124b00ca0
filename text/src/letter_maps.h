// SPDX-License-Identifier: MIT
// The Unicode letters of the built-in Greek and Cyrillic fonts. Their files
// put the letters on ASCII places (Greek alpha on 'a', Cyrillic sha on 'q');
// these maps let UTF-8 text name the letters themselves. Letters[k] draws
// the glyph of Places[k]; docs/text.md lists both strings.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "pendril/text.h"

namespace pendril::text::detail {

inline constexpr std::u32string_view GreekLetters =
    U"ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩαβγδεζηθικλμνξοπρστυφχψωϑ";
inline constexpr std::string_view GreekPlaces = "ABGDEZHQIKLMNXOPRSTUFCYWabgdezhqiklmnxoprstufcywq";

// Ё and ё are drawn as Е and е: the font has no diaeresis.
inline constexpr std::u32string_view CyrillicLetters =
    U"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюяЁё";
inline constexpr std::string_view CyrillicPlaces = "ABVGD[HZIEKLMNOPRSTYFX`JQW]$_CU^abvgd{hzieklmnoprstyfx%jqw|&~cu}[{";

template <size_t N>
constexpr std::array<TCodeMapping, N> LetterMap(std::u32string_view Letters, std::string_view Places)
{
    std::array<TCodeMapping, N> Map{};
    for (size_t K = 0; K < N; ++K) Map[K] = {Letters[K], uint32_t(Places[K] - char(TFont::FirstCode))};
    std::sort(Map.begin(), Map.end(), [](const TCodeMapping& A, const TCodeMapping& B) { return A.Code < B.Code; });
    return Map;
}

inline constexpr auto GreekMap = LetterMap<GreekLetters.size()>(GreekLetters, GreekPlaces);
inline constexpr auto CyrillicMap = LetterMap<CyrillicLetters.size()>(CyrillicLetters, CyrillicPlaces);
static_assert(GreekLetters.size() == GreekPlaces.size() && CyrillicLetters.size() == CyrillicPlaces.size());

// The extra code points of the built-in font called Name.
constexpr std::span<const TCodeMapping> LettersOf(std::string_view Name)
{
    if (Name == "greek") return GreekMap;
    if (Name == "cyrillic") return CyrillicMap;
    return {};
}

}  // namespace pendril::text::detail
