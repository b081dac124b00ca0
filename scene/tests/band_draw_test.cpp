// SPDX-License-Identifier: MIT
// Drawing in bands on threads gives what one thread gives: every pixel,
// the draw rectangle, the settings and the print lines, for 1 to 16 bands
// of heights that do not divide the surface, on the conformance kit's
// scenes and on seeded random scenes.
#include <gtest/gtest.h>

#include "pendril/scene.h"
#include "sample_scenes.h"

namespace pendril {
namespace {

using render::TPrintItem;

struct TOutcome {
    std::vector<uint32_t> Pixels;
    std::vector<std::string> Lines;  // the prints, then every item of the final state
    TRect Clip, DrawRect;
    TColor Brush = 0, CanvasPen = 0;
    TPoint PenPos;
};

TOutcome Outcome(TPendril& S, std::vector<std::string> Prints)
{
    TOutcome O;
    for (int32_t Y = 0; Y < S.Height(); ++Y) O.Pixels.insert(O.Pixels.end(), S.Row(Y).begin(), S.Row(Y).end());
    O.Lines = std::move(Prints);
    for (int Item = 0; Item <= int(TPrintItem::FillHatch); ++Item)
        O.Lines.push_back(render::PrintLine(S, static_cast<TPrintItem>(Item)));
    O.Clip = S.ClipRect();
    O.DrawRect = S.DrawRect();
    O.Brush = S.Canvas().Brush.Color;
    O.CanvasPen = S.Canvas().Pen.Color;
    O.PenPos = S.Canvas().PenPos();
    return O;
}

TOutcome OneThread(const TScene& Scene)
{
    TPendril S;
    std::vector<std::string> Prints;
    EXPECT_FALSE(render::RunScript(Scene.Ops(), S, Prints));
    return Outcome(S, std::move(Prints));
}

// Count bands over Height rows with seeded uneven heights, each at least one row.
std::vector<int32_t> UnevenBands(TSeededRandom& R, int32_t Height, int Count)
{
    Count = std::min(Count, Height);
    std::vector<int32_t> Bands(size_t(Count), 1);
    for (int32_t Left = Height - Count; Left > 0; --Left) ++Bands[size_t(R.Uniform(0, Count - 1))];
    return Bands;
}

void ExpectSameInBands(const TScene& Scene, int32_t Height, uint32_t Seed, const std::string& Name,
                       std::span<const int> Counts)
{
    const TOutcome Expected = OneThread(Scene);
    TSeededRandom R(Seed);
    for (const int Count : Counts) {
        const std::vector<int32_t> Bands = UnevenBands(R, Height, Count);
        TPendril S;
        const TDrawResult Drawn = DrawInBands(Scene, S, Bands);
        ASSERT_FALSE(Drawn.Error) << Name;
        const TOutcome Got = Outcome(S, Drawn.Prints);
        const std::string Where = Name + " in " + std::to_string(Bands.size()) + " bands";
        EXPECT_EQ(Got.Pixels, Expected.Pixels) << Where;
        EXPECT_EQ(Got.Lines, Expected.Lines) << Where;
        EXPECT_EQ(Got.Clip, Expected.Clip) << Where;
        EXPECT_EQ(Got.DrawRect, Expected.DrawRect) << Where;
        EXPECT_EQ(Got.Brush, Expected.Brush) << Where;
        EXPECT_EQ(Got.CanvasPen, Expected.CanvasPen) << Where;
        EXPECT_EQ(Got.PenPos, Expected.PenPos) << Where;
        if (::testing::Test::HasFailure()) return;
    }
}

#ifdef PENDRIL_FEWER_CASES
constexpr uint32_t RandomSeeds = 10, KitStride = 5;
#else
constexpr uint32_t RandomSeeds = 40, KitStride = 1;
#endif

constexpr int AllCounts[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
// The kit's scenes are many and small: a few counts each, drawn from 2 to 16.
constexpr int KitCounts[] = {2, 3};  // and one of 4 to 16

TEST(BandDraw, RandomScenesAsOnOneThread)
{
    for (uint32_t Seed = 1; Seed <= RandomSeeds; ++Seed) {
        const int32_t W = 1 + int32_t(Seed * 37 % 120), H = 1 + int32_t(Seed * 53 % 90);
        ExpectSameInBands(testing::RandomScene(Seed, W, H, 80), H, Seed, "seed " + std::to_string(Seed), AllCounts);
    }
}

// A draw rectangle set under one clip rectangle and printed under another:
// scenes with clip commands keep one thread's rectangles.
TEST(BandDraw, ClipCommandsAsOnOneThread)
{
    const auto Parsed = TScene::FromScript("size 60 80\nclear #FFFFFF\nline 5 70 50 75\nclip 0 0 60 20\n"
                                           "print draw-rect\nline 0 0 59 79\nprint clip\nprint draw-rect\n");
    ASSERT_FALSE(Parsed.Error);
    ExpectSameInBands(Parsed.Scene, 80, 5, "clip", AllCounts);
}

// The changed rectangle after drawing in bands is one thread's: reset in
// every band, then the union of what the bands drew after it.
TEST(BandDraw, ChangedRectangleAsOnOneThread)
{
    for (uint32_t Seed = 1; Seed <= 20; ++Seed) {
        const TScene Scene = testing::RandomScene(Seed, 90, 80, 60);
        TPendril One, Banded;
        Draw(Scene, One, 1);
        Draw(Scene, Banded, 4);
        EXPECT_EQ(Banded.ChangedRect(), One.ChangedRect()) << "seed " << Seed;
        EXPECT_NE(One.ChangedRect(), (TRect{0, 0, 90, 80})) << "seed " << Seed;  // the reset near the end took
    }
}

// Lines far longer than the surface take the unit's walk over the visible
// part only: its positions must not depend on where a band starts.
TEST(BandDraw, LongLinesAsOnOneThread)
{
    TSeededRandom R(77);
    TScene Scene;
    Scene.Size(97, 83).Clear(0xFFFFFF);
    for (int I = 0; I < 60; ++I) {
        const int32_t X = R.Uniform(0, 96), Y = R.Uniform(0, 82);
        const int32_t DX = R.WideUniform(-(1 << 30), 1 << 30), DY = R.WideUniform(-(1 << 30), 1 << 30);
        Scene.PenWidth(R.Uniform(1, 15)).Pattern(R.Uniform(0, 15)).LineEnds(R.Uniform(0, 255));
        Scene.Line(X - DX, Y - DY, X + DX, Y + DY).Print(TPrintItem::DrawRect);
    }
    ExpectSameInBands(Scene, 83, 77, "long lines", AllCounts);
}

// Bands leave out the polygons that cannot reach them: long, shallow sides
// whose walk drifts in single precision, wide pens, vertices just beyond a
// band's reach, at origins up to and past where the leaving out stops.
TEST(BandDraw, PolygonsNearBandsAsOnOneThread)
{
#ifdef PENDRIL_FEWER_CASES
    const int32_t Origins[] = {0, (1 << 24) - 300};
#else
    const int32_t Origins[] = {0, 1 << 16, (1 << 22) + 77, (1 << 24) - 300, 1 << 26};
#endif
    for (const int32_t Origin : Origins) {
        TSeededRandom R{uint32_t(Origin) + 1};
        TScene Scene;
        Scene.Clear(0xFFFFFF).FillColor(0x204080);
        for (int I = 0; I < 100; ++I) {
            const int32_t Y = Origin + R.Uniform(-60, 120), X = Origin + R.Uniform(-8000, 100);
            const int32_t Length = R.Uniform(1, 8000), Rise = R.Uniform(-40, 40);
            const TPoint P[] = {{X, Y}, {X + Length, Y + Rise}, {X + Length / 2, Y + Rise / 2 + R.Uniform(-3, 3)}};
            Scene.PenWidth(R.Uniform(1, 15)).FillPolygons(R.Uniform(0, 3) != 0).Polygon(P);
        }
        const auto Surface = [&] {
            TPendril S;
            S.SetWidth(64);
            S.SetHeight(61);
            S.SetWindow(Origin, Origin, INT32_MAX, INT32_MAX);
            return S;
        };
        TPendril One = Surface();
        std::vector<std::string> Unused;
        ASSERT_FALSE(render::RunScript(Scene.Ops(), One, Unused));
        for (const auto& Bands : {std::vector<int32_t>{20, 21, 20}, std::vector<int32_t>{1, 59, 1},
                                  std::vector<int32_t>{3, 5, 7, 11, 13, 17, 5}}) {
            TPendril Banded = Surface();
            DrawInBands(Scene, Banded, Bands);
            EXPECT_EQ(Outcome(Banded, {}).Pixels, Outcome(One, {}).Pixels) << "origin " << Origin;
        }
    }
}

TEST(BandDraw, KitScenesAsOnOneThread)
{
    uint32_t Seed = 0;
    testing::ForEachKitScene([&](const std::string& Name, const TSceneParse& Parsed) {
        if (++Seed % KitStride != 0) return;
        const int Counts[] = {KitCounts[Seed % 2], 4 + int(Seed % 13)};
        ExpectSameInBands(Parsed.Scene, Parsed.FinalHeight, Seed, Name, Counts);
    });
}

// The clip rectangle a surface brings along is kept: each band draws within
// it, and the surface ends with it.
TEST(BandDraw, SurfaceClipKept)
{
    const TScene Scene = testing::RandomScene(99, 80, 70, 120);
    for (const TRect Clip : {TRect{5, 9, 60, 41}, TRect{0, 69, 80, 200}, TRect{30, 100, 40, 120}}) {
        TPendril Expected;
        Expected.SetClipRect(Clip);
        std::vector<std::string> ExpectedPrints;
        ASSERT_FALSE(render::RunScript(Scene.Ops(), Expected, ExpectedPrints));
        TPendril Got;
        Got.SetClipRect(Clip);
        const int32_t Bands[] = {7, 13, 1, 20, 29};
        const TDrawResult Drawn = DrawInBands(Scene, Got, Bands);
        EXPECT_EQ(Outcome(Got, Drawn.Prints).Pixels, Outcome(Expected, {}).Pixels);
        EXPECT_EQ(Drawn.Prints, ExpectedPrints);
        EXPECT_EQ(Got.ClipRect(), Expected.ClipRect());
        EXPECT_EQ(Got.ClipRequest(), Clip);
        EXPECT_EQ(Got.DrawRect(), Expected.DrawRect());
    }
}

// Bands that do not fit the surface, and scenes that resize after their
// opening, are drawn on one thread, with the same result.
TEST(BandDraw, UnfitBandsFallBackToOneThread)
{
    TScene Resizing = testing::RandomScene(3, 50, 40, 60);
    Resizing.Size(30, 60).Line(0, 0, 29, 59).Print(TPrintItem::DrawRect);
    const int32_t Fits[] = {10, 10, 20};
    const int32_t TooFew[] = {10, 10};
    const int32_t Empty[] = {0, 40};
    for (const auto& [Scene, Bands] : {std::pair{Resizing, std::span<const int32_t>(Fits)},
                                      std::pair{testing::RandomScene(4, 50, 40, 60), std::span<const int32_t>(TooFew)},
                                      std::pair{testing::RandomScene(5, 50, 40, 60), std::span<const int32_t>(Empty)}}) {
        const TOutcome Expected = OneThread(Scene);
        TPendril S;
        const TDrawResult Drawn = DrawInBands(Scene, S, Bands);
        const TOutcome Got = Outcome(S, Drawn.Prints);
        EXPECT_EQ(Got.Pixels, Expected.Pixels);
        EXPECT_EQ(Got.Lines, Expected.Lines);
    }
}

TEST(BandDraw, ThreadCountFollowsTheScene)
{
    const TScene Small = testing::RandomScene(1, 561, 61, 40, false);
    EXPECT_EQ(BandThreads(Small, 561, 61, 8), 1u) << "a small scene stays on one thread";
    const TScene Large = testing::RandomScene(1, 4096, 4096, 20000, false);
    EXPECT_EQ(BandThreads(Large, 4096, 4096, 8), 8u);
    EXPECT_EQ(BandThreads(Large, 4096, 4096, 1000), unsigned(4096 / MinBandRows)) << "bands of MinBandRows rows or more";
    EXPECT_EQ(BandThreads(Large, 0, 4096, 8), 1u);
    EXPECT_GE(BandThreads(Large, 4096, 4096, 0), 1u);
}

}  // namespace
}  // namespace pendril
