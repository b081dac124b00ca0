// SPDX-License-Identifier: MIT
// The drawing operations written out literally, step by step, as a slow and
// obvious reference: per-pixel clip tests, a bit test per pen pixel and per
// hatched fill pixel, one pixel store at a time. Tests compare the unit against it pixel for pixel,
// and the benchmarks time it beside the unit.
//
// It covers the data model only: lines whose longer extent is below 65536
// pixels and coordinates whose differences fit 32 bits. Polygon fill walks
// every row of every triangle and every pixel of every span, visible or not.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "pendril/bitmap.h"
#include "pendril/pendril_unit.h"
#include "pendril/types.h"

namespace pendril::reference {

class LiteralPendril : public TBitmap {
public:
    LiteralPendril() : LiteralPendril(TRowOrder::BottomUp) {}
    explicit LiteralPendril(TRowOrder Order);

    void SetWidth(int32_t Value) override;
    void SetHeight(int32_t Value) override;

    // The clip rectangle: Rect intersected with the surface, kept through
    // size changes; nothing left of it gives (0, 0, 0, 0).
    void SetClipRect(const TRect& Rect);
    void ResetClipRect() { SetClipRect({INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}); }

    void SetPenColor(TColor Color);
    void HorzSpan(int32_t X1, int32_t Y, int32_t X2, uint32_t Value);
    void SetPenWidth(uint8_t Width);
    void StampPen(int32_t X, int32_t Y);
    void Dot(int32_t X, int32_t Y);
    void PlainLine(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
    void SetLinePattern(uint8_t Index);
    void Line(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
    void FillPolygon(const TPoint* Points, int8_t LastIndex);
    void SetHatch(uint8_t Kind);
    // Row Y from X1 to X2 inclusive in the fill colour, solid or hatched.
    void FillSpan(int32_t X1, int32_t Y, int32_t X2);

    using THatchFill = TPendril::THatchFill;
    void SetFillHatch(THatchFill Mode) { FFillHatch = Mode; }
    THatchFill FillHatch() const { return FFillHatch; }
    void SetHatchBackground(std::optional<uint32_t> Pixel) { FHatchBackground = Pixel; }
    std::optional<uint32_t> HatchBackground() const { return FHatchBackground; }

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
    uint8_t HatchKind() const { return FHatchKind; }
    const std::array<uint8_t, 8>& Hatch8() const { return FHatch8; }
    const std::array<uint32_t, 24>& Hatch24() const { return FHatch24; }

    // Whether the calls below are logged: off unless a test reads the logs,
    // which grow by a point for every step of every line.
    bool LogCalls = false;
    // Every StampPen position since the log was last cleared, in order,
    // including those that write nothing.
    std::vector<TPoint> StampLog;

    struct SpanCall {
        int32_t X1, Y, X2;
        uint32_t Value;
        friend bool operator==(const SpanCall&, const SpanCall&) = default;
    };
    struct SegmentCall {
        int32_t X1, Y1, X2, Y2;
        friend bool operator==(const SegmentCall&, const SegmentCall&) = default;
    };
    // Every HorzSpan and every PlainLine call, likewise.
    std::vector<SpanCall> SpanLog;
    std::vector<SegmentCall> SegmentLog;

private:
    void PrepareScanlines();
    void ExpandPattern();
    void SetDrawRect(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, uint8_t Margin);
    void ArrowSize(float& Len, float& H) const;

    // The edge table of one FillPolygon call, numbered 1 to Count; entry 0 is
    // unused. Differences are 64-bit so that no vertex pair overflows.
    struct Edge {
        int32_t X, Y;
        int64_t DX, DY;
    };
    struct PolygonState {
        Edge Edges[41];
        int32_t Count;
        bool Found;
        float S, U;
        const TPoint* Points;
        int8_t LastIndex;
    };
    static void IntersectEdges(PolygonState& P, Edge A, Edge B);
    static bool EdgesAdjacent(const PolygonState& P, int32_t I, int32_t J);
    static bool ExtensionIsClear(PolygonState& P, int32_t I);
    static bool TriangleIsEmpty(PolygonState& P, int32_t I, int32_t J);
    void FillTriangle(const Edge& A, const Edge& B);
    void HatchedSpan(int32_t X1, int32_t Y, int32_t X2);
    void OutlinePolygon(const PolygonState& P);

    uint8_t FPenWidth = 0;
    uint8_t FLineEnds = 0;
    uint32_t FPenColor = 0;
    uint8_t FColorTag = 0;
    uint32_t FFillColor = 0x00FFFFFF;
    TRect FClipRect;
    TRect FClipRequest{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    bool FFillPolygons = true;
    TRect FDrawRect{-1, -1, -1, -1};
    std::array<uint16_t, 16> FPenMask{};
    uint8_t FLinePattern = 0xFF;
    std::array<bool, 120> FPatternSteps{};
    uint8_t FPatternLength = 0;
    uint8_t FPenOffset = 0;
    uint8_t FHatchKind = 100;
    std::array<uint8_t, 8> FHatch8{};
    std::array<uint32_t, 24> FHatch24{};
    THatchFill FFillHatch = THatchFill::Solid;
    std::optional<uint32_t> FHatchBackground;
};

}  // namespace pendril::reference
