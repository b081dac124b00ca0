// SPDX-License-Identifier: MIT
#include "literal_text.h"

#include <algorithm>

namespace pendril::reference {

namespace {

constexpr int64_t K = 32768;
// A value held to 2^40 times a direction component of at most about 2^15 stays near 2^55, which
// leaves room in 64 bits for the sums and doubling in Place and Round.
constexpr int64_t Bound = int64_t(1) << 40;

int64_t Clamp(int64_t V) { return std::clamp(V, -Bound, Bound); }

// The greatest integer not above N / D, D > 0, by testing around the
// truncated quotient.
int64_t Floor(int64_t N, int64_t D)
{
    // Starting one above the truncated quotient covers both signs: -7 / 2 tries -2 and -3, then
    // returns -4.
    for (int64_t Q = N / D + 1; ; --Q)
        if (Q * D <= N) return Q;
}

// Decodes every code point; an invalid byte gives 0xFFFFFFFF.
std::vector<char32_t> Decode(std::string_view Text)
{
    std::vector<char32_t> Out;
    size_t I = 0;
    // Past the end this gives 0x100, which fails the continuation test below, so a sequence cut
    // short counts as invalid.
    const auto At = [&](size_t J) { return J < Text.size() ? static_cast<unsigned char>(Text[J]) : 0x100u; };
    while (I < Text.size()) {
        const unsigned Lead = At(I);
        size_t Length = Lead < 0x80 ? 1 : (Lead >= 0xC2 && Lead <= 0xDF) ? 2 : (Lead >= 0xE0 && Lead <= 0xEF) ? 3
                                        : (Lead >= 0xF0 && Lead <= 0xF4) ? 4 : 0;
        char32_t Code = Length == 1 ? Lead : Length == 2 ? (Lead & 0x1F) : Length == 3 ? (Lead & 0x0F) : (Lead & 0x07);
        bool Good = Length != 0;
        for (size_t J = 1; Good && J < Length; ++J) {
            // Each continuation byte adds six bits: C3 A9 gives 3 * 64 + 41 = 233.
            if (At(I + J) < 0x80 || At(I + J) > 0xBF) Good = false;
            else Code = Code * 64 + (At(I + J) - 0x80);
        }
        if (Good && Length == 2 && Code < 0x80) Good = false;
        // Overlong forms and surrogates are refused even though their bytes are well formed.
        if (Good && Length == 3 && (Code < 0x800 || (Code >= 0xD800 && Code <= 0xDFFF))) Good = false;
        if (Good && Length == 4 && (Code < 0x10000 || Code > 0x10FFFF)) Good = false;
        if (Good) {
            Out.push_back(Code);
            I += Length;
        } else {
            Out.push_back(0xFFFFFFFFu);
            // Only one byte is passed over, so the rest is read afresh: E2 82 41 gives two invalid
            // marks and then the letter A.
            I += 1;
        }
    }
    return Out;
}

struct TLiteralGlyph {
    int64_t L;
    int64_t R;
    std::vector<text::TGlyphPoint> Points;
};

// p * sqrt(L2) <= 2N, exactly.
bool AtMost(int64_t P, int64_t N, uint64_t L2)
{
    // With the signs settled first, squares can be compared without a root. For two negative
    // values the larger square is the smaller number, so the comparison turns round. With P near
    // 2^16 and L2 at most 2^31, the products fit in 64 unsigned bits.
    const int64_t M = 2 * N;
    if (P <= 0 && M >= 0) return true;
    if (P > 0 && M < 0) return false;
    const uint64_t PP = uint64_t(P < 0 ? -P : P) * uint64_t(P < 0 ? -P : P) * L2;
    const uint64_t MM = uint64_t(M < 0 ? -M : M) * uint64_t(M < 0 ? -M : M);
    return P >= 0 ? PP <= MM : PP >= MM;
}

// The nearest integer to N / sqrt(L2), ties upward: the greatest c with
// (2c - 1) sqrt(L2) <= 2N.
int64_t NearestOverRoot(int64_t N, uint64_t L2)
{
    // The quotient lies within -K .. K, because neither component exceeds the vector's length. The
    // test holds up to some C and fails above it, so the last success is the greatest.
    int64_t Best = -K - 2;
    for (int64_t C = -K - 2; C <= K + 2; ++C)
        if (AtMost(2 * C - 1, N, L2)) Best = C;
    return Best;
}

int32_t Saturate(int64_t V) { return int32_t(std::clamp<int64_t>(V, INT32_MIN, INT32_MAX)); }

}  // namespace

void LiteralDirection(int32_t DX, int32_t DY, int64_t& C, int64_t& S)
{
    int64_t X = DX, Y = DY;
    // A zero vector has no direction and is read as pointing along +X.
    if (X == 0 && Y == 0) X = 1;
    // Halving bounds L2 by 2^31 for AtMost. It truncates, so a small component can vanish:
    // (100000, 1) becomes (25000, 0).
    while (std::max(X < 0 ? -X : X, Y < 0 ? -Y : Y) > 32768) {
        X /= 2;
        Y /= 2;
    }
    const uint64_t L2 = uint64_t(X * X + Y * Y);
    C = NearestOverRoot(X * K, L2);
    S = NearestOverRoot(Y * K, L2);
}

TLiteralText LiteralText(int PenWidth, int32_t X0, int32_t Y0, std::string_view Utf8, const text::TTextStyle& Style)
{
    const text::TFont& Font = Style.Font != nullptr ? *Style.Font : text::DefaultFont();
    // Font units times S are 21sts of a pixel, and Round divides the 21 out at the end. Spacings
    // are whole pixels, so they enter as 21 * P and 21 * Q.
    const int64_t S = std::clamp(Style.Size, 4, 1000);
    const int64_t P = std::clamp(Style.LetterSpacing, -10000, 10000);
    const int64_t Q = std::clamp(Style.LineSpacing, -10000, 10000);
    int64_t C = 0, Sn = 0;
    LiteralDirection(Style.DirX, Style.DirY, C, Sn);

    TLiteralText Out;
    // Lines of glyphs.
    std::vector<std::vector<TLiteralGlyph>> Lines(1);
    for (char32_t Code : Decode(Utf8)) {
        // The list starts with one line, so empty text has one line and a final newline adds an
        // empty one.
        if (Code == U'\n') {
            Lines.emplace_back();
            continue;
        }
        const text::TGlyph* G = nullptr;
        // The glyph table starts at code 32. The extra mappings are tried only when it has no
        // entry, and the first match wins.
        if (Code >= 32 && Code != 0xFFFFFFFFu && Code - 32 < Font.Glyphs().size()) G = &Font.Glyphs()[Code - 32];
        for (const text::TCodeMapping& M : Font.Extra())
            if (G == nullptr && M.Code == Code && M.Glyph < Font.Glyphs().size()) G = &Font.Glyphs()[M.Glyph];
        if (G != nullptr) {
            const auto Points = Font.PointsOf(*G);
            Lines.back().push_back({G->Left, G->Right, {Points.begin(), Points.end()}});
        } else {
            // Invalid bytes and characters without a glyph both count as missing and show as a box
            // 16 units wide.
            ++Out.Missing;
            Lines.back().push_back({-8, 8, {{-5, -12}, {5, -12}, {5, 9}, {-5, 9}, {-5, -12}}});
        }
    }
    Out.Lines = Lines.size();
    const size_t N = Lines.size();

    std::vector<int64_t> Widths;
    for (const auto& Line : Lines) {
        int64_t W = 0;
        // Spacing goes between glyphs, not after the last one. Negative spacing can make W
        // negative, but BW below starts from 0.
        for (size_t G = 0; G < Line.size(); ++G) W = Clamp(W + (G > 0 ? 21 * P : 0) + (Line[G].R - Line[G].L) * S);
        Widths.push_back(W);
    }
    int64_t BW = 0;
    for (int64_t W : Widths) BW = std::max(BW, W);
    // Strongly negative line spacing stops at 0, so later lines never climb above earlier ones.
    const int64_t LD = std::max<int64_t>(0, 32 * S + 21 * Q);
    const auto Baseline = [&](size_t I) {
        const int64_t V = int64_t(I) * LD;  // the tests keep I * LD small
        return V > Bound ? Bound : V;
    };
    const int64_t Last = Baseline(N - 1);
    const auto H = Style.Horizontal;
    const auto Vt = Style.Vertical;
    const int64_t A0 = H == text::THorizontalAnchor::Centre ? -Floor(BW, 2) : H == text::THorizontalAnchor::Right ? -BW : 0;
    const int64_t Top = -21 * S;
    const int64_t Bottom = Last + 7 * S;
    // VB moves the first baseline relative to Y0. Middle centres the span from Top to the last
    // baseline, leaving out the 7 units below: one line at S = 10 gives 105, or 5 pixels.
    const int64_t VB = Vt == text::TVerticalAnchor::Top      ? 21 * S
                       : Vt == text::TVerticalAnchor::Middle ? -Floor(Top + Last, 2)
                       : Vt == text::TVerticalAnchor::Bottom ? -Bottom
                                                             : 0;
    // Nearest integer to V / (21 K), ties upward: V = 21 K / 2 gives 1, and its negative gives 0.
    const auto Round = [](int64_t V) { return Floor(2 * V + 21 * K, 2 * 21 * K); };
    const auto Place = [&](int64_t A, int64_t B) {
        // The offset from the anchor is turned by the direction first and rounded once, after
        // which the anchor is added.
        return std::pair<int64_t, int64_t>{X0 + Round(A * C - B * Sn), Y0 + Round(A * Sn + B * C)};
    };

    const int64_t M = PenWidth / 2 + 2;
    int64_t MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
    for (size_t I = 0; I < N; ++I) {
        const int64_t O = H == text::THorizontalAnchor::Centre ? Floor(BW - Widths[I], 2)
                          : H == text::THorizontalAnchor::Right ? BW - Widths[I] : 0;
        for (size_t G = 0; G < Lines[I].size(); ++G) {
            // The pen summed again from the start of the line.
            int64_t Pen = Clamp(A0 + O);
            for (size_t E = 0; E < G; ++E) Pen = Clamp(Pen + (Lines[I][E].R - Lines[I][E].L) * S + 21 * P);
            const TLiteralGlyph& Glyph = Lines[I][G];
            // The glyph's left edge, not its origin, sits on the pen: L = -8 puts the origin 8
            // units further on.
            const int64_t AG = Clamp(Pen - Glyph.L * S);
            // Row 9 of a glyph lies on the baseline, so row -12 is 21 units above it, level with
            // Top on the first line.
            const int64_t BG = VB + Baseline(I) - 9 * S;
            std::vector<std::pair<int64_t, int64_t>> Stroke;
            const auto Flush = [&] {
                // A lone point becomes a segment of zero length; otherwise the loop below would
                // drop it.
                if (Stroke.size() == 1)
                    Out.Segments.push_back({Saturate(Stroke[0].first), Saturate(Stroke[0].second),
                                            Saturate(Stroke[0].first), Saturate(Stroke[0].second)});
                for (size_t K2 = 1; K2 < Stroke.size(); ++K2)
                    Out.Segments.push_back({Saturate(Stroke[K2 - 1].first), Saturate(Stroke[K2 - 1].second),
                                            Saturate(Stroke[K2].first), Saturate(Stroke[K2].second)});
                Stroke.clear();
            };
            for (const text::TGlyphPoint& Pt : Glyph.Points) {
                if (Pt.X == text::PenUp) {
                    Flush();
                    continue;
                }
                // The point as Line receives it: the ink box is taken of these.
                const auto Placed = Place(AG + Pt.X * S, BG + Pt.Y * S);
                const std::pair<int64_t, int64_t> Px{Saturate(Placed.first), Saturate(Placed.second)};
                Stroke.push_back(Px);
                // The first point replaces the zeros, which would otherwise pull the box to the
                // surface's origin.
                if (!Out.HasInk) MinX = MaxX = Px.first, MinY = MaxY = Px.second;
                Out.HasInk = true;
                MinX = std::min(MinX, Px.first), MaxX = std::max(MaxX, Px.first);
                MinY = std::min(MinY, Px.second), MaxY = std::max(MaxY, Px.second);
            }
            // The last stroke need not end with a PenUp, so it is flushed here.
            Flush();
        }
    }
    // Text without strokes, such as spaces alone, leaves Ink at its default.
    if (Out.HasInk) Out.Ink = {Saturate(MinX - M), Saturate(MinY - M), Saturate(MaxX + M), Saturate(MaxY + M)};
    const int64_t A1 = Clamp(A0 + BW);
    // A turned block can have its extremes at any corner, so all four are placed. Advance is set
    // even for empty text, with BW = 0.
    const std::pair<int64_t, int64_t> Corners[] = {Place(A0, VB + Top), Place(A1, VB + Top), Place(A0, VB + Bottom),
                                                   Place(A1, VB + Bottom)};
    int64_t L = Corners[0].first, T = Corners[0].second, R = L, B = T;
    for (const auto& Cn : Corners) {
        L = std::min(L, Cn.first), R = std::max(R, Cn.first);
        T = std::min(T, Cn.second), B = std::max(B, Cn.second);
    }
    Out.Advance = {Saturate(L), Saturate(T), Saturate(R), Saturate(B)};
    return Out;
}

}  // namespace pendril::reference
