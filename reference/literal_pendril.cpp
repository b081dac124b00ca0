// SPDX-License-Identifier: MIT
// Literal forms of the surface, pen and line operations.
#include "literal_pendril.h"
#include "literal_rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace pendril::reference {

namespace {

const uint8_t Patterns[16] = {0xFF, 0xAA, 0x88, 0x80, 0xCC, 0xC0, 0xEE, 0xE0,
                              0xF0, 0xF8, 0xFC, 0xFE, 0xE4, 0xEA, 0xF6, 0xFA};
const uint8_t Bits[8][3] = {{0x01, 0x80, 0x40}, {0x80, 0x40, 0x20}, {0x40, 0x20, 0x10},
                            {0x20, 0x10, 0x08}, {0x10, 0x08, 0x04}, {0x08, 0x04, 0x02},
                            {0x04, 0x02, 0x01}, {0x02, 0x01, 0x80}};

const float Ratios[4] = {2.5f, 1.0f, 0.5f, 0.25f};

// A moved end point, kept within 32 bits.
int32_t Move(int32_t V, int32_t By)
{
    return int32_t(std::clamp<int64_t>(int64_t(V) + By, -2147483647 - 1, 2147483647));
}

}  // namespace

LiteralPendril::LiteralPendril(TRowOrder Order) : TBitmap(Order)
{
    SetWidth(10);
    SetHeight(10);
    // FPenWidth starts at 0, so this call gets past the early return in SetPenWidth and builds the
    // first pen mask and pattern steps.
    SetPenWidth(1);
    SetHatch(0);
}

void LiteralPendril::SetWidth(int32_t Value)
{
    TBitmap::SetWidth(Value);
    // Must follow the resize, because the clip rectangle is computed from the new size.
    PrepareScanlines();
}

void LiteralPendril::SetHeight(int32_t Value)
{
    TBitmap::SetHeight(Value);
    PrepareScanlines();
}

void LiteralPendril::SetClipRect(const TRect& Rect)
{
    // The request is stored uncut, so a surface that shrinks and grows again gets its clip area
    // back. A request 50 wide on a surface 10 wide clips at 10, and at 40 once the width is 40.
    FClipRequest = Rect;
    PrepareScanlines();
}

void LiteralPendril::PrepareScanlines()
{
    const TRect C{std::max(0, FClipRequest.Left), std::max(0, FClipRequest.Top), std::min(Width(), FClipRequest.Right),
                  std::min(Height(), FClipRequest.Bottom)};
    // Right and Bottom are exclusive. The zero rectangle makes the row tests in HorzSpan and
    // StampPen fail for every Y, so Row is not called on an empty surface.
    if (Width() > 0 && Height() > 0 && C.Left < C.Right && C.Top < C.Bottom)
        FClipRect = C;
    else
        FClipRect = {0, 0, 0, 0};
}

void LiteralPendril::SetPenColor(TColor Color)
{
    // The top byte and the lowest bit of the pixel are cleared before the tag is merged in. A
    // later SetColorTag does not touch FPenColor until this runs again.
    FPenColor = (ColorToPixel(Color) & 0x00FFFFFE) | FColorTag;
}

void LiteralPendril::HorzSpan(int32_t X1, int32_t Y, int32_t X2, uint32_t Value)
{
    // Logged before clipping and swapping, so the log keeps the arguments as given.
    if (LogCalls) SpanLog.push_back({X1, Y, X2, Value});
    if (Y < FClipRect.Top || Y >= FClipRect.Bottom) return;
    if (X1 > X2) std::swap(X1, X2);
    uint32_t* const Pixels = Row(Y).data();
    // Both ends are drawn. The 64-bit counter lets the loop end even when X2 is the largest 32-bit
    // value.
    for (int64_t X = X1; X <= X2; ++X)
        if (FClipRect.Left <= X && X < FClipRect.Right) Pixels[X] = Value;
}

// Bounding box of the two points, grown by Margin and then clipped. A drawing wholly outside can
// leave Left above Right: on a surface 10 wide, a box from 18 to 22 becomes Left 18, Right 10.
void LiteralPendril::SetDrawRect(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, uint8_t Margin)
{
    int64_t L, T, R, B;
    if (X1 < X2) { L = int64_t(X1) - Margin; R = int64_t(X2) + Margin; }
    else { L = int64_t(X2) - Margin; R = int64_t(X1) + Margin; }
    if (Y1 < Y2) { T = int64_t(Y1) - Margin; B = int64_t(Y2) + Margin; }
    else { T = int64_t(Y2) - Margin; B = int64_t(Y1) + Margin; }
    L = std::max<int64_t>(L, FClipRect.Left);
    R = std::min<int64_t>(R, FClipRect.Right);
    T = std::max<int64_t>(T, FClipRect.Top);
    B = std::min<int64_t>(B, FClipRect.Bottom);
    // After clipping only Left and Top can lie beyond the clip rectangle.
    FDrawRect = {int32_t(std::min<int64_t>(L, 2147483647)), int32_t(std::min<int64_t>(T, 2147483647)),
                 int32_t(R), int32_t(B)};
}

void LiteralPendril::SetPenWidth(uint8_t Width)
{
    if (Width == FPenWidth) return;
    if (Width > 15) Width = 15;
    if (Width == 0) Width = 1;
    FPenWidth = Width;
    // An even pen reaches one pixel further right and down: width 4 at X = 10 covers columns 9 to
    // 12.
    FPenOffset = uint8_t((Width - 1) / 2);
    for (auto& Row : FPenMask) Row = 0;
    const float R = float(Width) / 2.0f;
    const float R2 = R * R;
    const int N = (Width + 1) / 2;
    for (int I = 0; I < N; ++I) {
        const float DY = R - (float(I) + 0.5f);
        for (int J = 0; J < N; ++J) {
            const float DX = R - (float(J) + 0.5f);
            // One quarter is tested at pixel centres and mirrored to the other three. At width 4
            // the corner gives 1.5 * 1.5 * 2 = 4.5, above R2 = 4, and stays clear; its neighbour
            // gives 2.5 and is set.
            if (double(DX) * DX + double(DY) * DY <= R2) {
                const uint16_t B = uint16_t((1u << J) | (1u << (Width - 1 - J)));
                FPenMask[I] |= B;
                FPenMask[Width - 1 - I] |= B;
            }
        }
    }
    // Pattern steps are stretched by the pen width, so they have to be rebuilt with it.
    ExpandPattern();
}

void LiteralPendril::StampPen(int32_t X, int32_t Y)
{
    if (LogCalls) StampLog.push_back({X, Y});
    const int64_t X0 = int64_t(X) - FPenOffset;
    const int64_t Y0 = int64_t(Y) - FPenOffset;
    for (int R = 0; R < FPenWidth; ++R) {
        const int64_t Yp = Y0 + R;
        if (Yp < FClipRect.Top || Yp >= FClipRect.Bottom) continue;
        uint32_t* const Pixels = Row(int32_t(Yp)).data();
        for (int C = 0; C < FPenWidth; ++C) {
            const int64_t Xp = X0 + C;
            if (FClipRect.Left <= Xp && Xp < FClipRect.Right && (FPenMask[R] & (1u << C)) != 0)
                Pixels[Xp] = FPenColor;
        }
    }
}

void LiteralPendril::Dot(int32_t X, int32_t Y)
{
    StampPen(X, Y);
    SetDrawRect(X, Y, X, Y, uint8_t(FPenWidth / 2 + 2));
}

// Steps one pixel along the longer axis and a fraction along the other, stamping N + 1 times so
// that both ends are included. Unlike Line, it ignores the line pattern and leaves FDrawRect
// alone.
void LiteralPendril::PlainLine(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2)
{
    if (LogCalls) SegmentLog.push_back({X1, Y1, X2, Y2});
    const float DX = float(int64_t(X2) - X1);
    const float DY = float(int64_t(Y2) - Y1);
    if (DX == 0 && DY == 0) {
        StampPen(X1, Y1);
        return;
    }
    uint16_t N;
    float XS, YS;
    if (std::fabs(DY) > std::fabs(DX)) {
        N = uint16_t(std::fabs(DY));
        XS = DX / float(N);
        YS = DY > 0 ? 1.0f : -1.0f;
    } else {
        N = uint16_t(std::fabs(DX));
        YS = DY / float(N);
        XS = DX > 0 ? 1.0f : -1.0f;
    }
    float X = float(X1), Y = float(Y1);
    for (uint32_t I = 0; I < uint32_t(N) + 1; ++I) {
        StampPen(Round(X), Round(Y));
        // The float sum carries its rounding error forward; computing X1 + I * XS instead could
        // round to other pixels.
        X = X + XS;
        Y = Y + YS;
    }
}

void LiteralPendril::SetLinePattern(uint8_t Index)
{
    if (Index > 15) Index = 0;
    FLinePattern = Patterns[Index];
    ExpandPattern();
}

// Each of the 8 pattern positions becomes W steps, at most 120. A stamp at the middle step covers
// just its own group. Stamps before or after it spill into a neighbouring group, so they need a
// second pattern bit set as well.
void LiteralPendril::ExpandPattern()
{
    const int W = FPenWidth;
    const int A = (W - 1) / 2;
    FPatternLength = uint8_t(8 * W);
    for (int I = 0; I < 8 * W; ++I) {
        const int K = I / W, B = I % W;
        uint8_t M = Bits[K][1];
        if (B > A) M |= Bits[K][2];
        if (B < A) M |= Bits[K][0];
        FPatternSteps[I] = (FLinePattern & M) == M;
    }
}

void LiteralPendril::Line(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2)
{
    float DX = float(int64_t(X2) - X1);
    float DY = float(int64_t(Y2) - Y1);
    // Handled first because the arrow code divides by the length.
    if (DX == 0 && DY == 0) {
        Dot(X1, Y1);
        return;
    }
    bool Start = false, End = false;
    float Len = 0, H = 0, InvL = 0, PX = 0, PY = 0;
    int16_t ADX = 0, ADY = 0;
    TPoint StartHead[3], EndHead[3];
    if ((FLineEnds & 0xC0) != 0) {
        Start = (FLineEnds & 0x40) != 0;
        End = (FLineEnds & 0x80) != 0;
        const float L = float(std::sqrt(double(DX) * DX + double(DY) * DY));
        ArrowSize(Len, H);
        // Heads are dropped when the line is too short for them. With Len = 4 an end head needs a
        // length above 4.8 and a start head above 8.8, so at length 6 only the end head can
        // remain.
        End = End && (1.2 * Len < L);
        Start = Start && (2.2 * Len < L);
        InvL = 1.0f / L;
        ADX = int16_t(Round(double(Len) * DX * InvL));
        ADY = int16_t(Round(double(Len) * DY * InvL));
        PX = float(double(H) * DY * InvL);
        PY = float(double(H) * DX * InvL);
    }
    uint8_t M = uint8_t(FPenWidth / 2 + 2);
    if (Start || End) M = uint8_t(M + H + 1);
    // Taken from the original end points, before the heads shorten the shaft, with H in the margin
    // to cover the width of the heads.
    SetDrawRect(X1, Y1, X2, Y2, M);
    if (Start) {
        StartHead[0] = {X1, Y1};
        X1 = Move(X1, ADX);
        Y1 = Move(Y1, ADY);
        StartHead[1] = {Round(double(X1) + PX), Round(double(Y1) - PY)};
        StartHead[2] = {Round(double(X1) - PX), Round(double(Y1) + PY)};
    }
    // The tip stays on the given end point and the shaft is pulled back to the head's base. For
    // (0, 0) to (20, 0) with Len 4 and H 3, the shaft ends at (16, 0) and the base corners are
    // (16, -3) and (16, 3).
    if (End) {
        EndHead[0] = {X2, Y2};
        X2 = Move(X2, -ADX);
        Y2 = Move(Y2, -ADY);
        EndHead[1] = {Round(double(X2) + PX), Round(double(Y2) - PY)};
        EndHead[2] = {Round(double(X2) - PX), Round(double(Y2) + PY)};
    }
    DX = float(int64_t(X2) - X1);
    DY = float(int64_t(Y2) - Y1);
    uint16_t N;
    float XS = 0, YS = 0;
    if (std::fabs(DY) > std::fabs(DX)) {
        N = uint16_t(std::fabs(DY));
        XS = DX / float(N);
        YS = DY > 0 ? 1.0f : -1.0f;
    } else {
        N = uint16_t(std::fabs(DX));
        // Shortening can leave a shaft of no length, where 0 / 0 would put a NaN into Y.
        if (N != 0) YS = DY / float(N);
        XS = DX > 0 ? 1.0f : -1.0f;
    }
    float X = float(X1), Y = float(Y1);
    int32_t x = X1, y = Y1;
    int P = 0;
    for (uint32_t I = 0; I < uint32_t(N) + 1; ++I) {
        if (FPatternSteps[P]) StampPen(x, y);
        P = P + 1;
        if (P == FPatternLength) P = 0;
        X = X + XS;
        Y = Y + YS;
        x = Round(X);
        y = Round(Y);
    }
    const THatchFill Hatch = FFillHatch;  // arrow heads are filled solid
    FFillHatch = THatchFill::Solid;
    if (Start) FillPolygon(StartHead, 2);
    if (End) FillPolygon(EndHead, 2);
    FFillHatch = Hatch;
}

// Bits 0 and 1 of FLineEnds scale H with the pen width, and bits 2 and 3 choose the ratio. Pen
// width 3 with values 1 and 2 gives H = 2 * 2 + 2 = 6 and Len = 7 / 0.5 = 14.
void LiteralPendril::ArrowSize(float& Len, float& H) const
{
    const int S = FLineEnds & 3;
    const int R = (FLineEnds & 0x0C) >> 2;
    H = float((S + 1) * (FPenWidth / 2 + 1) + 2);
    Len = (H + 1) / Ratios[R];
}

}  // namespace pendril::reference
