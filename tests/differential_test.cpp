// SPDX-License-Identifier: MIT
// The unit against its literal form on seeded random scenes: lines and plain
// lines inside, across and outside the surface, dots and spans, every width
// and pattern, both row orders and thin surfaces; polygons of every kind,
// lines with arrow heads, fill colours and hatch kinds.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "drawing_record.h"
#include "seeded_random.h"

namespace pendril {
namespace {

using testing::TDrawingRecord;

struct Scene {
    TSeededRandom Rng;
    // Clipped: every scene starts with a clip rectangle and changes it, or
    // the surface's size under it, now and then between calls.
    bool Clipped = false;
    int W = 0, H = 0;  // the surface's size now
    explicit Scene(uint32_t Seed, bool WithClip = false) : Rng(Seed), Clipped(WithClip) {}

    // A clip rectangle mostly inside the surface, sometimes across its edges,
    // inverted, empty or far beyond it.
    TRect ClipRect(int W, int H)
    {
        const auto Edge = [&](int Size) {
            return Rng.Uniform(0, 5) == 0 ? testing::TCoordinateSpread{3, 4, 40, 2147483647, 0}.Draw(Rng, Size)
                                          : Rng.Uniform(-2, Size + 2);
        };
        const int L = Edge(W), T = Edge(H), R = Edge(W), B = Edge(H);
        return Rng.Uniform(0, 4) == 0 ? TRect{L, T, R, B}
                                      : TRect{std::min(L, R), std::min(T, B), std::max(L, R) + 1, std::max(T, B) + 1};
    }

    // Between calls of a clipped scene: now and then a new clip rectangle,
    // the whole surface again, or a size change under the kept one.
    void MaybeReclip(TDrawingRecord& R)
    {
        if (!Clipped) return;
        switch (Rng.Uniform(0, 11)) {
        case 0: R.ClipRect(ClipRect(W, H)); break;
        case 1: R.ClipRect({INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}); break;
        case 2:
            W = Rng.Uniform(0, 70);
            H = Rng.Uniform(0, 50);
            R.Resize(W, H);
            break;
        default: break;
        }
    }

    // Mostly near the surface, sometimes far off, within the data model.
    int Coordinate(int Size) { return testing::TCoordinateSpread{6, 20, 3000, 30000, 5}.Draw(Rng, Size); }

    // A record on a surface of a size drawn here, mostly small, with a
    // background.
    TDrawingRecord Begin(uint32_t Background)
    {
        W = Rng.Uniform(0, 3) == 0 ? Rng.Uniform(1, 3) : Rng.Uniform(4, 80);
        H = Rng.Uniform(0, 3) == 0 ? Rng.Uniform(1, 3) : Rng.Uniform(4, 60);
        TDrawingRecord R(W, H, Background);
        if (Clipped) R.ClipRect(ClipRect(W, H));
        return R;
    }

    // The operations of the scenes, each drawing its arguments here.
    enum class TOperation {
        PenWidth, Pattern, PenColour, Dot, Span, PlainLine, Line, ArrowLine, Fill, Hatch, FillPolygon,
        FillPolygonOfAnyCount,
    };

    void Apply(TOperation Op, TDrawingRecord& R)
    {
        switch (Op) {
        case TOperation::PenWidth: return PenWidth(R);
        case TOperation::Pattern: return Pattern(R);
        case TOperation::PenColour: return PenColour(R);
        case TOperation::Dot: return Dot(R);
        case TOperation::Span: return Span(R);
        case TOperation::PlainLine: return PlainLine(R);
        case TOperation::Line: return Line(R);
        case TOperation::ArrowLine: return ArrowLine(R);
        case TOperation::Fill: return Fill(R);
        case TOperation::Hatch: return Hatch(R);
        case TOperation::FillPolygon: return FillPolygon(R);
        case TOperation::FillPolygonOfAnyCount: return FillPolygonOfAnyCount(R);
        }
    }

    void PenWidth(TDrawingRecord& R) { R.PenWidth(Rng.Uniform(0, 20)); }
    void Pattern(TDrawingRecord& R) { R.LinePattern(Rng.Uniform(0, 17)); }
    void PenColour(TDrawingRecord& R) { R.ColorTag(Rng.Uniform(0, 255)).PenColor(Rng.Word() & 0x00FFFFFF); }
    void Dot(TDrawingRecord& R)
    {
        const int X = Coordinate(W);
        R.Dot(X, Coordinate(H));
    }
    void Span(TDrawingRecord& R)
    {
        const int X1 = Coordinate(W), Y = Coordinate(H), X2 = Coordinate(W);
        R.HorzSpan(X1, Y, X2, Rng.Word());
    }
    // The four coordinates of a line, drawn in order.
    std::array<int, 4> Ends()
    {
        const int X1 = Coordinate(W), Y1 = Coordinate(H), X2 = Coordinate(W);
        return {X1, Y1, X2, Coordinate(H)};
    }
    void PlainLine(TDrawingRecord& R)
    {
        const auto E = Ends();
        R.PlainLine(E[0], E[1], E[2], E[3]);
    }
    void Line(TDrawingRecord& R)
    {
        const auto E = Ends();
        R.Line(E[0], E[1], E[2], E[3]);
    }
    void ArrowLine(TDrawingRecord& R)
    {
        R.LineEnds(uint8_t(Rng.Next()));
        Line(R);
    }
    void Fill(TDrawingRecord& R)
    {
        const uint32_t Fill = Rng.Word();
        R.FillColor(Fill).FillPolygons(Rng.Uniform(0, 3) != 0);
    }
    void Hatch(TDrawingRecord& R) { R.Hatch(Rng.Uniform(0, 3) ? Rng.Uniform(0, 17) : Rng.Uniform(0, 255)); }
    void FillPolygon(TDrawingRecord& R) { R.FillPolygon(Polygon(W, H)); }
    // Counts out of range, on a buffer long enough for any.
    void FillPolygonOfAnyCount(TDrawingRecord& R)
    {
        std::vector<TPoint> P = Polygon(W, H);
        const TPoint Pad{Rng.Uniform(0, W), Rng.Uniform(0, H)};
        P.resize(41, Pad);
        const int Last = Rng.Uniform(-3, 42);
        R.FillPolygon(std::move(P), int8_t(Last));
    }

    // 1 to MostOps operations, each drawn from Ops, on a record of a size
    // drawn here (a clipped scene reclipping now and then between them).
    TDrawingRecord Draw(uint32_t Background, int MostOps, const std::array<TOperation, 10>& Ops)
    {
        TDrawingRecord R = Begin(Background);
        for (int Op = 0, Count = Rng.Uniform(1, MostOps); Op < Count; ++Op) {
            MaybeReclip(R);
            Apply(Ops[size_t(Rng.Uniform(0, 9))], R);
        }
        return R;
    }

    // Lines, plain lines, dots and spans, with pen settings between.
    TDrawingRecord DrawLines()
    {
        using enum TOperation;
        return Draw(0x00FFFFFF, 12, {PenWidth, Pattern, PenColour, Dot, Span, PlainLine, Line, Line, Line, Line});
    }

    // Polygons and lines with arrow heads, with pen and fill settings between.
    TDrawingRecord DrawShapes()
    {
        using enum TOperation;
        return Draw(0x00808080, 6,
                    {PenWidth, Pattern, Fill, Hatch, FillPolygonOfAnyCount, FillPolygon, FillPolygon, ArrowLine,
                     ArrowLine, ArrowLine});
    }

    // A polygon of 3 to 40 vertices: convex, star, random, degenerate, with a
    // repeated vertex, self-crossing, on a coarse lattice, or far outside.
    std::vector<TPoint> Polygon(int W, int H)
    {
        const int N = Rng.Uniform(3, 40);
        const int CX = Rng.Uniform(-10, W + 10), CY = Rng.Uniform(-10, H + 10);
        std::vector<TPoint> P;
        // Count vertices around (CX, CY), radii alternating Outer and Inner.
        const auto Ring = [&](int Count, double Inner, double Outer) {
            double Angle = Rng.Uniform(0, 359) * 0.0174533;
            for (int K = 0; K < Count; ++K) {
                const double R = K % 2 ? Inner : Outer;
                P.push_back({CX + int(std::lround(R * std::cos(Angle))), CY + int(std::lround(R * std::sin(Angle)))});
                Angle += 6.2831853 / Count;
            }
        };
        switch (Rng.Uniform(0, 8)) {
        case 0: {  // convex: one radius; close vertices may merge
            const double R = Rng.Uniform(2, 60);
            Ring(N, R, R);
            break;
        }
        case 1: {  // star
            const int Inner = Rng.Uniform(1, 20);
            Ring(N, Inner, Rng.Uniform(10, 70));
            break;
        }
        case 2:  // random, mostly self-crossing
            for (int K = 0; K < N; ++K) P.push_back({Rng.Uniform(-15, W + 15), Rng.Uniform(-15, H + 15)});
            break;
        case 3: {  // degenerate: on one line, or a sliver
            const int DX = Rng.Uniform(-3, 3), DYStep = Rng.Uniform(-3, 3), DY = DYStep * Rng.Uniform(0, 1);
            for (int K = 0; K < N; ++K) P.push_back({CX + K * DX + Rng.Uniform(0, 1) * Rng.Uniform(0, 1), CY + K * DY});
            break;
        }
        case 4: {  // a repeated vertex
            const double R = Rng.Uniform(3, 40);
            Ring(N, R, R);
            P[size_t(Rng.Uniform(0, N - 1))] = P[size_t(Rng.Uniform(0, N - 1))];
            break;
        }
        case 5: {  // self-crossing: a ring in shuffled order
            const double R = Rng.Uniform(3, 40);
            Ring(N, R, R);
            Rng.Shuffle(P.data(), P.size());
            break;
        }
        case 6: {  // far outside, or spanning far beyond the surface
            const int Count = Rng.Uniform(3, 5);
            for (int K = 0; K < Count; ++K)
                P.push_back(Rng.Uniform(0, 1) ? TPoint{Rng.Uniform(-30000, 30000), Rng.Uniform(-30000, 30000)}
                                          : TPoint{Rng.Uniform(-20, W + 20), Rng.Uniform(-20, H + 20)});
            break;
        }
        case 7: {  // on a coarse lattice: vertices on edges and diagonals, exact ties
            const int Scale = Rng.Uniform(1, 9), Count = Rng.Uniform(3, 8);
            for (int K = 0; K < Count; ++K) P.push_back({CX + Scale * Rng.Uniform(-2, 2), CY + Scale * Rng.Uniform(-2, 2)});
            break;
        }
        default: {  // a small ring far away
            const int OX = Rng.Uniform(-1, 1) * 20000, OY = Rng.Uniform(-1, 1) * 20000;
            const double R = Rng.Uniform(2, 30);
            Ring(N, R / 2, R);
            for (TPoint& V : P) V = {V.X + OX, V.Y + OY};
            break;
        }
        }
        return P;
    }
};

class DifferentialTest : public ::testing::TestWithParam<TRowOrder> {};

// The scenes of seeds 1 to 6000 and 1 to 5000: the same pixels and state on
// the unit and on its literal form.
TEST_P(DifferentialTest, RandomScenesMatchTheLiteralForm)
{
    for (uint32_t Seed = 1; Seed <= 6000; ++Seed)
        ASSERT_TRUE(Scene(Seed).DrawLines().SameOn(GetParam(), "scene")) << "seed " << Seed;
}

TEST_P(DifferentialTest, RandomPolygonsAndArrowHeadsMatchTheLiteralForm)
{
    for (uint32_t Seed = 1; Seed <= 5000; ++Seed)
        ASSERT_TRUE(Scene(Seed).DrawShapes().SameOn(GetParam(), "shapes")) << "seed " << Seed;
}

// The same scenes under random clip rectangles, changed between calls and
// kept through size changes: every call stays inside the clip rectangle
// exactly as the literal form's per-pixel test keeps it.
TEST_P(DifferentialTest, ClippedScenesMatchTheLiteralForm)
{
    for (uint32_t Seed = 1; Seed <= 1500; ++Seed) {
        ASSERT_TRUE(Scene(Seed, true).DrawLines().SameOn(GetParam(), "clipped-scene")) << "seed " << Seed;
        ASSERT_TRUE(Scene(Seed, true).DrawShapes().SameOn(GetParam(), "clipped-shapes")) << "seed " << Seed;
    }
}

INSTANTIATE_TEST_SUITE_P(RowOrders, DifferentialTest, testing::AllRowOrders, testing::RowOrderName);

}  // namespace
}  // namespace pendril
