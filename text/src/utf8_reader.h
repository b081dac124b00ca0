// SPDX-License-Identifier: MIT
// UTF-8 decoding for text: one code point at a time, never reading past the
// end. A byte that does not begin a well-formed sequence (a stray
// continuation byte, an overlong form, a surrogate, a value above U+10FFFF, a
// sequence cut short) yields Invalid and decoding resumes at the next byte.
#pragma once

#include <cstddef>
#include <string_view>

namespace pendril::text::detail {

inline constexpr char32_t Invalid = 0xFFFFFFFFu;

class TUtf8Reader {
public:
    constexpr explicit TUtf8Reader(std::string_view Bytes) : FBytes(Bytes) {}

    constexpr bool AtEnd() const { return FPos >= FBytes.size(); }
    constexpr size_t Position() const { return FPos; }

    constexpr char32_t Next()
    {
        const unsigned char Lead = Byte(FPos);
        size_t Length = 0;
        char32_t Code = 0;
        char32_t Least = 0;
        if (Lead < 0x80) {
            ++FPos;
            return Lead;
        } else if (Lead >= 0xC2 && Lead <= 0xDF) {
            Length = 2, Code = Lead & 0x1F, Least = 0x80;
        } else if (Lead >= 0xE0 && Lead <= 0xEF) {
            Length = 3, Code = Lead & 0x0F, Least = 0x800;
        } else if (Lead >= 0xF0 && Lead <= 0xF4) {
            Length = 4, Code = Lead & 0x07, Least = 0x10000;
        } else {
            ++FPos;
            return Invalid;
        }
        if (FBytes.size() - FPos < Length) {
            ++FPos;
            return Invalid;
        }
        for (size_t K = 1; K < Length; ++K) {
            const unsigned char Follow = Byte(FPos + K);
            if ((Follow & 0xC0) != 0x80) {
                ++FPos;
                return Invalid;
            }
            Code = Code << 6 | (Follow & 0x3F);
        }
        if (Code < Least || Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF)) {
            ++FPos;
            return Invalid;
        }
        FPos += Length;
        return Code;
    }

private:
    constexpr unsigned char Byte(size_t At) const { return static_cast<unsigned char>(FBytes[At]); }

    std::string_view FBytes;
    size_t FPos = 0;
};

}  // namespace pendril::text::detail
