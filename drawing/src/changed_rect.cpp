// SPDX-License-Identifier: MIT
// The changed rectangle: each public drawing call grows it, on entry, by a
// box that holds every pixel the call may store.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "pendril/pendril_unit.h"

namespace pendril {

void TPendril::GrowChanged(int64_t Left, int64_t Top, int64_t Right, int64_t Bottom)
{
    TRect& C = FChangedRect;
    // Already inside: the clipped box is too, and the union is C. An empty C
    // (0, 0, 0, 0, or any with Left >= Right) holds only an empty box.
    if (Left >= C.Left && Right <= C.Right && Top >= C.Top && Bottom <= C.Bottom) return;
    Left = std::max<int64_t>(Left, FClipRect.Left);
    Top = std::max<int64_t>(Top, FClipRect.Top);
    Right = std::min<int64_t>(Right, FClipRect.Right);
    Bottom = std::min<int64_t>(Bottom, FClipRect.Bottom);
    if (Left >= Right || Top >= Bottom) return;
    if (C.Left >= C.Right || C.Top >= C.Bottom) {
        C = {int32_t(Left), int32_t(Top), int32_t(Right), int32_t(Bottom)};
        return;
    }
    C = {std::min(C.Left, int32_t(Left)), std::min(C.Top, int32_t(Top)), std::max(C.Right, int32_t(Right)),
         std::max(C.Bottom, int32_t(Bottom))};
}

// A stamp at (X, Y) covers X - PenOffset() .. X - PenOffset() + PenWidth() - 1
// in each axis, and the disc reaches every side of that square.
void TPendril::GrowChangedByPen(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int64_t Slack)
{
    const int64_t Before = int64_t(FPenOffset) + Slack;
    const int64_t After = int64_t(FPenWidth) - FPenOffset + Slack;
    GrowChanged(int64_t(std::min(X1, X2)) - Before, int64_t(std::min(Y1, Y2)) - Before,
                int64_t(std::max(X1, X2)) + After, int64_t(std::max(Y1, Y2)) + After);
}

// Every position of a walk lies in the box of its end points, rounded: the
// pixel rounding truncates toward zero, so a position at a negative whole
// number v is stamped at v + 1, and a box edge below zero may move right or
// down by one. A line whose longer extent is 65536 or more has its positions
// within one pixel of the exact line.
void TPendril::GrowChangedByLine(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2)
{
    GrowChangedByWalks({std::min(X1, X2), std::min(Y1, Y2)}, {std::max(X1, X2), std::max(Y1, Y2)});
}

// Low <= High in each axis; the box's diagonal is as long as its longest walk.
void TPendril::GrowChangedByWalks(TPoint Low, TPoint High)
{
    constexpr int64_t LongLine = 65536;
    const int64_t Slack = std::max(int64_t(High.X) - Low.X, int64_t(High.Y) - Low.Y) >= LongLine ? 1 : 0;
    const int64_t Before = int64_t(FPenOffset) + Slack;
    const int64_t After = int64_t(FPenWidth) - FPenOffset + Slack;
    const auto Rounded = [](int32_t V) { return int64_t(V) + (V < 0 ? 1 : 0); };
    GrowChanged(int64_t(Low.X) - Before, int64_t(Low.Y) - Before, Rounded(High.X) + After, Rounded(High.Y) + After);
}

// The triangles' spans lie within the vertices' box, and the outline is pen
// walks between vertices.
void TPendril::GrowChangedByPolygon(const TPoint* Points, int32_t Count)
{
    TPoint Low = Points[0], High = Points[0];
    for (int32_t I = 1; I < Count; ++I) {
        Low = {std::min(Low.X, Points[I].X), std::min(Low.Y, Points[I].Y)};
        High = {std::max(High.X, Points[I].X), std::max(High.Y, Points[I].Y)};
    }
    GrowChangedByWalks(Low, High);
}

// After a size change, a copy, a move or Attach every pixel is new to the
// surface's user, also outside the clip rectangle.
void TPendril::PixelsAreNew()
{
    FChangedRect = Width() > 0 && Height() > 0 ? TRect{0, 0, Width(), Height()} : TRect{};
}

void TPendril::CanvasDrew(const TRect& MayHaveChanged)
{
    GrowChanged(MayHaveChanged.Left, MayHaveChanged.Top, MayHaveChanged.Right, MayHaveChanged.Bottom);
}

}  // namespace pendril
