// SPDX-License-Identifier: MIT
// OutlineContours: the pen walked along each contour, one position per step
// of a side's longer axis, the pattern's step count running on across the
// vertices. Only the positions whose stamps can reach the clip rectangle are
// walked; the others are counted, found by binary search on the exact
// positions, so a side costs O(log length) plus its visible positions.
#include <algorithm>
#include <bit>
#include <cstdint>

#include "exact_math.h"
#include "outline_walk.h"
#include "pendril/shapes.h"

namespace pendril::shapes {

using exact::Int128;

namespace {

// Position k of a side from A by D in N steps on one axis:
// A + floor((2 k D + N) / 2 N), the exact point rounded to nearest, ties up.
int64_t At(int64_t A, int64_t D, int64_t N, int64_t K)
{
    return A + exact::ToInt64(exact::FloorDiv(Int128(2 * K) * Int128(D) + Int128(N), Int128(2 * N)));
}

// The steps 1 .. N whose coordinate lies in Lo .. Hi, an interval since the
// coordinate is monotone in k: [First, Last], empty when First > Last.
void StepsWithin(int64_t A, int64_t D, int64_t N, int64_t Lo, int64_t Hi, int64_t& First, int64_t& Last)
{
    const bool Rising = D >= 0;
    // The first k whose coordinate has passed the window's near end, and the
    // last k before it passes the far end.
    const auto FirstWhere = [&](auto&& Pred) {
        int64_t L = 1, H = N + 1;
        while (L < H) {
            const int64_t M = L + (H - L) / 2;
            if (Pred(At(A, D, N, M)))
                H = M;
            else
                L = M + 1;
        }
        return L;
    };
    if (Rising) {
        First = std::max(First, FirstWhere([&](int64_t C) { return C >= Lo; }));
        Last = std::min(Last, FirstWhere([&](int64_t C) { return C > Hi; }) - 1);
    } else {
        First = std::max(First, FirstWhere([&](int64_t C) { return C <= Hi; }));
        Last = std::min(Last, FirstWhere([&](int64_t C) { return C < Lo; }) - 1);
    }
}

}  // namespace

void TOutlineWalk::Stamp(int64_t X, int64_t Y)
{
    if (!FSteps[size_t(FStep)]) return;
    if (FRunCount > 0) {
        // A position next to either end of the run, along its axis (either
        // axis while the run has one position), extends it.
        const bool Along = FRunCount == 1 || !FRunVertical;
        const bool Across = FRunCount == 1 || FRunVertical;
        if (Along && Y == FRunY0 && (X == FRunX1 + 1 || X == FRunX0 - 1)) {
            FRunVertical = false;
            FRunX0 = std::min(FRunX0, X);
            FRunX1 = std::max(FRunX1, X);
            ++FRunCount;
            return;
        }
        if (Across && X == FRunX0 && (Y == FRunY1 + 1 || Y == FRunY0 - 1)) {
            FRunVertical = true;
            FRunY0 = std::min(FRunY0, Y);
            FRunY1 = std::max(FRunY1, Y);
            ++FRunCount;
            return;
        }
    }
    StoreRun();
    FRunX0 = FRunX1 = X;
    FRunY0 = FRunY1 = Y;
    FRunCount = 1;
}

// One position: its stamp. A row of positions: a span a pen row from the
// first stamp's left end to the last one's right end. A column of positions:
// a span an output row, as wide as the widest pen row of the stamps that
// reach it.
void TOutlineWalk::StoreRun()
{
    if (FRunCount == 1) {
        FSurface.StampPen(int32_t(FRunX0), int32_t(FRunY0));
    } else if (FRunCount > 1 && !FRunVertical) {
        for (int64_t R = 0; R < FWidth; ++R)
            FSurface.HorzSpan(int32_t(FRunX0 - FOffset + FRowLo[size_t(R)]), int32_t(FRunY0 - FOffset + R),
                              int32_t(FRunX1 - FOffset + FRowHi[size_t(R)]), FColor);
    } else if (FRunCount > 1) {
        const TRect& C = FSurface.ClipRect();
        const int64_t Top = std::max<int64_t>(FRunY0 - FOffset, C.Top);
        const int64_t End = std::min<int64_t>(FRunY1 - FOffset + FWidth, C.Bottom);
        for (int64_t Y = Top; Y < End; ++Y) {
            // Pen rows R with Y = P - Offset + R for a position P of the run.
            const int64_t RFirst = std::max<int64_t>(0, Y - (FRunY1 - FOffset));
            const int64_t RLast = std::min<int64_t>(FWidth - 1, Y - (FRunY0 - FOffset));
            int Lo = 16, Hi = -1;
            for (int64_t R = RFirst; R <= RLast; ++R) {
                Lo = std::min<int>(Lo, FRowLo[size_t(R)]);
                Hi = std::max<int>(Hi, FRowHi[size_t(R)]);
            }
            FSurface.HorzSpan(int32_t(FRunX0 - FOffset + Lo), int32_t(Y), int32_t(FRunX0 - FOffset + Hi), FColor);
        }
    }
    FRunCount = 0;
}

void TOutlineWalk::Flush() { StoreRun(); }

TOutlineWalk::TOutlineWalk(TPendril& S) : FSurface(S), FSteps(S.PatternSteps()), FLength(std::max<int>(1, S.PatternLength()))
{
    const TRect C = S.ClipRect();
    const int64_t W = S.PenWidth(), Off = S.PenOffset();
    FLo = {C.Left - (W - 1 - Off), C.Top - (W - 1 - Off)};
    FHi = {int64_t(C.Right) + Off - 1, int64_t(C.Bottom) + Off - 1};
    FEmpty = C.Left >= C.Right || C.Top >= C.Bottom;
    FWidth = W;
    FOffset = Off;
    FColor = S.PenColor();
    for (size_t R = 0; R < size_t(W); ++R) {
        const uint16_t Row = S.PenMask()[R];
        FRowLo[R] = int8_t(std::countr_zero(Row));
        FRowHi[R] = int8_t(std::bit_width(Row) - 1);
    }
}

bool TOutlineWalk::Visible(int64_t X, int64_t Y) const
{
    return !FEmpty && FLo[0] <= X && X <= FHi[0] && FLo[1] <= Y && Y <= FHi[1];
}

void TOutlineWalk::Start(TPoint P, bool Draw)
{
    FStep = 0;
    if (Draw && Visible(P.X, P.Y)) Stamp(P.X, P.Y);
}

void TOutlineWalk::Side(TPoint A, TPoint B)
{
    const int64_t DX = int64_t(B.X) - A.X, DY = int64_t(B.Y) - A.Y;
    const int64_t N = std::max(DX < 0 ? -DX : DX, DY < 0 ? -DY : DY);
    if (N == 0) return;
    // A side whose box misses the stamps' reach is counted without a search.
    const bool Misses = std::max(A.X, B.X) < FLo[0] || std::min(A.X, B.X) > FHi[0] || std::max(A.Y, B.Y) < FLo[1] ||
                        std::min(A.Y, B.Y) > FHi[1];
    if (FEmpty || Misses) {
        Advance(N);
        return;
    }
    int64_t First = 1, Last = N;
    // A side whose box lies within the reach needs no search either.
    const bool Within = std::min(A.X, B.X) >= FLo[0] && std::max(A.X, B.X) <= FHi[0] && std::min(A.Y, B.Y) >= FLo[1] &&
                        std::max(A.Y, B.Y) <= FHi[1];
    if (!Within) {
        StepsWithin(A.X, DX, N, FLo[0], FHi[0], First, Last);
        StepsWithin(A.Y, DY, N, FLo[1], FHi[1], First, Last);
    }
    if (First > Last) {
        Advance(N);
        return;
    }
    // From step First on, each coordinate's numerator 2 k D + N grows by 2 D.
    const auto Axis = [&](int64_t D) {
        return exact::TFloorSteps::Start(Int128(2 * First) * Int128(D) + Int128(N), 2 * D, 2 * N);
    };
    exact::TFloorSteps X = Axis(DX), Y = Axis(DY);
    Advance(First - 1);
    for (int64_t K = First; K <= Last; ++K) {
        if (++FStep == FLength) FStep = 0;
        Stamp(A.X + X.Q, A.Y + Y.Q);
        X.Next();
        Y.Next();
    }
    Advance(N - Last);
}

void TOutlineWalk::Skip(TPoint A, TPoint B)
{
    const int64_t DX = int64_t(B.X) - A.X, DY = int64_t(B.Y) - A.Y;
    Advance(std::max(DX < 0 ? -DX : DX, DY < 0 ? -DY : DY));
}

void TOutlineWalk::Advance(int64_t Steps) { FStep = (FStep + Steps % FLength) % FLength; }

void OutlineContours(TPendril& S, std::span<const TPoint> Points, std::span<const uint32_t> Ends,
                     std::span<const uint8_t> Closed)
{
    TOutlineWalk Walk(S);
    size_t Begin = 0;
    for (size_t C = 0; C < Ends.size(); ++C) {
        const size_t End = std::min<size_t>(Ends[C], Points.size());
        if (Begin < End) {
            Walk.Start(Points[Begin]);
            for (size_t I = Begin + 1; I < End; ++I) Walk.Side(Points[I - 1], Points[I]);
            if (C < Closed.size() && Closed[C] != 0) Walk.Side(Points[End - 1], Points[Begin]);
        }
        Begin = End;
    }
}

}  // namespace pendril::shapes
