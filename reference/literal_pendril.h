// The drawing operations written out literally, step by step, as a slow and
// obvious reference: per-pixel clip tests, a bit test per pen pixel, one
// pixel store at a time. Tests compare the unit against it pixel for pixel,
// and the benchmarks time it beside the unit.
//
// It covers the data model only: lines whose longer extent is below 65536
// pixels and coordinates whose differences fit 32 bits.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "pendril/bitmap.h"
#include "pendril/types.h"

namespace pendril::reference {

class LiteralPendril : public TBitmap {
public:
    LiteralPendril() : LiteralPendril(TRowOrder::BottomUp) {}
    explicit LiteralPendril(TRowOrder Order);

    void SetWidth(int32_t Value) override;
    void SetHeight(int32_t Value) override;

    void SetPenColor(TColor Color);
    void HorzSpan(int32_t X1, int32_t Y, int32_t X2, uint32_t Value);
    void SetPenWidth(uint8_t Width);
    void StampPen(int32_t X, int32_t Y);
    void Dot(int32_t X, int32_t Y);
    void PlainLine(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
    void SetLinePattern(uint8_t Index);
    void Line(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);

    const TRect& DrawRect() const { return FDrawRect; }
    const TRect& ClipRect() const { return FClipRect; }
    uint8_t LineEnds() const { return FLineEnds; }
    void SetLineEnds(uint8_t Value) { FLineEnds = Value; }
    uint8_t ColorTag() const { return FColorTag; }
    void SetColorTag(uint8_t Value) { FColorTag = Value; }
    uint32_t FillColor() const { return FFillColor; }
    void SetFillColor(uint32_t Value) { FFillColor = Value; }
    bool FillPolygons() const { return FFillPolygons; }
    void SetFillPolygons(bool Value) { FFillPolygons = Value; }
    uint8_t PenWidth() const { return FPenWidth; }
    uint8_t PenOffset() const { return FPenOffset; }
    const std::array<uint16_t, 16>& PenMask() const { return FPenMask; }
    uint32_t PenColor() const { return FPenColor; }
    uint8_t LinePattern() const { return FLinePattern; }
    const std::array<bool, 120>& PatternSteps() const { return FPatternSteps; }
    uint8_t PatternLength() const { return FPatternLength; }

    // Every StampPen position since the log was last cleared, in order,
    // including those that write nothing.
    std::vector<TPoint> StampLog;

private:
    void PrepareScanlines();
    void ExpandPattern();
    void SetDrawRect(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, uint8_t Margin);
    void StorePixel(int64_t X, int64_t Y, uint32_t Value);

    uint8_t FPenWidth = 0;
    uint8_t FLineEnds = 0;
    uint32_t FPenColor = 0;
    uint8_t FColorTag = 0;
    uint32_t FFillColor = 0x00FFFFFF;
    TRect FClipRect;
    bool FFillPolygons = true;
    TRect FDrawRect{-1, -1, -1, -1};
    std::array<uint16_t, 16> FPenMask{};
    uint8_t FLinePattern = 0xFF;
    std::array<bool, 120> FPatternSteps{};
    uint8_t FPatternLength = 0;
    uint8_t FPenOffset = 0;
};

}  // namespace pendril::reference
