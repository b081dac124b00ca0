// SPDX-License-Identifier: MIT
// Hatched polygon fill: the masked block store against a per-pixel loop at
// every length and phase, the unit against its literal form on seeded random
// polygons in every hatch kind, both mask sizes, with and without a
// background, in both row orders, and the pixels that hatching must leave
// alone (arrow heads, outlines, HorzSpan).
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "../drawing/src/hatch_spans.h"
#include "caller_buffer.h"
#include "drawing_record.h"
#include "seeded_random.h"
#include "test_support.h"

namespace pendril {
namespace {

using testing::CaseScale;
using testing::TDrawingRecord;
using THatchFill = TPendril::THatchFill;

// A 24-bit mask with exactly Count bits set, chosen by Rng.
uint32_t MaskWithBits(TSeededRandom& Rng, int Count)
{
    uint32_t Bits = 0;
    while (std::popcount(Bits) < Count) Bits |= 1u << (Rng.Next() % 24);
    return Bits;
}

// Pixel I of the run takes Set under bit 23 - I mod 24 of Bits, else Clear
// or its old value: every length across the block sizes and several periods
// of the mask, every phase, both clear rules; nothing outside the run moves.
// The masks include those at the shortcuts' limits: no bit, one bit, all
// bits but one, all bits, and just as many and one more bit than the
// column-by-column store takes.
TEST(MaskedStoreTest, StoresExactlyTheMaskedRun)
{
    TSeededRandom Rng(14);
    const int Sparse = THatchSpans::SparseMaskBits;
    for (uint32_t Phase = 0; Phase < 24; ++Phase)
        for (size_t Count = 0; Count <= 80; ++Count)
            for (const uint32_t Bits : {0u, 1u << Phase, 0xFFFFFFu, 0xFFFFFFu & ~(1u << Phase), 0x800001u,
                                        MaskWithBits(Rng, Sparse), MaskWithBits(Rng, Sparse + 1),
                                        Rng.Next()})
                for (const bool WithClear : {false, true}) {
                    std::vector<uint32_t> Fast(100), Plain(100);
                    for (size_t I = 0; I < Fast.size(); ++I) Fast[I] = Plain[I] = 0x100u + uint32_t(I);
                    uint32_t* const First = Fast.data() + 9;
                    if (WithClear)
                        THatchSpans::StoreMasked<true>(First, Count, Bits, 0xAAu, 0xBBu);
                    else
                        THatchSpans::StoreMasked<false>(First, Count, Bits, 0xAAu, 0xBBu);
                    for (size_t I = 0; I < Count; ++I) {
                        const bool On = ((Bits >> (23 - I % 24)) & 1) != 0;
                        if (On || WithClear) Plain[9 + I] = On ? 0xAAu : 0xBBu;
                    }
                    ASSERT_EQ(Fast, Plain) << "bits " << std::hex << Bits << std::dec << ", count " << Count
                                           << ", clear " << WithClear;
                }
}

// The bit count that picks the column-by-column store, for every mask.
TEST(MaskedStoreTest, SetBitCountIsThePopulationCountOfEveryMask)
{
    for (uint32_t Bits = 0; Bits <= 0xFFFFFFu; ++Bits)
        if (THatchSpans::SetBitCount(Bits) != std::popcount(Bits)) FAIL() << "bits " << std::hex << Bits;
}

TEST(MaskedStoreTest, RotationMovesEveryBitAroundTheRow)
{
    for (uint32_t Shift = 0; Shift < 24; ++Shift)
        for (uint32_t Bit = 0; Bit < 24; ++Bit)
            ASSERT_EQ(THatchSpans::Rotate24(1u << Bit, Shift), 1u << ((Bit + Shift) % 24))
                << "bit " << Bit << ", shift " << Shift;
}

struct HatchScene {
    TSeededRandom Rng;
    // Clipped: a clip rectangle inside or across the surface from the start,
    // changed now and then; the mask stays anchored to the surface.
    bool Clipped = false;
    explicit HatchScene(uint32_t Seed, bool WithClip = false) : Rng(Seed), Clipped(WithClip) {}

    TRect ClipRect(int W, int H)
    {
        const int L = Rng.Uniform(-3, W), T = Rng.Uniform(-3, H);
        return {L, T, L + Rng.Uniform(0, W + 3), T + Rng.Uniform(0, H + 3)};
    }

    // Mostly simple polygons around a centre that fill wholly or partly,
    // sometimes large triangles reaching off the surface, sometimes any
    // points (crossing edges: outline only).
    std::vector<TPoint> Polygon(int W, int H)
    {
        std::vector<TPoint> P;
        const int CX = Rng.Uniform(-10, W + 10), CY = Rng.Uniform(-10, H + 10);
        switch (Rng.Uniform(0, 3)) {
        case 0:
            for (int K = 0; K < 3; ++K) P.push_back({Rng.Uniform(-W, 2 * W), Rng.Uniform(-H, 2 * H)});
            break;
        case 1:
            for (int K = 0, N = Rng.Uniform(3, 12); K < N; ++K) P.push_back({Rng.Uniform(-5, W + 5), Rng.Uniform(-5, H + 5)});
            break;
        default: {
            const int N = Rng.Uniform(3, 40);
            std::vector<std::pair<double, TPoint>> ByAngle;
            for (int K = 0; K < N; ++K) {
                const double A = 6.283185307179586 * Rng.Uniform(0, 999) / 1000.0;
                const double R = Rng.Uniform(2, std::max(3, std::max(W, H)));
                ByAngle.push_back({A, {CX + int(std::lround(R * std::cos(A))), CY + int(std::lround(R * std::sin(A)))}});
            }
            std::sort(ByAngle.begin(), ByAngle.end(),
                      [](const auto& A, const auto& B) { return A.first < B.first; });
            for (const auto& [Angle, Point] : ByAngle) P.push_back(Point);
            if (Rng.Uniform(0, 1) == 0) std::reverse(P.begin(), P.end());
            break;
        }
        }
        return P;
    }

    // A noisy surface (so that kept and overwritten pixels differ), then
    // polygons in changing hatch settings, with arrow lines and spans between,
    // on a surface mostly small, some one to three wide or high. Kind and
    // Mode are the first hatch kind and mode; the scene moves on to others.
    TDrawingRecord Draw(uint8_t Kind, THatchFill Mode)
    {
        const int W = Rng.Uniform(0, 4) == 0 ? Rng.Uniform(1, 3) : Rng.Uniform(4, 100);
        const int H = Rng.Uniform(0, 4) == 0 ? Rng.Uniform(1, 3) : Rng.Uniform(4, 60);
        TDrawingRecord R(W, H);
        std::vector<uint32_t> Noise(size_t(W) * size_t(H));
        for (uint32_t& P : Noise) P = Rng.Next();
        R.Background(std::move(Noise));
        R.Hatch(Kind).FillHatch(Mode);
        if (Clipped) R.ClipRect(ClipRect(W, H));
        for (int Op = 0, Ops = Rng.Uniform(1, 8); Op < Ops; ++Op) {
            if (Clipped && Rng.Uniform(0, 7) == 0) R.ClipRect(ClipRect(W, H));
            switch (Rng.Uniform(0, 9)) {
            case 0: {
                const int Next = Rng.Uniform(0, 4) ? Rng.Uniform(0, 15) : Rng.Uniform(16, 255);
                R.Hatch(Next);
                break;
            }
            case 1: R.FillHatch(Rng.Uniform(0, 3)); break;  // 3 is no mode: solid
            case 2: {
                const bool Some = Rng.Uniform(0, 1) != 0;
                R.HatchBackground(Some ? std::optional<uint32_t>(Rng.Word()) : std::nullopt);
                break;
            }
            case 3: {
                const uint32_t Fill = Rng.Word();
                R.FillColor(Fill).FillPolygons(Rng.Uniform(0, 5) != 0);
                break;
            }
            case 4: R.PenWidth(Rng.Uniform(1, 6)); break;
            case 5: {
                R.LineEnds(uint8_t(Rng.Next() | LineEndEndHead));
                const int X1 = Rng.Uniform(-5, W + 5), Y1 = Rng.Uniform(-5, H + 5), X2 = Rng.Uniform(-5, W + 5);
                R.Line(X1, Y1, X2, Rng.Uniform(-5, H + 5));
                break;
            }
            case 6: {
                const int X1 = Rng.Uniform(-5, W + 5), Y = Rng.Uniform(-2, H + 2), X2 = Rng.Uniform(-5, W + 5);
                R.HorzSpan(X1, Y, X2, Rng.Word());
                break;
            }
            default: R.FillPolygon(Polygon(W, H)); break;
            }
        }
        return R;
    }
};

class HatchedFillTest : public ::testing::TestWithParam<TRowOrder> {};

// Every hatch kind (and some beyond 15, whose masks are empty) in both mask
// sizes as the first setting of many seeded scenes, the unit against its
// literal form.
TEST_P(HatchedFillTest, RandomHatchedPolygonsMatchTheLiteralForm)
{
    for (uint32_t Seed = 1; Seed <= 4000 / CaseScale; ++Seed) {
        const uint8_t Kind = uint8_t(Seed % 20 < 16 ? Seed % 20 : 100 + Seed % 20);
        const THatchFill Mode = (Seed / 20) % 2 == 0 ? THatchFill::Mask8 : THatchFill::Mask24;
        ASSERT_TRUE(HatchScene(Seed).Draw(Kind, Mode).SameOn(GetParam(), "hatched"))
            << "seed " << Seed << ", kind " << int(Kind);
    }
}

// The same scenes drawn into a caller's rows, padded, in the test's row
// order, against the literal form on its own memory; the words around and
// between the rows stay untouched.
TEST_P(HatchedFillTest, CallerRowsMatchTheLiteralForm)
{
    for (uint32_t Seed = 1; Seed <= 1000 / CaseScale; ++Seed) {
        const uint8_t Kind = uint8_t(Seed % 16);
        const THatchFill Mode = (Seed / 16) % 2 == 0 ? THatchFill::Mask8 : THatchFill::Mask24;
        const TDrawingRecord Record = HatchScene(Seed).Draw(Kind, Mode);
        const int32_t W = Record.Width(), H = Record.Height();
        testing::TCallerBuffer Buffer(W, H, int32_t(Seed % 4), GetParam());
        const auto OnCallerRows = [&] { return TPendril(Buffer.Row0(), W, H, Buffer.StrideBytes()); };
        ASSERT_FALSE(OnCallerRows().OwnsPixels()) << "seed " << Seed;
        const TRowOrder Order = GetParam();
        ASSERT_TRUE(Record.SameFrom(OnCallerRows, [Order] { return reference::LiteralPendril(Order); }, "caller-rows"))
            << "seed " << Seed;
        ASSERT_TRUE(Buffer.GuardsIntact()) << "seed " << Seed;
    }
}

// Hatched scenes under clip rectangles, on the surface's own rows and on a
// caller's padded rows: the clip rectangle cuts the spans pixel by pixel and
// leaves the mask where the surface anchors it.
TEST_P(HatchedFillTest, ClippedScenesOnOwnAndCallerRowsMatchTheLiteralForm)
{
    const TRowOrder Order = GetParam();
    for (uint32_t Seed = 1; Seed <= 2000 / CaseScale; ++Seed) {
        const uint8_t Kind = uint8_t(Seed % 16);
        const THatchFill Mode = (Seed / 16) % 2 == 0 ? THatchFill::Mask8 : THatchFill::Mask24;
        const TDrawingRecord Record = HatchScene(Seed, true).Draw(Kind, Mode);
        ASSERT_TRUE(Record.SameOn(Order, "clipped-hatched")) << "seed " << Seed;
        const int32_t W = Record.Width(), H = Record.Height();
        testing::TCallerBuffer Buffer(W, H, int32_t(Seed % 3), Order);
        const auto OnCallerRows = [&] { return TPendril(Buffer.Row0(), W, H, Buffer.StrideBytes()); };
        ASSERT_TRUE(Record.SameFrom(OnCallerRows, [Order] { return reference::LiteralPendril(Order); },
                                    "clipped-caller-rows"))
            << "seed " << Seed;
        ASSERT_TRUE(Buffer.GuardsIntact()) << "seed " << Seed;
    }
}

// A hatch mode on a polygon the surface user passes, otherwise the pixels of
// the solid fill: each row of cases draws with and without a hatch mode.
TEST_P(HatchedFillTest, HatchingLeavesOutlinesArrowHeadsAndSpansSolid)
{
    const std::vector<TPoint> Square{{3, 3}, {40, 3}, {40, 30}, {3, 30}};
    struct Case {
        const char* Name;
        void (*Draw)(TPendril&, const std::vector<TPoint>&);
    };
    const Case Cases[] = {
        {"arrow heads", [](TPendril& S, const std::vector<TPoint>&) {
             S.SetLineEnds(LineEndStartHead | LineEndEndHead | 0x04 | 3);  // wide heads, thin outline
             S.Line(5, 10, 40, 28);
         }},
        {"outline only", [](TPendril& S, const std::vector<TPoint>& P) {
             S.SetFillPolygons(false);
             S.FillPolygon(P);
         }},
        {"crossing edges", [](TPendril& S, const std::vector<TPoint>&) {
             const std::vector<TPoint> Bow{{2, 2}, {40, 30}, {40, 2}, {2, 30}};
             S.FillPolygon(Bow);
         }},
        {"span", [](TPendril& S, const std::vector<TPoint>&) { S.HorzSpan(-3, 7, 44, 0x123456); }},
    };
    for (const Case& C : Cases)
        for (const THatchFill Mode : {THatchFill::Mask8, THatchFill::Mask24}) {
            TPendril Solid(GetParam()), Hatched(GetParam());
            for (TPendril* S : {&Solid, &Hatched}) {
                S->SetWidth(48);
                S->SetHeight(36);
                S->SetFillColor(0x00FF0000);
                S->SetHatch(7);
            }
            Hatched.SetFillHatch(Mode);
            Hatched.SetHatchBackground(0x000000FF);
            C.Draw(Solid, Square);
            C.Draw(Hatched, Square);
            EXPECT_TRUE(testing::SamePixels(Solid, Hatched)) << C.Name;
            EXPECT_EQ(Hatched.FillHatch(), Mode) << C.Name;
        }
}

// The mask is anchored to the surface, not to the polygon: shapes that touch
// continue each other's pattern, so two halves filled one after the other
// give the pixels of the whole, for every kind and both sizes; and the
// all-set mask (kind 15 in 8 x 8) is the solid fill.
TEST_P(HatchedFillTest, MaskIsAnchoredToTheSurface)
{
    const std::vector<TPoint> Whole{{1, 2}, {70, 2}, {70, 50}, {1, 50}};
    const std::vector<TPoint> Left{{1, 2}, {33, 2}, {33, 50}, {1, 50}};
    const std::vector<TPoint> Right{{34, 2}, {70, 2}, {70, 50}, {34, 50}};
    for (uint8_t Kind = 0; Kind < 16; ++Kind)
        for (const THatchFill Mode : {THatchFill::Mask8, THatchFill::Mask24}) {
            TPendril One(GetParam()), Two(GetParam());
            for (TPendril* S : {&One, &Two}) {
                S->SetWidth(72);
                S->SetHeight(52);
                S->SetHatch(Kind);
                S->SetFillHatch(Mode);
                S->SetPenColor(0x00FFFFFF);  // the outline's colour is the fill's
                S->SetFillColor(0x00FFFFFF);
            }
            One.FillPolygon(Whole);
            Two.FillPolygon(Left);
            Two.FillPolygon(Right);
            // The inner outline columns 33 and 34 are drawn in Two only.
            for (int32_t Y = 3; Y < 50; ++Y)
                for (int32_t X = 2; X < 70; ++X) {
                    if (X == 33 || X == 34) continue;
                    ASSERT_EQ(testing::PixelAt(One, X, Y), testing::PixelAt(Two, X, Y))
                        << "kind " << int(Kind) << ", (" << X << ", " << Y << ")";
                }
            const uint32_t Row = Mode == THatchFill::Mask8 ? One.Hatch8()[10 % 8] : One.Hatch24()[10 % 24];
            const int Bit = Mode == THatchFill::Mask8 ? 7 - 20 % 8 : 23 - 20 % 24;
            EXPECT_EQ(testing::PixelAt(One, 20, 10) == 0x00FFFFFF, ((Row >> Bit) & 1) != 0) << "kind " << int(Kind);
        }

    TPendril Solid(GetParam()), Full(GetParam());
    Full.SetHatch(15);
    Full.SetFillHatch(THatchFill::Mask8);
    Solid.SetFillColor(0x00C0FFEE);
    Full.SetFillColor(0x00C0FFEE);
    Solid.FillPolygon(Whole);
    Full.FillPolygon(Whole);
    EXPECT_TRUE(testing::SamePixels(Solid, Full));
}

TEST(HatchedFillSettingsTest, DefaultsAndUnknownModes)
{
    TPendril S;
    EXPECT_EQ(S.FillHatch(), THatchFill::Solid);
    EXPECT_EQ(S.HatchBackground(), std::nullopt);
    S.SetFillHatch(THatchFill::Mask24);
    S.SetFillHatch(THatchFill(3));
    EXPECT_EQ(S.FillHatch(), THatchFill::Solid);
    S.SetHatchBackground(0x00ABCDEF);
    EXPECT_EQ(S.HatchBackground(), std::optional<uint32_t>(0x00ABCDEF));
}

INSTANTIATE_TEST_SUITE_P(RowOrders, HatchedFillTest, testing::AllRowOrders, testing::RowOrderName);

}  // namespace
}  // namespace pendril
