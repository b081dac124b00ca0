// SPDX-License-Identifier: MIT
#include "script_words.h"

#include <cstddef>

#include "pendril_files/shown_bytes.h"

namespace pendril::render {

namespace {

// Splits lines into words and reads words as integers or colours. The words are views into the
// line, whose text must outlive them. A reader accepts a word as a whole or returns nullopt,
// leaving the message to its caller. ParseInteger strips prefix or sign before ParseDigits.
constexpr int64_t Saturation = int64_t{1} << 40;

int HexDigit(char C)
{
    if (C >= '0' && C <= '9') return C - '0';
    if (C >= 'a' && C <= 'f') return C - 'a' + 10;
    if (C >= 'A' && C <= 'F') return C - 'A' + 10;
    return -1;
}

// Digits in the given base; saturates at Saturation, so no overflow.
std::optional<int64_t> ParseDigits(std::string_view Digits, int Base)
{
    if (Digits.empty()) return std::nullopt;
    int64_t Value = 0;
    for (char C : Digits) {
        const int D = HexDigit(C);
        // The loop runs on after saturation, so a bad character late in a long number is still
        // found.
        if (D < 0 || D >= Base) return std::nullopt;
        Value = Value * Base + D;
        // Value is at most 2^40 before each step, so even times 16 it stays far below 2^63.
        if (Value > Saturation) Value = Saturation;
    }
    return Value;
}

}  // namespace

std::vector<std::string_view> SplitWords(std::string_view Line)
{
    std::vector<std::string_view> Words;
    size_t I = 0;
    while (I < Line.size()) {
        while (I < Line.size() && (Line[I] == ' ' || Line[I] == '\t')) ++I;
        const size_t Start = I;
        while (I < Line.size() && Line[I] != ' ' && Line[I] != '\t') ++I;
        if (I > Start) Words.push_back(Line.substr(Start, I - Start));
    }
    return Words;
}

std::optional<int64_t> ParseInteger(std::string_view Word)
{
    // Tested before the sign, so "-0x10" is read as decimal and fails at the x.
    if (Word.starts_with("0x")) return ParseDigits(Word.substr(2), 16);
    bool Negative = false;
    if (!Word.empty() && (Word.front() == '+' || Word.front() == '-')) {
        Negative = Word.front() == '-';
        Word.remove_prefix(1);
    }
    const auto Magnitude = ParseDigits(Word, 10);
    if (!Magnitude) return std::nullopt;
    return Negative ? -*Magnitude : *Magnitude;
}

std::optional<uint32_t> ParseRgb(std::string_view Word)
{
    if (Word.size() != 7 || Word.front() != '#') return std::nullopt;
    uint32_t Value = 0;
    for (char C : Word.substr(1)) {
        const int D = HexDigit(C);
        if (D < 0) return std::nullopt;
        // Each digit adds four bits; six fill the low 24.
        Value = Value << 4 | static_cast<uint32_t>(D);
    }
    return Value;
}

std::string ShowWord(std::string_view Word, bool Quoted)
{
    constexpr size_t Shown = 40;
    return files::ShowBytes(Word, Quoted, Shown);
}

}  // namespace pendril::render
