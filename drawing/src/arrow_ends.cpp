// SPDX-License-Identifier: MIT
// Arrow heads at the ends of a line: the size from FLineEnds and the pen
// width, the fit tests, the moved end points, the three corners of each head
// and their drawing through FillPolygon.
#include <cmath>
#include <cstdint>
#include <utility>

#include "numeric.h"
#include "pendril/pendril_unit.h"

namespace pendril {

using numeric::PixelRound;
using numeric::SaturateToInt32;
using numeric::ToSingle;

const std::array<float, 4> ArrowRatios = {2.5f, 1.0f, 0.5f, 0.25f};

namespace {

// How much longer than the head the line must be, strictly, for each head.
constexpr double EndHeadFit = 1.2;
constexpr double StartHeadFit = 2.2;

// The base corners of a head whose base is centred on (X, Y): corner 1 on the
// left of the line's direction, corner 2 on the right. Sums are formed in
// double from the integer point and the single offset.
void PlaceCorners(std::array<TPoint, 3>& Head, int32_t X, int32_t Y, float PX, float PY)
{
    Head[1] = {PixelRound(double(X) + PX), PixelRound(double(Y) - PY)};
    Head[2] = {PixelRound(double(X) - PX), PixelRound(double(Y) + PY)};
}

}  // namespace

// H := (s + 1) (W div 2 + 1) + 2, a whole number from 3 to 34;
// Len := (H + 1) / ArrowRatios[r], rounded to single.
void TPendril::ArrowSize(float& Len, float& H) const
{
    const int Size = FLineEnds & LineEndSizeMask;
    const int Shape = (FLineEnds & LineEndShapeMask) >> 2;
    H = ToSingle(double((Size + 1) * (FPenWidth / 2 + 1) + 2));
    Len = ToSingle((double(H) + 1.0) / ArrowRatios[static_cast<size_t>(Shape)]);
}

// DX and DY are the differences of the end points as passed, not both 0.
TPendril::TArrowHeads TPendril::DecideArrowHeads(int64_t DX, int64_t DY) const
{
    TArrowHeads Heads;
    const bool WantStart = (FLineEnds & LineEndStartHead) != 0;
    const bool WantEnd = (FLineEnds & LineEndEndHead) != 0;
    if (!WantStart && !WantEnd) return Heads;

    const float FX = ToSingle(double(DX));
    const float FY = ToSingle(double(DY));
    const float L = ToSingle(std::sqrt(double(FX) * FX + double(FY) * FY));
    ArrowSize(Heads.Len, Heads.H);
    // The fit products in double, exactly as written: 1.2 x 5 rounds to 6.0,
    // so a line of length 6 does not take a head of length 5.
    const double EndNeeds = EndHeadFit * double(Heads.Len);
    const double StartNeeds = StartHeadFit * double(Heads.Len);
    Heads.End = WantEnd && EndNeeds < L;
    Heads.Start = WantStart && StartNeeds < L;

    const float InvL = ToSingle(1.0 / double(L));
    Heads.ADX = PixelRound((double(Heads.Len) * FX) * InvL);
    Heads.ADY = PixelRound((double(Heads.Len) * FY) * InvL);
    Heads.PX = ToSingle((double(Heads.H) * FY) * InvL);
    Heads.PY = ToSingle((double(Heads.H) * FX) * InvL);
    return Heads;
}

// H + 1 when a head is drawn: the base corners lie up to H from the moved end
// points, which lie within the rectangle of the end points as passed.
uint8_t TPendril::ArrowAllowance(const TArrowHeads& Heads)
{
    if (!Heads.Start && !Heads.End) return 0;
    return static_cast<uint8_t>(Heads.H + 1.0f);
}

// Corner 0 is the end point as passed; the end point then moves inward by
// (ADX, ADY), saturated, and the base is centred on it.
void TPendril::PlaceArrowHeads(TArrowHeads& Heads, int32_t& X1, int32_t& Y1, int32_t& X2, int32_t& Y2)
{
    if (Heads.Start) {
        Heads.StartHead[0] = {X1, Y1};
        X1 = SaturateToInt32(int64_t(X1) + Heads.ADX);
        Y1 = SaturateToInt32(int64_t(Y1) + Heads.ADY);
        PlaceCorners(Heads.StartHead, X1, Y1, Heads.PX, Heads.PY);
    }
    if (Heads.End) {
        Heads.EndHead[0] = {X2, Y2};
        X2 = SaturateToInt32(int64_t(X2) - Heads.ADX);
        Y2 = SaturateToInt32(int64_t(Y2) - Heads.ADY);
        PlaceCorners(Heads.EndHead, X2, Y2, Heads.PX, Heads.PY);
    }
}

// Over the finished line, start head first, with the current pen, unpatterned,
// filled solid whatever the fill hatch mode.
void TPendril::DrawArrowHeads(const TArrowHeads& Heads)
{
    const THatchFill Hatch = std::exchange(FFillHatch, THatchFill::Solid);
    if (Heads.Start) FillPolygon(Heads.StartHead);
    if (Heads.End) FillPolygon(Heads.EndHead);
    FFillHatch = Hatch;
}

}  // namespace pendril
