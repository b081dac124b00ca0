// SPDX-License-Identifier: MIT
// The script commands and print items, each written once: the parser reads
// its arguments from these tables, --help lists them, and the tests check
// that the language reference and the man page name every one. Adding a
// command is one row here (and its action in the runner).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "pendril_render/script.h"

namespace pendril::render {

// HatchMode: off, 8 or 24, kept as 0, 8 or 24; RgbOrOff: off or a colour,
// kept as 0 or 1 with the colour in the command's Rgb.
// FillRule: nonzero or evenodd, kept as 0 or 1. PatternName and HatchName: a
// byte or one of the names of pendril/setting_names.h, kept as the byte.
enum class TArg : uint8_t { Int32, Byte, Rgb, OnOff, Item, HatchMode, RgbOrOff, FillRule, PatternName, HatchName };

struct TCommandSpec {
    std::string_view Name;
    TOp Op;
    std::string_view Usage;    // the argument names, as shown in messages and --help
    std::string_view Summary;  // what it does, a few words for --help
    std::array<TArg, 5> Args;
    uint8_t ArgCount;          // polygon, shapes, line-ends: 0, their words are read apart
};

struct TPrintItemSpec {
    std::string_view Name;
    TPrintItem Item;
};

std::span<const TCommandSpec> CommandSpecs();

// "line X1 Y1 X2 Y2": the name, and the argument names after a space if any.
std::string CommandSyntax(const TCommandSpec& Spec);
std::span<const TPrintItemSpec> PrintItemSpecs();

// The table entry of the command called Name, or nullptr.
const TCommandSpec* FindCommand(std::string_view Name);

// The name of Known that Name most likely misspells: the same name in
// another case, or one within two letters inserted, removed or changed
// (fewer than half of Name's letters).
std::optional<std::string_view> SuggestName(std::string_view Name, std::span<const std::string_view> Known);
// SuggestName among the command names.
std::optional<std::string_view> SuggestCommand(std::string_view Name);

}  // namespace pendril::render
