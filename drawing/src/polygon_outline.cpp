// SPDX-License-Identifier: MIT
// Polygon outlines: with the one-pixel pen and every vertex on the surface,
// each side is walked without the clipping set-up of the general walk.
#include "polygon_outline.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "numeric.h"
#include "run_writer.h"
#include "shorter_axis_pixels.h"
#include "surface_store.h"
#include "walk_steps.h"

namespace pendril {

namespace {

// Every vertex inside Clip, which lies in the quadrant x, y >= 0 within 2^24
// of the origin: each vertex is then a whole number held exactly in single
// precision and its own pixel rounding, and no step of a side lies where the
// general walk would skip it as out of reach.
bool AllInside(const TRect& Clip, const TPoint* Points, int32_t Count)
{
    constexpr int64_t Exact = numeric::ExactSingleWhole;
    if (Clip.Left < 0 || Clip.Top < 0 || Clip.Right > Exact || Clip.Bottom > Exact) return false;
    for (int32_t K = 0; K < Count; ++K)
        if (Points[K].X < Clip.Left || Points[K].X >= Clip.Right || Points[K].Y < Clip.Top ||
            Points[K].Y >= Clip.Bottom)
            return false;
    return true;
}

// The steps of a side down or up the rows (Y major), the row address
// formed as TRunWriter::Row does, modulo the address space, and moved a row
// per step; only the columns are clipped.
struct TColumnSink {
    uintptr_t Row;
    const uintptr_t RowStep;
    const int64_t Left, Right;
    const uint32_t Value;

    bool Inside(int64_t Lo, int64_t Hi, int64_t) const { return Left <= Lo && Hi < Right; }
    void Unclipped(int64_t X)
    {
        Row += RowStep;
        reinterpret_cast<uint32_t*>(Row)[X] = Value;
    }
    void operator()(int64_t X)
    {
        Row += RowStep;
        if (Left <= X && X < Right) reinterpret_cast<uint32_t*>(Row)[X] = Value;
    }
};

// The steps of a side along the columns (X major); only the rows are
// clipped.
struct TRowSink {
    const TRunWriter Out;
    int64_t Column;
    const int64_t Dir;

    bool Inside(int64_t Lo, int64_t Hi, int64_t) const { return Out.RowVisible(Lo) && Out.RowVisible(Hi); }
    void Unclipped(int64_t Y)
    {
        Column += Dir;
        Out.Row(Y)[Column] = Out.Value;
    }
    void operator()(int64_t Y)
    {
        Column += Dir;
        if (Out.RowVisible(Y)) Out.Row(Y)[Column] = Out.Value;
    }
};

// PlainLine from A to B with the one-pixel pen, both on the surface and at
// most 65535 apart on either axis: the same positions as the general walk,
// each one pixel, clipped like the general walk's pixels. On the longer axis
// each single-precision sum of a whole number on the surface and the step of
// 1 or -1 is exact, so step k lies at A + k * Dir there, on the surface, and
// only the shorter axis is rounded (ShorterAxisPixels) and clipped.
void OnePixelSide(const TRunWriter& Out, TPoint A, TPoint B)
{
    Out.Row(A.Y)[A.X] = Out.Value;
    const TWalkSteps Set = WalkSteps(int64_t(B.X) - A.X, int64_t(B.Y) - A.Y);
    if (Set.YMajor) {
        TColumnSink Sink{reinterpret_cast<uintptr_t>(Out.Row(A.Y)),
                         uintptr_t(Set.YS > 0 ? Out.RowBytes() : -Out.RowBytes()), Out.Clip.Left, Out.Clip.Right,
                         Out.Value};
        float X = numeric::ToSingle(double(A.X));
        ShorterAxisPixels(X, Set.XS, Set.N, Sink);  // within 2^25 of the origin
    } else {
        TRowSink Sink{Out, A.X, Set.XS > 0 ? 1 : -1};
        float Y = numeric::ToSingle(double(A.Y));
        ShorterAxisPixels(Y, Set.YS, Set.N, Sink);
    }
}

}  // namespace

void OutlinePolygon(TPendril& Surface, const TPoint* Points, int32_t Count)
{
    // The sides all store the pen's value, so they may be drawn in any order.
    const bool Lean = Surface.PenWidth() == 1 && AllInside(Surface.ClipRect(), Points, Count);
    const TRunWriter Out = SurfaceStore(Surface, Surface.PenColor());
    for (int32_t K = 0; K < Count; ++K) {
        const TPoint A = Points[K];
        const TPoint B = Points[K + 1 == Count ? 0 : K + 1];
        if (Lean && std::max(std::llabs(int64_t(B.X) - A.X), std::llabs(int64_t(B.Y) - A.Y)) <= numeric::MaxWalkExtent)
            OnePixelSide(Out, A, B);
        else
            Surface.PlainLine(A.X, A.Y, B.X, B.Y);
    }
}

}  // namespace pendril
