// SPDX-License-Identifier: MIT
#include "manifest.h"

#include <sstream>

namespace pendril::conformance {
namespace {

// Reads and writes the manifest text, one scene per line, and stops at the first bad line with its
// number in Error. IsHash accepts just 64 lower-case hex digits, so each digest has a single
// spelling.
bool IsHash(const std::string& Word)
{
    if (Word.size() != 64) return false;
    for (char C : Word)
        if (!((C >= '0' && C <= '9') || (C >= 'a' && C <= 'f'))) return false;
    return true;
}

}  // namespace

std::optional<Manifest> ParseManifest(std::string_view Text, std::string& Error)
{
    Manifest Entries;
    std::istringstream In{std::string(Text)};
    std::string Line;
    for (int Number = 1; std::getline(In, Line); ++Number) {
        if (Line.empty() || Line[0] == '#') continue;
        std::istringstream Words(Line);
        std::string Name, Raw, Printed, Extra;
        Words >> Name >> Raw >> Printed;
        // A word absent from the line leaves its string empty, which IsHash refuses by length.
        if (!IsHash(Raw) || !IsHash(Printed) || (Words >> Extra)) {
            Error = "manifest line " + std::to_string(Number) + ": expected NAME RAW-SHA256 PRINT-SHA256";
            return std::nullopt;
        }
        // emplace keeps the first entry and reports false for a repeated name.
        if (!Entries.emplace(Name, SceneHashes{Raw, Printed}).second) {
            Error = "manifest line " + std::to_string(Number) + ": " + Name + " listed twice";
            return std::nullopt;
        }
    }
    return Entries;
}

std::string FormatManifest(const Manifest& Entries, std::string_view HeaderComment)
{
    std::string Out(HeaderComment);
    // The map iterates in name order, so equal manifests give identical text.
    for (const auto& [Name, Hashes] : Entries) Out += Name + " " + Hashes.Raw + " " + Hashes.Printed + "\n";
    return Out;
}

}  // namespace pendril::conformance
