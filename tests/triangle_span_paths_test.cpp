// SPDX-License-Identifier: MIT
// The triangle fill's row loop in each store form the CPU runs (the baseline,
// AVX2 and AVX-512 builds) against the literal form: seeded triangles
// on surfaces down to one row or one column, partly or wholly off them,
// thin, flat, tall and far out to the 16-bit coordinate differences of the
// data model, solid and through either hatch mask, with and without a
// background, in both row orders; spans of every length around the
// longest run that the two end blocks store alone; and tall triangles around
// the most rows whose spans are left unclamped.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "../drawing/src/run_writer.h"
#include "drawing_record.h"
#include "seeded_random.h"
#include "store_forms.h"
#include "test_support.h"

namespace pendril {
namespace {

using testing::CaseScale;
using testing::TDrawingRecord;
using THatchFill = TPendril::THatchFill;

// Three vertices around a W x H surface, shaped by Seed: anywhere near it,
// slivers along a line, rows shared by two or three vertices, far out in x,
// and tall with rows far above and below.
std::vector<TPoint> SeededTriangle(uint32_t Seed, TSeededRandom& Rng, int32_t W, int32_t H)
{
    const auto Near = [&](int32_t Size, int32_t Margin) { return Rng.Uniform(-Margin, Size - 1 + Margin); };
    std::vector<TPoint> P(3);
    switch (Seed % 5) {
    case 0:
        for (TPoint& V : P) V = {Near(W, 12), Near(H, 6)};
        break;
    case 1: {  // a sliver: the third vertex on or beside the line of the first two
        P[0] = {Near(W, 8), Near(H, 8)};
        const int32_t DX = Rng.Uniform(-3, 3), DY = Rng.Uniform(-40, 40);
        const int32_t K = Rng.Uniform(2, 9);
        P[1] = {P[0].X + DX, P[0].Y + DY};
        P[2] = {P[0].X + K * DX + Rng.Uniform(-1, 1), P[0].Y + K * DY + Rng.Uniform(-1, 1)};
        break;
    }
    case 2: {  // two or three vertices on one row
        const int32_t Y = Near(H, 3);
        P[0] = {Near(W, 20), Y};
        P[1] = {Near(W, 20), Y};
        P[2] = {Near(W, 20), Rng.Uniform(0, 2) == 0 ? Y : Near(H, 30)};
        break;
    }
    case 3:  // far in x: span ends thousands of columns off the surface
        for (TPoint& V : P)
            V = {Rng.Uniform(0, 2) == 0 ? Near(W, 4) : Rng.Uniform(-16000, W + 16000), Near(H, 300)};
        break;
    default:  // tall: thousands of rows walked above the surface, slopes of a fraction of a pixel
        for (TPoint& V : P)
            V = {Near(W, 40), Rng.Uniform(0, 2) == 0 ? Near(H, 2) : Rng.Uniform(-6000, H + 6000)};
        break;
    }
    if (Rng.Uniform(0, 1) == 0) std::swap(P[1], P[2]);
    return P;
}

// The record of one triangle: its fill mode, a pen of width 1 to 3 (the
// one-pixel outline and the general one), drawn on a white surface.
TDrawingRecord TriangleRecord(uint32_t Seed)
{
    TSeededRandom Rng(Seed);
    const int32_t Widths[] = {1, 2, 3, 5, 8, 9, 31, 64, 65, 130};
    const int32_t Heights[] = {1, 2, 3, 7, 20};
    const int32_t W = Widths[Rng.Uniform(0, 9)], H = Heights[Rng.Uniform(0, 4)];
    TDrawingRecord Record(W, H);
    const int PenWidth = Rng.Uniform(0, 3) == 0 ? Rng.Uniform(2, 3) : 1;
    Record.FillColor(0x00808080).PenWidth(PenWidth).PenColor(0x00102030);
    switch (Seed % 3) {
    case 0: break;
    case 1: Record.FillHatch(THatchFill::Mask8); break;
    default: Record.FillHatch(THatchFill::Mask24); break;
    }
    if (Seed % 3 != 0) {
        Record.Hatch(Rng.Uniform(0, 15));
        if (Rng.Uniform(0, 1) == 0) Record.HatchBackground(0x00A0B0C0);
    }
    Record.FillPolygon(SeededTriangle(Seed / 3, Rng, W, H));
    return Record;
}

// In one row order and one store form.
class TriangleSpanPathsTest : public ::testing::TestWithParam<std::tuple<TRowOrder, store::TForm>> {
protected:
    void SetUp() override { Choice.Choose(std::get<1>(GetParam())); }

    static TRowOrder Order() { return std::get<0>(GetParam()); }

    testing::TStoreFormChoice Choice;
};

TEST_P(TriangleSpanPathsTest, SeededTrianglesMatchTheLiteralForm)
{
    for (uint32_t Seed = 1; Seed <= 8000 / CaseScale; ++Seed)
        ASSERT_TRUE(TriangleRecord(Seed).SameOn(Order(), "triangle-span-paths")) << "seed " << Seed;
}

// Right triangles whose rows hold one span of every length from Longest down
// to 1, their upright side on the left or the right, from every column of a
// sixteen-pixel block on a surface whose rows start at every such column
// too: at every alignment the spans of sixteen pixels (the two end blocks of
// eight alone, one store under a mask in sixteens) and seventeen (the first
// with aligned blocks of eight between, two end blocks of sixteen), of 32
// and 33 (the same for blocks of sixteen), and longer.
TEST_P(TriangleSpanPathsTest, SpansAroundTheLongestTwoBlockRunMatchTheLiteralForm)
{
    for (const int32_t Longest : {9, 16, 17, 18, 25, 32, 33, 34, 49})
        for (const bool UprightLeft : {true, false})
            for (int32_t X0 = 0; X0 < 16; ++X0) {
                TDrawingRecord Record(73, Longest + 1);
                Record.FillColor(0x00808080).PenColor(0x00102030);
                const int32_t X1 = X0 + Longest - 1, H = Longest - 1;
                Record.FillPolygon({{X0, 0}, {X1, 0}, {UprightLeft ? X0 : X1, H}});
                ASSERT_TRUE(Record.SameOn(Order(), "triangle-span-lengths"))
                    << "longest " << Longest << ", from " << X0 << (UprightLeft ? ", upright left" : ", upright right");
            }
}

// Tall triangles whose sides end on the first and the last column of a
// surface a few rows high, Rows rows in all, around the most rows for which
// the fill leaves the span ends unclamped: (Rows + 8) M within 2^22, M the
// power of two above the last column + 1 (128 for 100 columns, 256 for 200,
// 1024 for 1000; narrower surfaces reach the limit only beyond the 16-bit
// coordinate differences of the data model).
TEST_P(TriangleSpanPathsTest, TallTrianglesAroundTheUnclampedRowLimitMatchTheLiteralForm)
{
    struct TCase {
        int32_t Width;
        int32_t MostRows;
    };
    const TCase Cases[] = {{100, (1 << 22) / 128 - 8}, {200, (1 << 22) / 256 - 8}, {1000, (1 << 22) / 1024 - 8}};
    for (const TCase& C : Cases)
        for (const int32_t Rows : {C.MostRows - 1, C.MostRows, C.MostRows + 1})
            for (const bool LongSideRight : {true, false}) {
                constexpr int32_t H = 6;
                const int32_t Right = C.Width - 1, Bottom = H + 1, Top = Bottom - Rows;
                // The long side runs from one edge column at the top to the
                // other at the bottom; the short ones along the far edge.
                const int32_t From = LongSideRight ? 0 : Right, To = LongSideRight ? Right : 0;
                TDrawingRecord Record(C.Width, H);
                Record.FillColor(0x00808080).PenColor(0x00102030);
                Record.FillPolygon({{From, Top}, {To, Top + 1}, {To, Bottom}});
                ASSERT_TRUE(Record.SameOn(Order(), "triangle-tall-rows")) << "width " << C.Width << ", rows " << Rows;
            }
    // Far beyond the limit: a side 9 columns across 32000 rows, whose step
    // (0.58 of a unit in the last place at x 4096 .. 8191) rounds up at
    // every row, so that its sums run about 6.6 pixels past the last
    // column, where the ends must be clamped.
    TDrawingRecord Record(5000, 6);
    Record.FillColor(0x00808080).PenColor(0x00102030);
    Record.FillPolygon({{4990, 7 - 32000}, {4999, 7 - 31999}, {4999, 7}});
    ASSERT_TRUE(Record.SameOn(Order(), "triangle-drifting-side")) << "drifting side";
}

INSTANTIATE_TEST_SUITE_P(RowOrdersAndForms, TriangleSpanPathsTest,
                         ::testing::Combine(testing::AllRowOrders, testing::AllStoreForms),
                         [](const ::testing::TestParamInfo<std::tuple<TRowOrder, store::TForm>>& Info) {
                             return testing::RowOrderName({std::get<0>(Info.param), Info.index}) + "_" +
                                    testing::StoreFormName({std::get<1>(Info.param), Info.index});
                         });

}  // namespace
}  // namespace pendril
