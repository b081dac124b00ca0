// pendril_unit: TPendril, a 32-bit pixel surface that draws straight into its
// own rows. It strokes lines with a round pen 1 to 15 pixels wide in sixteen
// dash-dot patterns, ends lines in filled arrow heads, fills polygons of up to
// 40 vertices, solid or through one of sixteen kinds of hatch masks.
//
// No drawing operation fails or reports anything: pixels outside the surface
// are skipped, bad settings are clamped or replaced by a default, and a
// polygon that cannot be filled is outlined instead. Drawing allocates
// nothing. The same calls give the same pixels, bit for bit, on every
// conforming platform.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "pendril/bitmap.h"
#include "pendril/types.h"

namespace pendril {

// The sixteen dash-dot patterns by number. Bit 7 is the first bit a line
// meets, bit 0 the last; a set bit is a dash, a clear bit a gap.
extern const std::array<uint8_t, 16> LinePatterns;

// For pattern bit k in line order (k = 0 is bit 7): the masks of the previous
// bit, the bit itself and the next bit, cyclic over the eight bits.
extern const std::array<std::array<uint8_t, 3>, 8> PatternBits;

// Head length relative to the head's half-width, by shape (FLineEnds bits 2-3).
extern const std::array<float, 4> ArrowRatios;

inline constexpr uint16_t HatchUpBits = 0x0111;
inline constexpr uint16_t HatchDownBits = 0x0888;

// Bits of FLineEnds.
inline constexpr uint8_t LineEndSizeMask = 0x03;
inline constexpr uint8_t LineEndShapeMask = 0x0C;
inline constexpr uint8_t LineEndStartHead = 0x40;
inline constexpr uint8_t LineEndEndHead = 0x80;

// Intersects R with Clip in place: Left and Top raised, Right and Bottom
// lowered. Nothing is normalised: an empty result has Left >= Right or
// Top >= Bottom.
void ClipToRect(TRect& R, const TRect& Clip);

// One polygon edge: start vertex (X, Y), end vertex (X + DX, Y + DY). DX and
// DY are 64-bit: the difference of two 32-bit coordinates needs 33 bits, and
// the end vertex always is one of the polygon's 32-bit vertices.
struct TPolyEdge {
    int32_t X = 0;
    int32_t Y = 0;
    int64_t DX = 0;
    int64_t DY = 0;
};

// Where the lines through two edges meet: S along the first edge, U along the
// second (0 at an edge's start, 1 at its end). S and U mean something only
// when Found.
struct TEdgeCrossing {
    bool Found = false;
    float S = 0.0f;
    float U = 0.0f;
};

class TPendril : public TBitmap {
public:
    // Create: a 10 x 10 surface, pen width 1, black pen, white fill, solid
    // pattern, no arrow heads, polygons filled, hatch kind 0, draw rectangle
    // (-1, -1, -1, -1). Pixels start as the bitmap gives them (0x00000000).
    TPendril() : TPendril(TRowOrder::BottomUp) {}
    explicit TPendril(TRowOrder Order);

    // Resize through the bitmap, then refresh the cached row addresses and the
    // clip rectangle. While either dimension is 0 or less the clip rectangle
    // is empty and nothing is drawn.
    void SetWidth(int32_t Value) override;
    void SetHeight(int32_t Value) override;

    // FPenColor := (ColorToPixel(Color) and 0x00FFFFFE) or FColorTag.
    void SetPenColor(TColor Color);

    // Stores Value into row Y from X1 to X2 inclusive, either order, clipped.
    void HorzSpan(int32_t X1, int32_t Y, int32_t X2, uint32_t Value);

    // Width 1..15; above 15 becomes 15 and 0 becomes 1. An unchanged width
    // (compared before clamping) does nothing; a change rebuilds the disc and
    // re-expands the pattern.
    void SetPenWidth(uint8_t Width);

    // One stamp of the pen with its top-left bit at (X - FPenOffset,
    // Y - FPenOffset), clipped.
    void StampPen(int32_t X, int32_t Y);

    // One stamp, and FDrawRect around it with margin FPenWidth div 2 + 2.
    void Dot(int32_t X, int32_t Y);

    // Unpatterned line, one stamp per step of the longer axis, both end points
    // stamped. Leaves FDrawRect unchanged.
    void PlainLine(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);

    // Pattern by number; above 15 selects the solid pattern. Always expands.
    void SetLinePattern(uint8_t Index);

    // Patterned line from (X1, Y1) to (X2, Y2) with the arrow heads that
    // FLineEnds asks for; sets FDrawRect. A zero-length line is a Dot.
    // A line whose longer extent is 65536 pixels or more is drawn over its
    // visible part only, each position within one pixel of the exact line.
    void Line(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);

    // Fills the polygon Points[0 .. LastIndex] with FFillColor, triangle by
    // triangle, then outlines it with the pen. Fewer than 3 or more than 40
    // vertices draw nothing; FFillPolygons false, a repeated vertex or two
    // non-neighbouring edges that cross or touch give the outline alone; an
    // ear search that runs out keeps what it filled and outlines.
    // A null Points draws nothing.
    void FillPolygon(const TPoint* Points, int8_t LastIndex);
    // The same for the vertices Points[0 .. size - 1]; sizes outside 3..40 draw
    // nothing.
    void FillPolygon(std::span<const TPoint> Points);

    // Chooses a hatch kind and rebuilds FHatch8 and FHatch24, unless Kind is
    // the current kind. Kinds above 15 give empty masks.
    void SetHatch(uint8_t Kind);

    // How FillPolygon fills, for the polygons the user passes (arrow heads
    // and HorzSpan are always solid, the outline always the pen's): solid,
    // or through FHatch8 or FHatch24 anchored to the surface, pixel (x, y)
    // taking FFillColor where bit 7 - x mod 8 of FHatch8[y mod 8] (bit
    // 23 - x mod 24 of FHatch24[y mod 24]) is set. Pixels under clear bits
    // keep their value, or take the hatch background when one is set. The
    // masks are those of the hatch kind current when the polygon is drawn.
    enum class THatchFill : uint8_t { Solid, Mask8, Mask24 };
    // A value outside the three modes is taken as Solid.
    void SetFillHatch(THatchFill Mode)
    {
        FFillHatch = Mode == THatchFill::Mask8 || Mode == THatchFill::Mask24 ? Mode : THatchFill::Solid;
    }
    THatchFill FillHatch() const { return FFillHatch; }
    void SetHatchBackground(std::optional<uint32_t> Pixel) { FHatchBackground = Pixel; }
    std::optional<uint32_t> HatchBackground() const { return FHatchBackground; }

    // The surface user's access to the state.
    const TRect& DrawRect() const { return FDrawRect; }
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
    const TRect& ClipRect() const { return FClipRect; }
    uint8_t HatchKind() const { return FHatchKind; }
    const std::array<uint8_t, 8>& Hatch8() const { return FHatch8; }
    const std::array<uint32_t, 24>& Hatch24() const { return FHatch24; }
    const uint32_t* Scan0() const { return FScan0; }
    int32_t ScanStride() const { return FScanStride; }

private:
    // The arrow heads of one Line call: which are drawn, their corners, and
    // the margin they add to the draw rectangle.
    struct TArrowHeads {
        bool Start = false;
        bool End = false;
        float Len = 0.0f;
        float H = 0.0f;
        int32_t ADX = 0;
        int32_t ADY = 0;
        float PX = 0.0f;
        float PY = 0.0f;
        std::array<TPoint, 3> StartHead{};
        std::array<TPoint, 3> EndHead{};
    };

    void PrepareScanlines();
    void ExpandPattern();
    void SetDrawRect(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, uint8_t Margin);
    void ArrowSize(float& Len, float& H) const;

    // Line's arrow steps: the decision on the line as passed, the margin it
    // adds, the corners with the moved end points, and the heads' drawing
    // after the walk.
    TArrowHeads DecideArrowHeads(int64_t DX, int64_t DY) const;
    static uint8_t ArrowAllowance(const TArrowHeads& Heads);
    static void PlaceArrowHeads(TArrowHeads& Heads, int32_t& X1, int32_t& Y1, int32_t& X2,
                                int32_t& Y2);
    void DrawArrowHeads(const TArrowHeads& Heads);

    // The walk shared by Line and PlainLine: one position per step of the
    // longer axis; Patterned consults FPatternSteps, ExactStart stamps the
    // first position at (X1, Y1) itself rather than at its pixel rounding.
    void Walk(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, bool Patterned, bool ExactStart);
    void WalkBeyondDataModel(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, bool Patterned);

    uint32_t* PixelRow(int32_t Y) const;

    uint8_t FPenWidth = 0;
    uint8_t FLineEnds = 0;
    uint32_t FPenColor = 0;
    uint8_t FColorTag = 0;
    uint32_t FFillColor = 0;
    TRect FClipRect;
    uint8_t FHatchKind = 0;
    bool FFillPolygons = false;
    TRect FDrawRect;
    std::array<uint8_t, 8> FHatch8{};
    std::array<uint32_t, 24> FHatch24{};
    std::array<uint16_t, 16> FPenMask{};
    uint8_t FLinePattern = 0;
    std::array<bool, 120> FPatternSteps{};
    uint8_t FPatternLength = 0;
    uint8_t FPenOffset = 0;
    uint32_t* FScan0 = nullptr;
    int32_t FScanStride = 0;
    THatchFill FFillHatch = THatchFill::Solid;
    std::optional<uint32_t> FHatchBackground;
};

}  // namespace pendril
