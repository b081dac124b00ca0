// SPDX-License-Identifier: MIT
// The one reader of the .jhf stroke-font format, constexpr so that the same
// code converts the built-in fonts while compiling and reads fonts at run
// time. A record is one glyph:
//   columns 0..4  glyph number (digits and spaces, not used)
//   columns 5..7  pair count N >= 1 (spaces, then digits)
//   then N pairs of characters, which may continue on the following lines
//   (the line breaks are not part of the pairs); the first pair holds the
//   left and right bearings, every other pair a point or " R", a pen lift.
// A coordinate character c stands for c - 'R'; characters are '!'..'~'.
// After the pairs only spaces may follow on the line; empty lines between
// records are skipped. A CR before each LF is dropped.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pendril/text.h"

namespace pendril::text::detail {

// Glyph k of a font draws code point 32 + k, so a font has at most this many.
inline constexpr size_t MaxGlyphs = 0x10FFFF - 32 + 1;

struct TJhfStatus {
    bool Ok = true;
    size_t Line = 0;          // 1-based line of the fault
    std::string_view What{};  // what is wrong there
    size_t Glyphs = 0;
    size_t Points = 0;
};

class TJhfLines {
public:
    constexpr explicit TJhfLines(std::string_view Bytes) : FBytes(Bytes) {}

    // The next line without its LF and a CR before it; false at the end.
    constexpr bool Next(std::string_view& Line)
    {
        if (FPos >= FBytes.size()) return false;
        size_t End = FBytes.find('\n', FPos);
        const size_t Stop = End == std::string_view::npos ? FBytes.size() : End;
        Line = FBytes.substr(FPos, Stop - FPos);
        if (!Line.empty() && Line.back() == '\r') Line.remove_suffix(1);
        FPos = End == std::string_view::npos ? FBytes.size() : End + 1;
        ++FNumber;
        return true;
    }
    constexpr size_t Number() const { return FNumber; }

private:
    std::string_view FBytes;
    size_t FPos = 0;
    size_t FNumber = 0;
};

constexpr bool IsCoordinate(char C) { return C >= '!' && C <= '~'; }
constexpr int8_t Coordinate(char C) { return static_cast<int8_t>(C - 'R'); }

// Calls Sink.Glyph(Left, Right), then Sink.Point(X, Y) (X == PenUp for a
// lift) for each of its pairs, record by record. Stops at the first fault.
template <typename TSink>
constexpr TJhfStatus ParseJhf(std::string_view Bytes, TSink& Sink)
{
    TJhfStatus Status;
    const auto Fail = [&Status](size_t Line, std::string_view What) {
        Status.Ok = false;
        Status.Line = Line;
        Status.What = What;
        return Status;
    };
    TJhfLines Lines(Bytes);
    std::string_view Line;
    while (Lines.Next(Line)) {
        if (Line.find_first_not_of(' ') == std::string_view::npos) continue;
        if (Line.size() < 8) return Fail(Lines.Number(), "record shorter than its 8-column header");
        for (size_t K = 0; K < 5; ++K)
            if (Line[K] != ' ' && (Line[K] < '0' || Line[K] > '9'))
                return Fail(Lines.Number(), "glyph number is not a number");
        size_t Count = 0;
        bool Digits = false;
        for (size_t K = 5; K < 8; ++K) {
            if (Line[K] == ' ' && !Digits) continue;
            if (Line[K] < '0' || Line[K] > '9') return Fail(Lines.Number(), "pair count is not a number");
            Digits = true;
            Count = Count * 10 + size_t(Line[K] - '0');
        }
        if (Count == 0) return Fail(Lines.Number(), "pair count is 0 (the bearings are missing)");
        if (Status.Glyphs == MaxGlyphs) return Fail(Lines.Number(), "more glyphs than code points");
        std::string_view Rest = Line.substr(8);
        size_t PairLine = Lines.Number();
        // Takes the next character of the pairs, continuing on the next line.
        const auto Take = [&](char& C) {
            while (Rest.empty()) {
                if (!Lines.Next(Rest)) return false;
                PairLine = Lines.Number();
            }
            C = Rest.front();
            Rest.remove_prefix(1);
            return true;
        };
        for (size_t Pair = 0; Pair < Count; ++Pair) {
            char A = 0;
            char B = 0;
            if (!Take(A) || !Take(B)) return Fail(PairLine, "file ends inside a glyph's pairs");
            if (Pair > 0 && A == ' ' && B == 'R') {
                Sink.Point(PenUp, 0);
                ++Status.Points;
                continue;
            }
            if (!IsCoordinate(A) || !IsCoordinate(B))
                return Fail(PairLine, "pair holds a character outside '!'..'~' (a space only in \" R\")");
            if (Pair == 0) {
                if (Coordinate(A) > Coordinate(B)) return Fail(PairLine, "left bearing lies right of the right bearing");
                Sink.Glyph(Coordinate(A), Coordinate(B));
                ++Status.Glyphs;
            } else {
                Sink.Point(Coordinate(A), Coordinate(B));
                ++Status.Points;
            }
        }
        if (Rest.find_first_not_of(' ') != std::string_view::npos)
            return Fail(PairLine, "more characters than the pair count says");
    }
    if (Status.Glyphs == 0) return Fail(Lines.Number() == 0 ? 1 : Lines.Number(), "no glyphs");
    return Status;
}

struct TCountingSink {
    constexpr void Glyph(int8_t, int8_t) {}
    constexpr void Point(int8_t, int8_t) {}
};

constexpr TJhfStatus CountJhf(std::string_view Bytes)
{
    TCountingSink Sink;
    return ParseJhf(Bytes, Sink);
}

// Fills glyph and point storage of any kind that has operator[] (arrays,
// vectors sized beforehand).
template <typename TGlyphs, typename TPoints>
struct TFillingSink {
    TGlyphs& Glyphs;
    TPoints& Points;
    size_t NextGlyph = 0;
    size_t NextPoint = 0;

    constexpr void Glyph(int8_t Left, int8_t Right)
    {
        Glyphs[NextGlyph++] = TGlyph{Left, Right, uint32_t(NextPoint), 0};
    }
    constexpr void Point(int8_t X, int8_t Y)
    {
        Points[NextPoint++] = TGlyphPoint{X, Y};
        ++Glyphs[NextGlyph - 1].Count;
    }
};

template <size_t G, size_t P>
struct TFontTable {
    std::array<TGlyph, G> Glyphs{};
    std::array<TGlyphPoint, P == 0 ? 1 : P> Points{};
};

// A font converted while compiling; Bytes must parse (CountJhf gives G, P).
template <size_t G, size_t P>
constexpr TFontTable<G, P> BuildJhf(std::string_view Bytes)
{
    TFontTable<G, P> Table;
    TFillingSink<decltype(Table.Glyphs), decltype(Table.Points)> Sink{Table.Glyphs, Table.Points};
    ParseJhf(Bytes, Sink);
    return Table;
}

}  // namespace pendril::text::detail
