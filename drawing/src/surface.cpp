// SPDX-License-Identifier: MIT
// The surface itself: creation, copies and moves, size changes, row
// addresses, colours, spans and the draw rectangle.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "numeric.h"
#include "run_writer.h"
#include "pendril/pendril_unit.h"

namespace pendril {

void ClipToRect(TRect& R, const TRect& Clip)
{
    R.Left = std::max(R.Left, Clip.Left);
    R.Right = std::min(R.Right, Clip.Right);
    R.Top = std::max(R.Top, Clip.Top);
    R.Bottom = std::min(R.Bottom, Clip.Bottom);
}

TPendril::TPendril(TRowOrder Order) : TBitmap(Order)
{
    SetWidth(10);
    SetHeight(10);
    FPenWidth = 0;
    FLinePattern = LinePatterns[0];
    SetPenWidth(1);  // never skipped: FPenWidth is 0
    FColorTag = 0;
    FPenColor = 0;
    FFillColor = 0x00FFFFFF;
    FFillPolygons = true;
    FHatchKind = 100;  // not a kind, so that SetHatch(0) is never skipped
    SetHatch(0);
    FLineEnds = 0;
    FDrawRect = {-1, -1, -1, -1};
}

// Created as usual, then moved onto the caller's rows.
TPendril::TPendril(uint32_t* Row0, int32_t Width, int32_t Height, std::ptrdiff_t StrideBytes)
    : TPendril(TRowOrder::BottomUp)
{
    Attach(Row0, Width, Height, StrideBytes);
}

// The bitmap copies or moves the pixels; the row cache is then this
// surface's own (the base's assignments refresh it through PixelsReplaced).
TPendril::TPendril(const TPendril& Other) : TBitmap(Other)
{
    AssignSettings(Other);
    PrepareScanlines();
    PixelsAreNew();
}

TPendril& TPendril::operator=(const TPendril& Other)
{
    TBitmap::operator=(Other);
    AssignSettings(Other);
    PrepareScanlines();
    PixelsAreNew();
    return *this;
}

TPendril::TPendril(TPendril&& Other) noexcept : TBitmap(std::move(Other))
{
    AssignSettings(Other);
    PrepareScanlines();
    PixelsAreNew();
}

TPendril& TPendril::operator=(TPendril&& Other) noexcept
{
    TBitmap::operator=(std::move(Other));
    AssignSettings(Other);
    PrepareScanlines();
    PixelsAreNew();
    return *this;
}

// Every field but the row cache (FScan0, FScanStride, FClipRect), which
// describes this surface's own rows. A new field is copied here too.
void TPendril::AssignSettings(const TPendril& Other)
{
    FPenWidth = Other.FPenWidth;
    FLineEnds = Other.FLineEnds;
    FPenColor = Other.FPenColor;
    FColorTag = Other.FColorTag;
    FFillColor = Other.FFillColor;
    FHatchKind = Other.FHatchKind;
    FFillPolygons = Other.FFillPolygons;
    FDrawRect = Other.FDrawRect;
    FHatch8 = Other.FHatch8;
    FHatch24 = Other.FHatch24;
    FPenMask = Other.FPenMask;
    FLinePattern = Other.FLinePattern;
    FPatternSteps = Other.FPatternSteps;
    FPatternLength = Other.FPatternLength;
    FPenOffset = Other.FPenOffset;
    FFillHatch = Other.FFillHatch;
    FHatchBackground = Other.FHatchBackground;
    FClipRequest = Other.FClipRequest;
    FWindowed = Other.FWindowed;
    FOrigin = Other.FOrigin;
    FPlaneWidth = Other.FPlaneWidth;
    FPlaneHeight = Other.FPlaneHeight;
}

void TPendril::SetWindow(int32_t X0, int32_t Y0, int32_t PlaneWidth, int32_t PlaneHeight)
{
    FWindowed = true;
    FOrigin = {std::max(X0, 0), std::max(Y0, 0)};
    FPlaneWidth = std::max(PlaneWidth, 0);
    FPlaneHeight = std::max(PlaneHeight, 0);
    PrepareScanlines();
}

void TPendril::ClearWindow()
{
    FWindowed = false;
    FOrigin = {};
    PrepareScanlines();
}

TRect TPendril::PlaneRect() const
{
    return FWindowed ? TRect{0, 0, FPlaneWidth, FPlaneHeight} : TRect{0, 0, Width(), Height()};
}

void TPendril::CopySettings(const TPendril& Other)
{
    if (&Other == this) return;
    AssignSettings(Other);
    PrepareScanlines();
}

void TPendril::PixelsReplaced()
{
    PrepareScanlines();
    PixelsAreNew();
}

void TPendril::SetWidth(int32_t Value)
{
    TBitmap::SetWidth(Value);
    PrepareScanlines();
    PixelsAreNew();
}

void TPendril::SetHeight(int32_t Value)
{
    TBitmap::SetHeight(Value);
    PrepareScanlines();
    PixelsAreNew();
}

namespace {

TRect EmptiedIfEmpty(const TRect& R)
{
    return R.Left >= R.Right || R.Top >= R.Bottom ? TRect{0, 0, 0, 0} : R;
}

}  // namespace

// Invariant afterwards: FPlaneClip is the plane (the pixel area outside a
// window) within the clip request, FClipRect that within this surface's
// pixels, in plane coordinates, or (0, 0, 0, 0) where empty; FScan0 and
// FScanStride address the current rows, plane row y at FScan0 minus
// y * FScanStride and column x at 4 x bytes on. With no pixels the old row
// addresses are dropped rather than kept, since that memory is no longer the
// surface's. Never throws: the bitmap's row distance fits 32 bits signed by
// its own invariant.
void TPendril::PrepareScanlines()
{
    SetPixelFormat(TPixelFormat::pf32bit);
    const TPixelView Rows = Pixels();
    const bool HasPixels = Rows.Data() != nullptr;
    Canvas().SetWindow(FOrigin, FWindowed ? PlaneRect() : WholePlane);
    FPlaneClip = FWindowed || HasPixels ? PlaneRect() : TRect{0, 0, 0, 0};
    ClipToRect(FPlaneClip, FClipRequest);
    FPlaneClip = EmptiedIfEmpty(FPlaneClip);
    if (!HasPixels) {
        FScan0 = nullptr;
        FScanStride = 0;
        FClipRect = {0, 0, 0, 0};
        return;
    }
    FScanStride = Rows.Height >= 2 ? static_cast<int32_t>(-Rows.StrideBytes) : 0;
    FClipRect = FPlaneClip;
    ClipToRect(FClipRect, {FOrigin.X, FOrigin.Y, numeric::SaturateToInt32(int64_t(FOrigin.X) + Rows.Width),
                           numeric::SaturateToInt32(int64_t(FOrigin.Y) + Rows.Height)});
    FClipRect = EmptiedIfEmpty(FClipRect);
    // Where plane pixel (0, 0) would lie, in address arithmetic modulo the
    // address space: only addresses of visible pixels are ever formed from it.
    const uintptr_t Row0 = reinterpret_cast<uintptr_t>(Rows.Data());
    FScan0 = reinterpret_cast<uint32_t*>(Row0 + uintptr_t(int64_t(FOrigin.Y) * FScanStride) -
                                         uintptr_t(int64_t(FOrigin.X) * int64_t(sizeof(uint32_t))));
}

void TPendril::SetClipRect(const TRect& Rect)
{
    FClipRequest = Rect;
    PrepareScanlines();  // the pixels stay: the changed rectangle too
}

void TPendril::ResetClipRect() { SetClipRect(WholePlane); }

void TPendril::SetPenColor(TColor Color)
{
    FPenColor = (ColorToPixel(Color) & 0x00FFFFFEu) | FColorTag;
}

void TPendril::HorzSpan(int32_t X1, int32_t Y, int32_t X2, uint32_t Value)
{
    if (X1 > X2) std::swap(X1, X2);
    GrowChanged(X1, Y, int64_t(X2) + 1, int64_t(Y) + 1);
    TRunWriter{FScan0, FScanStride, FClipRect, Value}.FillSpan(Y, X1, int64_t(X2) + 1);
}

// Edges are formed in 64 bits and saturated, so end points anywhere in the
// 32-bit range give the rectangle that exact arithmetic would, clipped.
void TPendril::SetDrawRect(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, uint8_t Margin)
{
    using numeric::SaturateToInt32;
    const int64_t M = Margin;
    const bool XRising = X1 < X2;
    const bool YRising = Y1 < Y2;
    FDrawRect.Left = SaturateToInt32((XRising ? X1 : X2) - M);
    FDrawRect.Right = SaturateToInt32((XRising ? X2 : X1) + M);
    FDrawRect.Top = SaturateToInt32((YRising ? Y1 : Y2) - M);
    FDrawRect.Bottom = SaturateToInt32((YRising ? Y2 : Y1) + M);
    ClipToRect(FDrawRect, FPlaneClip);
}

}  // namespace pendril
