// SPDX-License-Identifier: MIT
// A window of a plane holds exactly the pixels of a whole-plane surface
// there, with the whole surface's print lines and draw rectangle: against a
// whole surface where one fits, and, far out in a plane of 2^31 - 1 a side,
// against the windows that tile it.
#include <gtest/gtest.h>

#include "pendril/scene.h"
#include "sample_scenes.h"

namespace pendril {
namespace {

using render::TPrintItem;

// Area's pixels of a whole-surface drawing (0 where Area leaves it).
std::vector<uint32_t> Region(const TPendril& S, const TRect& Area)
{
    std::vector<uint32_t> Out;
    for (int32_t Y = Area.Top; Y < Area.Bottom; ++Y)
        for (int32_t X = Area.Left; X < Area.Right; ++X)
            Out.push_back(Y < S.Height() && X < S.Width() ? S.Row(Y)[size_t(X)] : 0u);
    return Out;
}

std::vector<uint32_t> AllPixels(const TPendril& S) { return Region(S, {0, 0, S.Width(), S.Height()}); }

void ExpectWindowsOfWhole(const TScene& Scene, uint32_t Seed, const std::string& Name)
{
    TPendril Whole;
    std::vector<std::string> Prints;
    ASSERT_FALSE(render::RunScript(Scene.Ops(), Whole, Prints));
    TSeededRandom R(Seed);
    for (int K = 0; K < 12; ++K) {
        const int32_t X0 = R.Uniform(0, Whole.Width() + 5), Y0 = R.Uniform(0, Whole.Height() + 5);
        const TRect Area{X0, Y0, X0 + R.Uniform(1, 70), Y0 + R.Uniform(1, 50)};
        for (const unsigned Threads : {1u, 3u}) {
            TPendril Window;
            const TDrawResult Drawn = DrawWindow(Scene, Window, Area, Threads);
            const std::string Where = Name + " window " + std::to_string(X0) + "," + std::to_string(Y0);
            ASSERT_FALSE(Drawn.Error) << Where;
            EXPECT_EQ(AllPixels(Window), Region(Whole, Area)) << Where;
            EXPECT_EQ(Drawn.Prints, Prints) << Where;
            EXPECT_EQ(Window.DrawRect(), Whole.DrawRect()) << Where;
            EXPECT_EQ(Window.PlaneClipRect(), Whole.ClipRect()) << Where;
            if (::testing::Test::HasFailure()) return;
        }
    }
}

TEST(Window, RandomScenesAsTheWholeSurface)
{
    for (uint32_t Seed = 1; Seed <= 30; ++Seed) {
        TScene Scene = testing::RandomScene(Seed, 90 + int32_t(Seed % 50), 60 + int32_t(Seed % 40), 120);
        if (Seed % 3 == 0) {  // the plane resized on the way: pixels that leave it are gone
            Scene.Width(50).Line(0, 0, 200, 120).Height(30).Size(140, 110).Line(140, 0, 0, 110);
            Scene.Print(TPrintItem::Size).Print(TPrintItem::Clip).Clear(0x102030).Width(120);
        }
        ExpectWindowsOfWhole(Scene, Seed, "seed " + std::to_string(Seed));
    }
}

TEST(Window, KitScenesAsTheWholeSurface)
{
    uint32_t Seed = 0;
    testing::ForEachKitScene([&](const std::string& Name, const TSceneParse& Parsed) {
        if (++Seed % 7 == 0) ExpectWindowsOfWhole(Parsed.Scene, Seed, Name);
    });
}

// Far out in the largest plane no whole surface fits; a window must equal the
// smaller windows that tile it, each drawn on its own, at origins beyond
// 2^24, where single-precision positions are coarser than a pixel, up to the
// plane's last pixels.
TEST(Window, TilesFarOutAgreeWithTheirWindow)
{
    constexpr int32_t Plane = INT32_MAX;
    for (const int32_t Origin : {(1 << 24) - 40, (1 << 24) + 3, 1 << 27, (1 << 30) + 12345, Plane - 130}) {
        TSeededRandom R{uint32_t(Origin)};
        TScene Scene;
        Scene.Clear(0xFFFFFF).FillColor(0x3366CC).Hatch(5).FillHatch(TPendril::THatchFill::Mask24);
        for (int I = 0; I < 80; ++I) {
            const auto At = [&](int32_t Spread) { return int32_t(std::min<int64_t>(Plane - 1, int64_t(Origin) + R.Uniform(-Spread, 130 + Spread))); };
            Scene.PenWidth(R.Uniform(1, 15)).Pattern(R.Uniform(0, 15)).LineEnds(R.Uniform(0, 255));
            if (I % 4 == 3) {
                const TPoint P[] = {{At(30), At(30)}, {At(30), At(30)}, {At(30), At(30)}, {At(30), At(30)}};
                Scene.Polygon(P);
            } else {
                Scene.Line(At(400), At(400), At(400), At(400)).Print(TPrintItem::DrawRect);
            }
            if (I % 9 == 0) Scene.CanvasLine(R.Word() & 0xFFFFFF, At(50), At(50), At(50), At(50));
        }
        const TRect Area{Origin, Origin, Origin + 120, Origin + 96};
        TPendril Big;
        const TDrawResult Whole = DrawWindow(Scene, Big, Area, 1, TPoint{Plane, Plane});
        {
            TPendril Banded;
            Banded.SetWidth(120);
            Banded.SetHeight(96);
            Banded.SetWindow(Origin, Origin, Plane, Plane);
            const int32_t Bands[] = {7, 30, 1, 58};
            EXPECT_EQ(DrawInBands(Scene, Banded, Bands).Prints, Whole.Prints) << "origin " << Origin;
            EXPECT_EQ(AllPixels(Banded), AllPixels(Big)) << "origin " << Origin << " in bands";
            EXPECT_EQ(Banded.DrawRect(), Big.DrawRect()) << "origin " << Origin << " in bands";
        }
        bool Drawn = false;
        for (const auto& [DX, DY, W, H] : {std::array{0, 0, 37, 41}, std::array{37, 0, 83, 41},
                                           std::array{0, 41, 61, 55}, std::array{61, 41, 59, 55}}) {
            const TRect Tile{Origin + DX, Origin + DY, Origin + DX + W, Origin + DY + H};
            TPendril Part;
            const TDrawResult Result = DrawWindow(Scene, Part, Tile, 1, TPoint{Plane, Plane});
            EXPECT_EQ(Result.Prints, Whole.Prints) << "origin " << Origin;
            const std::vector<uint32_t> Expected = Region(Big, {DX, DY, DX + W, DY + H});
            EXPECT_EQ(AllPixels(Part), Expected) << "origin " << Origin << " tile " << DX << "," << DY;
            Drawn = Drawn || std::any_of(Expected.begin(), Expected.end(), [](uint32_t P) { return P != 0xFFFFFF; });
        }
        EXPECT_TRUE(Drawn) << "origin " << Origin << ": the scene drew nothing to compare";
    }
}

}  // namespace
}  // namespace pendril
