// SPDX-License-Identifier: MIT
// DrawText and MeasureText against the literal form on seeded random texts:
// strings of letters, line breaks, characters without glyphs and broken
// UTF-8; every font, sizes 4..1000, every anchor, quarter turns and random
// vectors, spacings, pen widths and patterns, positions inside, across and
// far off small surfaces, with and without a clip rectangle. The literal segments are drawn with the literal
// line; the pixels, boxes and counts must be equal.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "literal_pendril.h"
#include "literal_text.h"
#include "pendril/text.h"
#include "seeded_random.h"

namespace pendril::text {
namespace {

struct TTextCase {
    std::string Text;
    TTextStyle Style;
    int32_t X = 0, Y = 0;
    int PenWidth = 1;
    int Pattern = 0;
};

std::string RandomText(TSeededRandom& Rng)
{
    static const std::string Pieces[] = {"a", "Q", "x", "0", " ", ".", "-", "\n", "\xC3\xA9", "\xE2\x82\xAC",
                                         "\xF0\x9F\x98\x80", "\x80", "\xC3", "\xED\xA0\x80", "\x7F", "\t", "~", "g",
                                         "\xCE\xB1", "\xCE\xA9", "\xD0\x96", "\xD1\x8F", "\xD0\x81"};
    std::string Out;
    for (int I = 0, N = Rng.Uniform(0, 14); I < N; ++I) {
        if (Rng.Uniform(0, 2) == 0)
            Out += Pieces[Rng.Uniform(0, int(std::size(Pieces)) - 1)];
        else
            Out += char(Rng.Uniform(32, 126));
    }
    return Out;
}

TTextCase RandomCase(TSeededRandom& Rng, int W, int H)
{
    TTextCase C;
    C.Text = RandomText(Rng);
    const auto Fonts = BuiltinFonts();
    if (!Fonts.empty() && Rng.Uniform(0, 3) > 0) C.Style.Font = &Fonts[size_t(Rng.Uniform(0, int(Fonts.size()) - 1))];
    const int SizeKind = Rng.Uniform(0, 9);
    C.Style.Size = SizeKind == 0 ? Rng.Uniform(-5, 6) : SizeKind == 1 ? Rng.Uniform(100, 1100) : Rng.Uniform(4, 40);
    C.Style.Horizontal = THorizontalAnchor(Rng.Uniform(0, 2));
    C.Style.Vertical = TVerticalAnchor(Rng.Uniform(0, 3));
    if (Rng.Uniform(0, 3) == 0) C.Style.LetterSpacing = Rng.Uniform(-30, 30);
    if (Rng.Uniform(0, 3) == 0) C.Style.LineSpacing = Rng.Uniform(-60, 30);
    const int Dir = Rng.Uniform(0, 5);
    if (Dir < 4) {
        DirectionOfDegrees(Dir * 90, C.Style.DirX, C.Style.DirY);
    } else {
        const int32_t R = Rng.Uniform(0, 1) ? 20 : 100000;
        C.Style.DirX = Rng.Uniform(-R, R), C.Style.DirY = Rng.Uniform(-R, R);
    }
    const int Place = Rng.Uniform(0, 5);
    C.X = Place == 0 ? Rng.WideUniform(-3000000, 3000000) : Rng.Uniform(-40, W + 40);
    C.Y = Place == 1 ? Rng.WideUniform(-3000000, 3000000) : Rng.Uniform(-40, H + 40);
    C.PenWidth = Rng.Uniform(0, 3) == 0 ? Rng.Uniform(1, 15) : Rng.Uniform(1, 2);
    C.Pattern = Rng.Uniform(0, 2) == 0 ? Rng.Uniform(0, 15) : 0;
    return C;
}

uint32_t PixelAt(const TBitmap& B, int X, int Y) { return B.ScanLine(Y)[X]; }

TEST(TextDifferential, DrawsWhatTheLiteralFormDraws)
{
    TSeededRandom Rng(2024);
    for (int Round = 0; Round < 400; ++Round) {
        const int W = Rng.Uniform(1, 90), H = Rng.Uniform(1, 70);
        const TTextCase C = RandomCase(Rng, W, H);
        SCOPED_TRACE(::testing::Message() << "round " << Round << " text \"" << C.Text << "\" size " << C.Style.Size
                                          << " at " << C.X << "," << C.Y << " dir " << C.Style.DirX << ","
                                          << C.Style.DirY);
        TPendril Fast;
        reference::LiteralPendril Literal;
        Fast.SetWidth(W), Fast.SetHeight(H), Literal.SetWidth(W), Literal.SetHeight(H);
        Fast.SetPenWidth(C.PenWidth), Literal.SetPenWidth(uint8_t(C.PenWidth));
        Fast.SetLinePattern(C.Pattern), Literal.SetLinePattern(uint8_t(C.Pattern));
        Fast.SetPenColor(0x00123456), Literal.SetPenColor(0x00123456);
        Fast.SetLineEnds(0xC5);  // restored after the text, never applied to its strokes
        if (Rng.Uniform(0, 3) == 0) {
            // A clip rectangle: glyphs outside it are skipped, the rest clipped by Line.
            const TRect Clip{Rng.Uniform(-5, W), Rng.Uniform(-5, H), Rng.Uniform(0, W + 5), Rng.Uniform(0, H + 5)};
            Fast.SetClipRect(Clip), Literal.SetClipRect(Clip);
        }

        const TTextBox Measured = MeasureText(Fast, C.X, C.Y, C.Text, C.Style);
        const TTextBox Drawn = DrawText(Fast, C.X, C.Y, C.Text, C.Style);
        const reference::TLiteralText Expected = reference::LiteralText(C.PenWidth, C.X, C.Y, C.Text, C.Style);
        for (const auto& S : Expected.Segments) Literal.Line(S.X1, S.Y1, S.X2, S.Y2);

        EXPECT_EQ(Fast.LineEnds(), 0xC5);
        EXPECT_EQ(Fast.DrawRect(), Literal.DrawRect());  // the last segment's, skipped glyphs or not
        for (const TTextBox& Box : {Measured, Drawn}) {
            EXPECT_EQ(Box.Advance, Expected.Advance);
            EXPECT_EQ(Box.HasInk, Expected.HasInk);
            EXPECT_EQ(Box.Ink, Expected.Ink);
            EXPECT_EQ(Box.Missing, Expected.Missing);
            EXPECT_EQ(Box.Lines, Expected.Lines);
        }
        int Differing = 0;
        for (int Y = 0; Y < H; ++Y)
            for (int X = 0; X < W; ++X) {
                Differing += PixelAt(Fast, X, Y) != PixelAt(Literal, X, Y);
                // Every drawn pixel lies inside the ink box.
                if (PixelAt(Fast, X, Y) != 0) {
                    EXPECT_TRUE(X >= Drawn.Ink.Left && X < Drawn.Ink.Right && Y >= Drawn.Ink.Top &&
                                Y < Drawn.Ink.Bottom)
                        << X << "," << Y;
                }
            }
        ASSERT_EQ(Differing, 0);
    }
}

// At the ends of the 32-bit range the points saturate; the ink box is taken
// of the saturated points that Line receives, so it still holds every
// stroke's rectangle (each end point widened by the pen's margin).
TEST(TextDifferential, InkHoldsEveryStrokeWhereCoordinatesSaturate)
{
    TSeededRandom Rng(77);
    for (int Round = 0; Round < 200; ++Round) {
        TTextCase C = RandomCase(Rng, 10, 10);
        const auto Edge = [&] {
            const int32_t K = Rng.Uniform(0, 1500);
            return Rng.Uniform(0, 1) ? INT32_MIN + K : INT32_MAX - K;
        };
        if (Rng.Uniform(0, 2) != 1) C.X = Edge();
        if (Rng.Uniform(0, 2) != 0) C.Y = Edge();
        C.Style.Size = Rng.Uniform(100, 1000);
        SCOPED_TRACE(::testing::Message() << "round " << Round << " at " << C.X << "," << C.Y);
        TPendril Surface;
        Surface.SetPenWidth(C.PenWidth);
        const TTextBox Box = MeasureText(Surface, C.X, C.Y, C.Text, C.Style);
        const reference::TLiteralText Expected = reference::LiteralText(C.PenWidth, C.X, C.Y, C.Text, C.Style);
        EXPECT_EQ(Box.Ink, Expected.Ink);
        const int64_t M = C.PenWidth / 2 + 2;
        const auto Sat = [](int64_t V) { return std::clamp<int64_t>(V, INT32_MIN, INT32_MAX); };
        for (const auto& S : Expected.Segments)
            for (const auto& [X, Y] : {std::pair{S.X1, S.Y1}, std::pair{S.X2, S.Y2}}) {
                EXPECT_LE(Box.Ink.Left, Sat(X - M));
                EXPECT_LE(Box.Ink.Top, Sat(Y - M));
                EXPECT_GE(Box.Ink.Right, Sat(X + M));
                EXPECT_GE(Box.Ink.Bottom, Sat(Y + M));
            }
    }
}

}  // namespace
}  // namespace pendril::text
