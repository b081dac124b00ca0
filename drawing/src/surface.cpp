// The surface itself: creation, size changes, row addresses, colours, spans and
// the draw rectangle.
#include <algorithm>
#include <cstdint>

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

void TPendril::SetWidth(int32_t Value)
{
    TBitmap::SetWidth(Value);
    PrepareScanlines();
}

void TPendril::SetHeight(int32_t Value)
{
    TBitmap::SetHeight(Value);
    PrepareScanlines();
}

// Invariant afterwards: FClipRect is (0, 0, Width, Height) while both
// dimensions are positive, and empty otherwise; FScan0 and FScanStride address
// the current rows. With no pixels the old row addresses are dropped rather
// than kept, since that memory is no longer the surface's.
void TPendril::PrepareScanlines()
{
    SetPixelFormat(TPixelFormat::pf32bit);
    if (Width() <= 0 || Height() <= 0) {
        FScan0 = nullptr;
        FScanStride = 0;
        FClipRect = {0, 0, 0, 0};
        return;
    }
    FScan0 = ScanLine(0);
    FClipRect = {0, 0, Width(), Height()};
    if (Height() >= 2) {
        const auto* Row0 = reinterpret_cast<const char*>(ScanLine(0));
        const auto* Row1 = reinterpret_cast<const char*>(ScanLine(1));
        FScanStride = static_cast<int32_t>(Row0 - Row1);
    } else {
        FScanStride = 0;
    }
}

// Precondition: FClipRect.Top <= Y < FClipRect.Bottom.
uint32_t* TPendril::PixelRow(int32_t Y) const { return TRunWriter{FScan0, FScanStride, FClipRect, 0}.Row(Y); }

void TPendril::SetPenColor(TColor Color)
{
    FPenColor = (ColorToPixel(Color) & 0x00FFFFFEu) | FColorTag;
}

void TPendril::HorzSpan(int32_t X1, int32_t Y, int32_t X2, uint32_t Value)
{
    if (X1 > X2) std::swap(X1, X2);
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
    ClipToRect(FDrawRect, FClipRect);
}

}  // namespace pendril
