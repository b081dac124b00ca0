// SPDX-License-Identifier: MIT
#include "literal_shapes.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "literal_wide.h"

namespace pendril::reference {

namespace {


// Position k of the side from A by D in N steps: A + k D / N rounded to
// nearest, ties up.
int64_t Position(int64_t A, int64_t D, int64_t N, int64_t K)
{
    // This is floor(K D / N + 1/2) put over 2 N: D = 1, N = 2, K = 1 gives 1, and D = -1 gives 0.
    // The product can pass 64 bits, hence Wide.
    return A + int64_t(FloorDivide(Wide(2 * K) * D + N, Wide(2 * N)));
}

// Step runs on from side to side, so one Walker carries the pen pattern unbroken round the corners
// of a contour.
struct Walker {
    LiteralPendril& S;
    int64_t Step = 0;

    void Put(int64_t X, int64_t Y)
    {
        if (S.PatternSteps()[size_t(Step % S.PatternLength())]) S.StampPen(int32_t(X), int32_t(Y));
    }
    void Side(TPoint A, TPoint B, bool Draw)
    {
        // A is left to the caller or the side before, and K = N lands exactly on B. Equal points
        // give N = 0 and no step.
        const int64_t DX = int64_t(B.X) - A.X, DY = int64_t(B.Y) - A.Y;
        const int64_t N = std::max(DX < 0 ? -DX : DX, DY < 0 ? -DY : DY);
        for (int64_t K = 1; K <= N; ++K) {
            // Undrawn positions count too, which keeps the pattern in phase after a skipped side.
            ++Step;
            if (Draw) Put(Position(A.X, DX, N, K), Position(A.Y, DY, N, K));
        }
    }
};

}  // namespace

void LiteralFillContours(LiteralPendril& S, std::span<const TPoint> Points, std::span<const uint32_t> Ends,
                         shapes::TFillRule Rule)
{
    const TRect C = S.ClipRect();
    for (int64_t Y = C.Top; Y < C.Bottom; ++Y)
        for (int64_t X = C.Left; X < C.Right; ++X) {
            // The winding of the sides at the centre (X + 1/2, Y + 1/2): a side
            // counts when the centre lies on it or right of it.
            int64_t Winding = 0;
            size_t Begin = 0;
            for (const uint32_t EndIndex : Ends) {
                const size_t End = std::min<size_t>(EndIndex, Points.size());
                for (size_t I = Begin; I < End; ++I) {
                    // The last point joins the first, so an open contour is filled as if closed.
                    TPoint A = Points[I], B = Points[I + 1 == End ? Begin : I + 1];
                    int W = 1;
                    if (A.Y > B.Y) {
                        std::swap(A, B);
                        W = -1;
                    }
                    // A level side has no rows here, so DY is above 0 in the test below and
                    // multiplying by it keeps the inequality's direction.
                    if (!(A.Y <= Y && Y < B.Y)) continue;
                    const Wide DX = Wide(B.X) - A.X, DY = Wide(B.Y) - A.Y;
                    // Both sides are multiplied by 2 DY to avoid a division. For a side from (0,
                    // 0) to (4, 4) at Y = 1, X = 1 gives 12 >= 12 and counts; X = 0 gives 4 >= 12
                    // and does not.
                    if ((2 * Wide(X) + 1) * DY >= 2 * Wide(A.X) * DY + (2 * Wide(Y) + 1 - 2 * Wide(A.Y)) * DX) Winding += W;
                }
                Begin = End;
            }
            const bool Inside = Rule == shapes::TFillRule::EvenOdd ? (Winding & 1) != 0 : Winding != 0;
            if (Inside) S.FillSpan(int32_t(X), int32_t(Y), int32_t(X));
        }
}

void LiteralOutlineContours(LiteralPendril& S, std::span<const TPoint> Points, std::span<const uint32_t> Ends,
                            std::span<const uint8_t> Closed)
{
    size_t Begin = 0;
    for (size_t C = 0; C < Ends.size(); ++C) {
        const size_t End = std::min<size_t>(Ends[C], Points.size());
        if (Begin < End) {
            // A new Walker restarts the pattern for each contour.
            Walker W{S};
            W.Put(Points[Begin].X, Points[Begin].Y);
            for (size_t I = Begin + 1; I < End; ++I) W.Side(Points[I - 1], Points[I], true);
            // A contour beyond the end of Closed stays open.
            if (C < Closed.size() && Closed[C] != 0) W.Side(Points[End - 1], Points[Begin], true);
        }
        Begin = End;
    }
}

void LiteralOpenLine(LiteralPendril& S, std::vector<TPoint> P)
{
    // With equal neighbours gone, Last >= 1 means that the end sides have a direction for a head.
    P.erase(std::unique(P.begin(), P.end()), P.end());
    if (P.empty()) return;
    const uint8_t Ends = S.LineEnds();
    const size_t Last = P.size() - 1;
    const bool StartHead = (Ends & LineEndStartHead) != 0 && Last >= 1;
    const bool EndHead = (Ends & LineEndEndHead) != 0 && Last >= 1;
    const int64_t Factor[4] = {1, 3, 5, 9};
    // PenWidth 4 with size bits 1 gives H = 2 * 3 + 2 = 8; a factor of 3 then makes Reach 27.
    const int64_t H = ((Ends & LineEndSizeMask) + 1) * (S.PenWidth() / 2 + 1) + 2;
    const int64_t Reach = (H + 1) * Factor[(Ends & LineEndShapeMask) >> 2];
    const auto Far = [&](TPoint A, TPoint B) {
        return std::max(std::llabs(int64_t(A.X) - B.X), std::llabs(int64_t(A.Y) - B.Y)) >= Reach;
    };
    size_t From = 0, To = Last;
    if (StartHead) {
        // From becomes the first point at least Reach from the start, or Last if there is none.
        // One straight line to it replaces the sides between.
        From = 1;
        while (From < Last && !Far(P[From], P[0])) ++From;
    }
    if (EndHead) {
        To = Last - 1;
        while (To > 0 && !Far(P[To], P[Last])) --To;
    }
    if (StartHead && EndHead && From >= To) {
        S.Line(P[0].X, P[0].Y, P[Last].X, P[Last].Y);
        return;
    }
    Walker W{S};
    if (!StartHead) W.Put(P[0].X, P[0].Y);
    for (size_t I = 1; I <= Last; ++I) W.Side(P[I - 1], P[I], I > From && I <= To);
    if (StartHead) {
        // Each Line call keeps only its own head's bit; the final SetLineEnds restores the
        // caller's setting.
        S.SetLineEnds(uint8_t(Ends & ~LineEndEndHead));
        S.Line(P[0].X, P[0].Y, P[From].X, P[From].Y);
    }
    if (EndHead) {
        S.SetLineEnds(uint8_t(Ends & ~LineEndStartHead));
        S.Line(P[To].X, P[To].Y, P[Last].X, P[Last].Y);
    }
    S.SetLineEnds(Ends);
}

}  // namespace pendril::reference
