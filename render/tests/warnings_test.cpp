// SPDX-License-Identifier: MIT
// Warnings against what the unit does: a polygon warned about as outlined is
// drawn exactly as its outline alone, and one that is not warned about shows
// fill; the wording names the points; the program prints them, and --strict
// refuses the run.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "pendril/pendril_unit.h"
#include "pendril_render/warnings.h"
#include "reference/seeded_random.h"
#include "render_test_support.h"

namespace pendril::render {
namespace {

// The unit's picture of Points with the fill shown and the outline in the
// background colour, and its picture with the outline alone (blank).
bool FillShows(const std::vector<TPoint>& Points)
{
    TPendril S;
    S.SetWidth(80);
    S.SetHeight(80);
    S.Canvas().FillRect({0, 0, 80, 80});  // white
    S.SetPenColor(clWhite);
    S.SetFillColor(0x00102030);
    S.FillPolygon(Points);
    for (int32_t Y = 0; Y < 80; ++Y)
        for (int32_t X = 0; X < 80; ++X)
            if (S.ScanLine(Y)[X] == 0x00102030) return true;
    return false;
}

// Area and perimeter of a simple polygon.
double Area(const std::vector<TPoint>& P)
{
    double Twice = 0;
    for (size_t I = 0; I < P.size(); ++I)
        Twice += double(P[I].X) * P[(I + 1) % P.size()].Y - double(P[(I + 1) % P.size()].X) * P[I].Y;
    return std::abs(Twice) / 2;
}

double Perimeter(const std::vector<TPoint>& P)
{
    double Sum = 0;
    for (size_t I = 0; I < P.size(); ++I)
        Sum += std::hypot(double(P[(I + 1) % P.size()].X - P[I].X), double(P[(I + 1) % P.size()].Y - P[I].Y));
    return Sum;
}

// Polygons of 3 to 9 vertices on an 8-pixel lattice, many of them crossing
// or repeating a vertex.
TEST(Warnings, PolygonWarningSaysExactlyWhenTheUnitOutlinesOnly)
{
    TSeededRandom Random(26);
    for (int Round = 0; Round < 3000; ++Round) {
        std::vector<TPoint> Points(size_t(Random.Uniform(3, 9)));
        for (auto& P : Points) P = {8 * Random.Uniform(0, 9), 8 * Random.Uniform(0, 9)};
        if (Round % 7 == 0) Points.push_back(Points.front());  // a closed ring
        const auto Warning = PolygonWarning(Points, Points.size(), true);
        std::string Shown;
        for (const auto& P : Points) Shown += " " + std::to_string(P.X) + "," + std::to_string(P.Y);
        const bool Shows = FillShows(Points);
        if (Warning) {
            EXPECT_FALSE(Shows) << Round << ":" << Shown << ": " << *Warning;
        }
        // A filled polygon whose every pixel lies within a pixel or two of
        // its outline shows no fill: thin ones, whose area is small for
        // their perimeter (the pixels within D of the outline cover at most
        // D times the perimeter).
        if (!Warning && !Shows) {
            EXPECT_LT(Area(Points), 3 * Perimeter(Points)) << Round << ":" << Shown;
        }
    }
}

TEST(Warnings, PolygonWarningsNameWhatTheUnitDid)
{
    const struct { std::vector<TPoint> Points; size_t Count; bool Filling; const char* Message; } Cases[] = {
        {{{0, 0}, {10, 0}, {10, 10}, {0, 0}}, 4, true,
         "the last point repeats the first, (0, 0) (a closed ring); a repeated vertex gives the outline only: leave "
         "the last point out to fill it"},
        {{{0, 0}, {10, 0}, {5, 5}, {10, 0}, {3, 9}}, 5, true, "points 2 and 4 are the same, (10, 0): outlined, not filled"},
        {{{0, 0}, {10, 0}, {0, 10}, {10, 10}}, 4, true,
         "edge 2 (points 2-3) and edge 4 (points 4-1) cross or touch: outlined, not filled"},
        {{}, 41, true, "a polygon of 41 points draws nothing: the unit draws 3 to 40"},
        {{}, 41, false, "a polygon of 41 points draws nothing: the unit draws 3 to 40"},
        {{}, 1, true, "a polygon of 1 point draws nothing: the unit draws 3 to 40"},
    };
    for (const auto& C : Cases) EXPECT_EQ(PolygonWarning(C.Points, C.Count, C.Filling).value_or(""), C.Message);
    // Outlines asked for, and shapes the unit fills, give no warning.
    EXPECT_EQ(PolygonWarning(std::vector<TPoint>{{0, 0}, {10, 0}, {0, 10}, {10, 10}}, 4, false), std::nullopt);
    EXPECT_EQ(PolygonWarning(std::vector<TPoint>{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 4, true), std::nullopt);
}

TEST(Warnings, FileNamesAskingForAnotherFormat)
{
    const struct { const char* Path; const char* Written; const char* Message; } Cases[] = {
        {"x.ppm", "PNG", "x.ppm: the name asks for PPM, but PNG is written"},
        {"dir/x.JPG", "PNG", "dir/x.JPG: the name asks for JPEG, but PNG is written"},
        {"x.png", "raw pixel words", "x.png: the name asks for PNG, but raw pixel words is written"},
        {"x.png", "PNG", ""}, {"x.raw", "raw pixel words", ""}, {"picture", "PNG", ""}, {"a.ppm/x", "PNG", ""},
    };
    for (const auto& C : Cases) EXPECT_EQ(FileNameWarning(C.Path, C.Written).value_or(""), C.Message) << C.Path;
}

TEST(Warnings, TheProgramPrintsThemAndStrictRefusesTheRun)
{
    const std::string Script = "size 20 20\nfill-polygons off\npolygon 0 0 9 0 0 9 9 9\nfill-polygons on\n"
                               "polygon 0 0 9 0 9 9 0 0\nprint size\n";
    const auto Ran = testing::Render({"-"}, Script);
    EXPECT_EQ(Ran.Status, 0);
    EXPECT_EQ(Ran.Out, "size 20 20\n");
    EXPECT_EQ(Ran.Err, "pendril-render: warning: <stdin>:5: polygon: the last point repeats the first, (0, 0) (a "
                       "closed ring); a repeated vertex gives the outline only: leave the last point out to fill it\n");
    const auto Strict = testing::Render({"--strict", "-"}, Script);
    EXPECT_EQ(Strict.Status, 1);
    EXPECT_EQ(Strict.Out, "");
    EXPECT_EQ(Strict.Err, "pendril-render: <stdin>:5: polygon: the last point repeats the first, (0, 0) (a closed "
                          "ring); a repeated vertex gives the outline only: leave the last point out to fill it (an "
                          "error with --strict)\n");
    const auto Empty = testing::Render({"-"}, "# nothing\n\n");
    EXPECT_EQ(Empty.Status, 2);  // no output and no print: nothing to do, as before
    const auto EmptyRaw = testing::Render({"--raw", "-", "-"}, "# nothing\n");
    EXPECT_EQ(EmptyRaw.Status, 0);
    EXPECT_EQ(EmptyRaw.Err,
              "pendril-render: warning: <stdin>: the script has no commands: the picture is the new 10 x 10 surface\n");
}

}  // namespace
}  // namespace pendril::render
