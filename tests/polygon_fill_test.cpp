// SPDX-License-Identifier: MIT
// Polygon fill: the ear search and its fall-backs, the spans of each triangle,
// the outline, and polygons far outside the surface.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "drawing_record.h"
#include "literal_pendril.h"
#include "pendril/pendril_unit.h"
#include "test_support.h"

namespace pendril {
namespace {

using reference::LiteralPendril;
using Polygon = std::vector<TPoint>;
using Spans = std::vector<LiteralPendril::SpanCall>;
using Segments = std::vector<LiteralPendril::SegmentCall>;

constexpr uint32_t Background = 0x00123456;
constexpr uint32_t Fill = 0x00FFFFFF;

const Polygon Pentagon = {{0, 0}, {20, 0}, {20, 20}, {10, 8}, {0, 20}};

// The literal form's record of one FillPolygon call on a fresh 30 x 30 surface.
struct Recording {
    Spans SpanLog;
    Segments SegmentLog;
};

Recording Record(const Polygon& Points, int LastIndex, bool FillPolygons = true)
{
    LiteralPendril L;
    L.LogCalls = true;
    L.SetWidth(30);
    L.SetHeight(30);
    L.SetFillPolygons(FillPolygons);
    L.FillPolygon(Points.data(), int8_t(LastIndex));
    return {L.SpanLog, L.SegmentLog};
}

Recording Record(const Polygon& Points)
{
    return Record(Points, int(Points.size()) - 1);
}

// The closed outline of Points, in vertex order.
Segments Outline(const Polygon& Points)
{
    Segments Out;
    for (size_t K = 0; K < Points.size(); ++K) {
        const TPoint& To = Points[(K + 1) % Points.size()];
        Out.push_back({Points[K].X, Points[K].Y, To.X, To.Y});
    }
    return Out;
}

// One span per row from the given first row, X1 and X2 listed row by row.
Spans RowSpans(int FirstRow, const std::vector<int>& X1, const std::vector<int>& X2)
{
    Spans Out;
    for (size_t R = 0; R < X1.size(); ++R) Out.push_back({X1[R], FirstRow + int(R), X2[R], Fill});
    return Out;
}

Spans Concat(std::initializer_list<Spans> Parts)
{
    Spans Out;
    for (const Spans& P : Parts) Out.insert(Out.end(), P.begin(), P.end());
    return Out;
}

TEST(LiteralEarSearchTest, TheNotchedSquareIsCutIntoItsThreeTriangles)
{
    const Spans Expected = Concat({
        RowSpans(0, std::vector<int>(21, 20),
                 {20, 19, 18, 16, 15, 14, 13, 11, 10, 11, 12, 12, 13, 14, 15, 16, 17, 17, 18, 19, 20}),
        RowSpans(0, {0, 1, 3, 4, 5, 6, 8, 9, 10}, {20, 19, 18, 16, 15, 14, 13, 11, 10}),
        RowSpans(0, std::vector<int>(21, 0),
                 {0, 1, 3, 4, 5, 6, 8, 9, 10, 9, 8, 8, 7, 6, 5, 4, 3, 3, 2, 1, 0}),
    });
    const Recording R = Record(Pentagon);
    ASSERT_EQ(R.SpanLog.size(), 51u);
    EXPECT_EQ(R.SpanLog, Expected);
    EXPECT_EQ(R.SegmentLog, Outline(Pentagon));
}

TEST(LiteralEarSearchTest, PolygonsThatRunOutOfCandidatesKeepWhatIsFilled)
{
    // Every corner fails one of the two tests: no fill, the outline alone.
    const Polygon NoCandidate = {{22, 16}, {17, 9}, {22, 24}, {3, 5}, {8, 7}, {7, 7}, {23, 9}};
    const Recording None = Record(NoCandidate);
    EXPECT_TRUE(None.SpanLog.empty());
    EXPECT_EQ(None.SegmentLog, Outline(NoCandidate));

    // One ear is cut, then the search runs out.
    const Polygon OneEar = {{5, 4}, {2, 6}, {3, 0}, {7, 3}, {10, 9}, {8, 8}, {6, 4}, {3, 3}};
    const Recording Partial = Record(OneEar);
    const Recording Ear = Record({{3, 0}, {7, 3}, {10, 9}});
    ASSERT_EQ(Partial.SpanLog.size(), 10u);
    EXPECT_EQ(Partial.SpanLog, Ear.SpanLog);
    EXPECT_EQ(Partial.SpanLog.front().Y, 0);
    EXPECT_EQ(Partial.SpanLog.back().Y, 9);
    EXPECT_EQ(Partial.SegmentLog, Outline(OneEar));
}

// A vertex exactly on a candidate's diagonal turns the candidate down: here
// (5, 5) lies on the diagonal of the first candidate, so the ear at (10, 10)
// is cut first.
TEST(LiteralEarSearchTest, AVertexOnTheDiagonalTurnsTheCandidateDown)
{
    const Recording R = Record({{0, 0}, {10, 0}, {10, 10}, {5, 5}});
    ASSERT_GE(R.SpanLog.size(), 11u);
    EXPECT_EQ(Spans(R.SpanLog.begin(), R.SpanLog.begin() + 11),
              RowSpans(0, std::vector<int>(11, 10), {10, 9, 8, 7, 6, 5, 6, 7, 8, 9, 10}));
}

TEST(LiteralEarSearchTest, UnfillablePolygonsAreOutlinedOnly)
{
    const struct {
        const char* Name;
        Polygon Points;
        bool FillPolygons;
    } Cases[] = {
        {"fill switched off", Pentagon, false},
        {"last point repeats the first", {{0, 0}, {9, 0}, {9, 9}, {0, 0}}, true},
        {"neighbours repeat", {{0, 0}, {9, 0}, {9, 0}, {0, 9}}, true},
        {"distant vertices repeat", {{0, 0}, {9, 0}, {5, 5}, {9, 9}, {0, 9}, {5, 5}}, true},
        {"self-crossing quadrilateral", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}, true},
        {"a vertex touches an edge", {{0, 0}, {20, 0}, {20, 20}, {10, 0}, {0, 20}}, true},
        {"a vertex on the closing edge", {{0, 0}, {20, 0}, {20, 20}, {0, 10}, {10, 10}, {0, 20}}, true},
        {"pentagram", {{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}}, true},
    };
    for (const auto& C : Cases) {
        const Recording R = Record(C.Points, int(C.Points.size()) - 1, C.FillPolygons);
        EXPECT_TRUE(R.SpanLog.empty()) << C.Name;
        EXPECT_EQ(R.SegmentLog, Outline(C.Points)) << C.Name;
    }
}

TEST(LiteralEarSearchTest, VertexCountsOutsideThreeToFortyDrawNothing)
{
    Polygon Many;
    for (int K = 0; K < 41; ++K) Many.push_back({K, K % 2 ? 20 : 0});
    for (int LastIndex : {1, 0, -1, 40, 41, 127, -128}) {
        const Recording R = Record(Many, LastIndex);
        EXPECT_TRUE(R.SpanLog.empty()) << LastIndex;
        EXPECT_TRUE(R.SegmentLog.empty()) << LastIndex;
    }
}

TEST(LiteralEarSearchTest, FlatAndSmallPolygonsFill)
{
    // All three vertices on one row: one span from x0 to x1 of the sorted order.
    const Recording Flat = Record({{0, 5}, {4, 5}, {9, 5}});
    EXPECT_EQ(Flat.SpanLog, (Spans{{0, 5, 4, Fill}}));
    EXPECT_EQ(Flat.SegmentLog.size(), 3u);

    // Any three distinct points: one span per row, top row to bottom row.
    const Recording Slim = Record({{3, 12}, {7, 2}, {1, 6}});
    ASSERT_EQ(Slim.SpanLog.size(), 11u);
    for (int R = 0; R <= 10; ++R) EXPECT_EQ(Slim.SpanLog[size_t(R)].Y, 2 + R);
}

// Pixels whose centres lie strictly inside the polygon (even-odd rule).
std::vector<TPoint> InteriorPixels(const Polygon& P, int Width, int Height)
{
    std::vector<TPoint> Out;
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X) {
            bool Inside = false;
            for (size_t I = 0, J = P.size() - 1; I < P.size(); J = I++) {
                const double XI = P[I].X, YI = P[I].Y, XJ = P[J].X, YJ = P[J].Y;
                if ((YI > Y) != (YJ > Y) && X < (XJ - XI) * (Y - YI) / (YJ - YI) + XI) Inside = !Inside;
            }
            if (Inside) Out.push_back({X, Y});
        }
    return Out;
}

// Sizes a surface and paints it with the background.
template <typename Surface>
void Prepare(Surface& S, int Width, int Height)
{
    S.SetWidth(Width);
    S.SetHeight(Height);
    testing::FillAll(S, Background);
}

// Every pixel whose centre lies inside P (on a 30 x 30 surface) holds the fill
// or the black pen, and every one more than a pixel from each side holds the
// fill: a missed triangle or a stray colour shows.
void ExpectFilledWithBorder(const TBitmap& S, const Polygon& P)
{
    for (const TPoint& Pixel : InteriorPixels(P, 30, 30)) {
        const uint32_t Value = testing::PixelAt(S, Pixel.X, Pixel.Y);
        EXPECT_TRUE(Value == Fill || Value == 0u) << Pixel.X << "," << Pixel.Y << ": " << std::hex << Value;
        bool NearSide = false;
        for (size_t I = 0; I < P.size(); ++I) {
            const TPoint A = P[I], B = P[(I + 1) % P.size()];
            const double DX = B.X - A.X, DY = B.Y - A.Y;
            const double T = std::clamp(((Pixel.X - A.X) * DX + (Pixel.Y - A.Y) * DY) / (DX * DX + DY * DY), 0.0, 1.0);
            NearSide = NearSide || std::hypot(Pixel.X - A.X - T * DX, Pixel.Y - A.Y - T * DY) <= 1.5;
        }
        if (!NearSide) {
            EXPECT_EQ(Value, Fill) << Pixel.X << "," << Pixel.Y;
        }
    }
}

class PolygonFillTest : public ::testing::TestWithParam<TRowOrder> {
protected:
    // Draws Points on S and expects the same pixels and state on the unit
    // and on the literal form.
    void ExpectSameAsLiteral(TPendril& S, const Polygon& Points, int Width, int Height, uint8_t PenWidth = 1)
    {
        testing::TDrawingRecord Record(Width, Height, Background);
        Record.PenWidth(PenWidth).FillPolygon(Points);
        EXPECT_TRUE(Record.SameOn(GetParam(), "polygon-fill"));
        Record.DrawOn(S);
    }
};

TEST_P(PolygonFillTest, TheNotchedSquareIsWhiteWithABlackBorder)
{
    TPendril S(GetParam());
    ExpectSameAsLiteral(S, Pentagon, 30, 30);
    EXPECT_EQ(S.DrawRect(), (TRect{-1, -1, -1, -1}));
    EXPECT_EQ(testing::PixelAt(S, 0, 0), 0u);            // vertex: pen
    EXPECT_EQ(testing::PixelAt(S, 10, 8), 0u);           // notch tip: pen
    EXPECT_EQ(testing::PixelAt(S, 5, 5), Fill);          // interior
    EXPECT_EQ(testing::PixelAt(S, 10, 15), Background);  // inside the notch
    EXPECT_EQ(testing::PixelAt(S, 25, 5), Background);
    ExpectFilledWithBorder(S, Pentagon);
}

TEST_P(PolygonFillTest, OrientationDoesNotDecideWhetherAPolygonFills)
{
    const Polygon Reversed(Pentagon.rbegin(), Pentagon.rend());
    const Polygon Star = {{15, 0},  {18, 10}, {29, 11}, {20, 17}, {24, 28},
                          {15, 21}, {6, 28},  {10, 17}, {1, 11},  {12, 10}};
    for (const Polygon& P : {Reversed, Star, Polygon(Star.rbegin(), Star.rend())}) {
        TPendril S(GetParam());
        ExpectSameAsLiteral(S, P, 30, 30);
        ExpectFilledWithBorder(S, P);
    }
}

TEST_P(PolygonFillTest, FortyVerticesAreFilledAndTheSpanFormIsTheSame)
{
    // A 40-gon of alternating radii: a star with 20 points.
    Polygon Star;
    for (int K = 0; K < 40; ++K) {
        const double A = K * 3.14159265358979 / 20, R = K % 2 ? 9.0 : 24.0;
        Star.push_back({25 + int(R * std::cos(A)), 25 + int(R * std::sin(A))});
    }
    TPendril S(GetParam());
    ExpectSameAsLiteral(S, Star, 50, 50, 2);
    EXPECT_EQ(testing::PixelAt(S, 25, 25), Fill);

    TPendril FromSpan(GetParam());
    Prepare(FromSpan, 50, 50);
    FromSpan.SetPenWidth(2);
    FromSpan.FillPolygon(std::span<const TPoint>(Star));
    EXPECT_TRUE(testing::SamePixels(S, FromSpan));

    TPendril Untouched(GetParam());
    Prepare(Untouched, 50, 50);
    Polygon Long = Star;
    Long.push_back({0, 0});
    Untouched.FillPolygon(std::span<const TPoint>(Long));
    Untouched.FillPolygon(std::span<const TPoint>(Star).first(2));
    Untouched.FillPolygon(nullptr, 2);
    EXPECT_TRUE(testing::SetPixels(Untouched, Background).empty());
}

TEST_P(PolygonFillTest, PolygonsAcrossTheEdgesMatchTheLiteralForm)
{
    const Polygon Cases[] = {
        {{-10, -10}, {40, 3}, {12, 45}},
        {{-30000, 5}, {30000, -30000}, {30000, 30000}},
        {{5, -30000}, {25, 30000}, {-20, 8}, {18, 12}},
        {{-100, -100}, {-50, -100}, {-75, -20}},
        {{0, 30}, {29, 30}, {15, 60}},
        {{-5, 2}, {35, 2}, {35, 2}, {10, 20}},
        {{2, 2}, {8, 4}, {4, 10}, {2, 10}, {2, 6}, {6, 6}},       // a vertex on a diagonal
        {{8, 14}, {5, 14}, {14, 14}, {5, 2}, {2, 14}},            // overlapping edges on one row
        {{14, 6}, {2, 6}, {2, 14}, {14, 18}, {10, 14}, {6, 14}},  // an ear cut at the last edge
    };
    for (const Polygon& P : Cases) {
        TPendril S(GetParam());
        ExpectSameAsLiteral(S, P, 30, 30, 3);
    }
}

// Beyond coordinate differences of 32767 the cross products need more than 32
// bits and the triangles more rows than can be walked: the tests must still
// see every crossing, and the fill must cover exactly the visible part.
TEST_P(PolygonFillTest, PolygonsOfThirtyTwoBitVerticesAreTestedAndFilled)
{
    const int G = 1000000000;
    const int H29 = 1 << 29, H30 = 1 << 30;
    const struct {
        const char* Name;
        Polygon Points;
        bool Filled;
    } Cases[] = {
        {"square of the whole range",
         {{INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}},
         true},
        {"square the other way",
         {{INT_MIN, INT_MIN}, {INT_MIN, INT_MAX}, {INT_MAX, INT_MAX}, {INT_MAX, INT_MIN}},
         true},
        {"large triangle", {{-2 * G, -2 * G}, {2 * G, 10}, {-2 * G, 2 * G}}, true},
        {"large bow tie", {{-G, -G}, {G, G}, {G, -G}, {-G, G}}, false},
        {"bow tie of the whole range",
         {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MAX, INT_MIN}, {INT_MIN, INT_MAX}},
         false},
        {"large touching vertex", {{-2 * G, -G}, {2 * G, -G}, {2 * G, G}, {0, -G}, {-2 * G, G}}, false},
        // Det of the crossing diagonals is 8 H^2: below 2^63 at H = 2^29, the
        // widest the 64-bit tests take, and 2^63 at H = 2^30.
        {"bow tie at 2^29", {{-H29, -H29}, {H29, H29}, {H29, -H29}, {-H29, H29}}, false},
        {"bow tie at 2^30", {{-H30, -H30}, {H30, H30}, {H30, -H30}, {-H30, H30}}, false},
        {"square at 2^30", {{-H30, -H30}, {H30, -H30}, {H30, H30}, {-H30, H30}}, true},
    };
    for (const auto& C : Cases) {
        TPendril S(GetParam());
        Prepare(S, 20, 20);
        S.SetPenColor(0x00000080);
        S.FillPolygon(std::span<const TPoint>(C.Points));
        int Filled = 0;
        for (int Y = 0; Y < 20; ++Y)
            for (int X = 0; X < 20; ++X) Filled += testing::PixelAt(S, X, Y) == Fill;
        if (C.Filled)
            EXPECT_EQ(Filled, 400) << C.Name;
        else
            EXPECT_EQ(Filled, 0) << C.Name;
    }
}

// A triangle whose top lies more rows above the surface than are walked: each
// visible row is painted from the exact long side to the exact short side,
// within one pixel, and the work does not grow with the rows skipped.
TEST_P(PolygonFillTest, FarTrianglesCoverTheirExactRows)
{
    const int Width = 200, Height = 40;
    const Polygon Cases[] = {
        {{100, -1000000}, {160, 40}, {40, 40}},
        {{-500000, -300000}, {40, 0}, {30, 400000}},
        {{20, -2000000}, {21, 2000000}, {-400000, 39}},
        {{150, INT_MIN}, {190, 30}, {10, INT_MAX}},
    };
    for (const Polygon& P : Cases) {
        TPendril S(GetParam());
        Prepare(S, Width, Height);
        S.FillPolygon(std::span<const TPoint>(P));
        Polygon V = P;  // sorted by y; these cases have no ties
        std::sort(V.begin(), V.end(), [](TPoint A, TPoint B) { return A.Y < B.Y; });
        const auto At = [](TPoint A, TPoint B, double Y) {
            return A.X + (double(B.X) - A.X) * (Y - A.Y) / (double(B.Y) - A.Y);
        };
        for (int Y = 0; Y < Height; ++Y) {
            const double Long = At(V[0], V[2], Y);
            const double Short = Y < V[1].Y ? At(V[0], V[1], Y) : At(V[1], V[2], Y);
            const int Left = std::clamp(int(std::floor(std::min(Long, Short) + 0.5)), 0, Width - 1);
            const int Right = std::clamp(int(std::floor(std::max(Long, Short) + 0.5)), 0, Width - 1);
            int First = -1, Last = -1;
            for (int X = 0; X < Width; ++X)
                if (testing::PixelAt(S, X, Y) != Background) {
                    if (First < 0) First = X;
                    Last = X;
                }
            EXPECT_LE(std::abs(First - Left), 1) << "row " << Y << " of " << P[0].X << "," << P[0].Y;
            EXPECT_LE(std::abs(Last - Right), 1) << "row " << Y << " of " << P[0].X << "," << P[0].Y;
        }
    }
}

// Past 2^20 the extension test runs on every edge without the boxes. A
// heptagon A P V B C D E whose first ear, at P, is cut first; the diagonal
// A-V it leaves runs 2^25 units to V, a reflex vertex, and the edge C-D
// crosses that diagonal's extension Gap units beyond V, at
// S = 1 + Gap / 2^25 along it. (The original edges meet C-D nowhere near S = 1,
// so the polygon is not taken for a crossing one.) One unit beyond, S rounds to
// exactly 1 in single precision, which does not block the ear at V (S must
// exceed 1): the triangle A V B is cut and filled, and with it the pocket
// between P-V and V-B, outside the heptagon. Four units beyond, S is
// 1 + 2^-23 and blocks that ear: the pocket stays empty. The literal form is
// not the expectation here (its outline walk ends at 65535 steps); the rule
// of the rounded quotient is.
TEST_P(PolygonFillTest, FarExtensionsMeetingAtAQuotientThatRoundsToOne)
{
    constexpr int32_t Far = -(int32_t{1} << 25) + 40;
    for (const int32_t Gap : {1, 4}) {
        SCOPED_TRACE(Gap);
        const Polygon P = {{Far, 10}, {30, 30}, {40, 10}, {40, 20}, {40 + Gap, 15}, {40 + Gap, 5}, {Far, 0}};
        TPendril S(GetParam());
        Prepare(S, 50, 34);
        S.SetFillColor(Fill);
        S.FillPolygon(std::span<const TPoint>(P));
        for (const TPoint Probe : {TPoint{38, 16}, TPoint{38, 18}, TPoint{39, 19}})  // in the pocket, off the outline
            EXPECT_EQ(testing::PixelAt(S, Probe.X, Probe.Y), Gap == 1 ? Fill : Background) << Probe.X << "," << Probe.Y;
        EXPECT_EQ(testing::PixelAt(S, 20, 15), Fill) << "the heptagon itself";
    }
}

INSTANTIATE_TEST_SUITE_P(RowOrders, PolygonFillTest, testing::AllRowOrders, testing::RowOrderName);

}  // namespace
}  // namespace pendril
