// SPDX-License-Identifier: MIT
#include "pendril_files/shown_bytes.h"

namespace pendril::files {

// Escapes byte by byte in one pass; Shown counts input bytes, each giving one or four characters.
std::string ShowBytes(std::string_view Text, bool Quoted, size_t Shown)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string Out = Quoted ? "\"" : "";
    for (size_t I = 0; I < Text.size() && I < Shown; ++I) {
        // Unsigned, as a negative char would index before Hex; 0xE9 gives 14, then 9.
        const auto C = static_cast<unsigned char>(Text[I]);
        if (C >= 0x20 && C < 0x7F && C != '"' && C != '\\') {
            Out += static_cast<char>(C);
        } else {
            Out += "\\x";
            Out += Hex[C >> 4];
            Out += Hex[C & 0xF];
        }
    }
    // Never true for the default npos, which no size exceeds.
    if (Text.size() > Shown) Out += "...";
    if (Quoted) Out += '"';
    return Out;
}

}  // namespace pendril::files
