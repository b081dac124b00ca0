// SPDX-License-Identifier: MIT
// The names that scripts, Python and the C interface give the numbered
// settings: the sixteen line patterns (the TLinePattern names without their
// prefix, words joined by hyphens: lpDash2Gap2 is "dash2-gap2") and the
// sixteen hatch kinds (THatchKind likewise). Entry N names number N.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace pendril {

inline constexpr std::array<std::string_view, 16> LinePatternNames = {
    "solid",      "dash1-gap1", "dash1-gap3", "dash1-gap7", "dash2-gap2", "dash2-gap6",
    "dash3-gap1", "dash3-gap5", "dash4-gap4", "dash5-gap3", "dash6-gap2", "dash7-gap1",
    "dash3-gap2-dash1-gap2",    "dash3-gap1-dash1-gap1-dash1-gap1",
    "dash4-gap1-dash2-gap1",    "dash5-gap1-dash1-gap1",
};

inline constexpr std::array<std::string_view, 16> HatchKindNames = {
    "spokes",          "rising",         "falling",      "cross",           "horizontal",
    "vertical",        "grid",           "checker",      "rising-dense",    "falling-dense",
    "cross-dense",     "horizontal-dense", "vertical-dense", "grid-dense",  "diamonds",
    "solid",
};

// The number that Names gives Name (exact, case-sensitive), or nothing.
constexpr std::optional<int> NumberOfName(const std::array<std::string_view, 16>& Names, std::string_view Name)
{
    for (size_t I = 0; I < Names.size(); ++I)
        if (Names[I] == Name) return static_cast<int>(I);
    return std::nullopt;
}

}  // namespace pendril
