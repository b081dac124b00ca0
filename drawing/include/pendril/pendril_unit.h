// SPDX-License-Identifier: MIT
// pendril_unit: TPendril, a 32-bit pixel surface that draws straight into its
// rows, its own or the caller's. It strokes lines with a round pen 1 to 15
// pixels wide in sixteen dash-dot patterns, ends lines in filled arrow heads,
// and fills polygons of up to 40 vertices, solid or through one of sixteen
// kinds of hatch masks.
//
// No drawing operation fails or reports anything: pixels outside the surface
// are skipped, bad settings are clamped or replaced by a default, and a
// polygon that cannot be filled is outlined instead. Drawing allocates
// nothing. The same calls give the same pixels, bit for bit, on every
// conforming platform.
#pragma once

#include "pendril/detail/language_check.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "pendril/bitmap.h"
#include "pendril/export.h"
#include "pendril/detail/byte_argument.h"
#include "pendril/detail/unit_tables.h"
#include "pendril/types.h"

namespace pendril {

namespace detail {
struct TRowCache;
}

// The sixteen dash-dot patterns by number. Bit 7 is the first bit a line
// meets, bit 0 the last; a set bit is a dash, a clear bit a gap.
PENDRIL_API extern const std::array<uint8_t, 16> LinePatterns;

// The pattern numbers that SetLinePattern takes, named by their dashes and
// gaps in pattern bits (each bit is PenWidth() pixels long along an axis).
enum TLinePattern : uint8_t {
    lpSolid = 0,
    lpDash1Gap1 = 1,
    lpDash1Gap3 = 2,
    lpDash1Gap7 = 3,
    lpDash2Gap2 = 4,
    lpDash2Gap6 = 5,
    lpDash3Gap1 = 6,
    lpDash3Gap5 = 7,
    lpDash4Gap4 = 8,
    lpDash5Gap3 = 9,
    lpDash6Gap2 = 10,
    lpDash7Gap1 = 11,
    lpDash3Gap2Dash1Gap2 = 12,
    lpDash3Gap1Dash1Gap1Dash1Gap1 = 13,
    lpDash4Gap1Dash2Gap1 = 14,
    lpDash5Gap1Dash1Gap1 = 15,
};

// The hatch kinds that SetHatch takes, named by the 8 x 8 mask's picture;
// the 24 x 24 mask draws the same picture with 2-pixel strokes, except that
// kind 7 gives small crosses and kind 15 a checkerboard there. The dense
// kinds repeat every 4 pixels in the 8 x 8 mask and every 12 in the 24 x 24.
enum THatchKind : uint8_t {
    hkSpokes = 0,
    hkRising = 1,
    hkFalling = 2,
    hkCross = 3,
    hkHorizontal = 4,
    hkVertical = 5,
    hkGrid = 6,
    hkChecker = 7,
    hkRisingDense = 8,
    hkFallingDense = 9,
    hkCrossDense = 10,
    hkHorizontalDense = 11,
    hkVerticalDense = 12,
    hkGridDense = 13,
    hkDiamonds = 14,
    hkSolid = 15,
};

// Bits of the line-end byte (LineEnds(), SetLineEnds).
inline constexpr uint8_t LineEndSizeMask = 0x03;
inline constexpr uint8_t LineEndShapeMask = 0x0C;
inline constexpr uint8_t LineEndStartHead = 0x40;
inline constexpr uint8_t LineEndEndHead = 0x80;

// The line-end byte from its parts, for SetLineEnds:
//   S.SetLineEnds(TLineEnds{.StartHead = true, .EndHead = true, .Size = 1, .Shape = 1}.Bits());
// Size 0..3 widens the heads (half-width (Size + 1) * (PenWidth() / 2 + 1) + 2);
// Shape 0..3 makes them longer and more pointed: about 68, 45, 27 and 14
// degrees at the tip. Values outside 0..3 are clamped to 0..3.
struct TLineEnds {
    bool StartHead = false;
    bool EndHead = false;
    int Size = 0;
    int Shape = 0;

    constexpr uint8_t Bits() const
    {
        const auto Step = [](int V) { return V < 0 ? 0 : V > 3 ? 3 : V; };
        return static_cast<uint8_t>((StartHead ? LineEndStartHead : 0) | (EndHead ? LineEndEndHead : 0) |
                                    (Step(Shape) << 2) | Step(Size));
    }
};

// Intersects R with Clip in place: Left and Top raised, Right and Bottom
// lowered. Nothing is normalised: an empty result has Left >= Right or
// Top >= Bottom.
PENDRIL_API void ClipToRect(TRect& R, const TRect& Clip);

// A 32-bit pixel surface that strokes lines with a round pen, ends them in
// arrow heads and fills polygons, straight into its own rows or the caller's.
//
// Colours: SetPenColor and the canvas take a TColor, 0x00BBGGRR (RgbColor
// makes one); SetFillColor and HorzSpan take a pixel value, 0x00RRGGBB, as
// stored in the rows (RgbPixel makes one). Arrow heads are filled with the
// fill colour and outlined with the pen.
class PENDRIL_API TPendril : public TBitmap {
public:
    // Create: a 10 x 10 surface, pen width 1, black pen, white fill, solid
    // pattern, no arrow heads, polygons filled, hatch kind 0, draw rectangle
    // (-1, -1, -1, -1). Pixels start as the bitmap gives them (0x00000000).
    TPendril() : TPendril(TRowOrder::BottomUp) {}
    explicit TPendril(TRowOrder Order);
    // The same settings, drawing into the caller's pixels as TBitmap::Attach
    // describes: never freed or reallocated; a size change moves the surface
    // to memory of its own. Arguments that cannot describe the rows give a
    // surface with no pixels, on which every drawing operation draws nothing.
    TPendril(uint32_t* Row0, int32_t Width, int32_t Height, std::ptrdiff_t StrideBytes);

    // Values: a copy has its own pixels and every setting of the original; a
    // moved-from surface keeps its settings but has no pixels (size 0, empty
    // clip rectangle), and draws nothing until it is resized or attached.
    TPendril(const TPendril& Other);
    TPendril& operator=(const TPendril& Other);
    TPendril(TPendril&& Other) noexcept;
    TPendril& operator=(TPendril&& Other) noexcept;

    // Resize through the bitmap, then refresh the cached row addresses and the
    // clip rectangle. While either dimension is 0 or less the clip rectangle
    // is empty and nothing is drawn. Attach refreshes them likewise.
    void SetWidth(int32_t Value) override;
    void SetHeight(int32_t Value) override;

    // Narrows every drawing call (HorzSpan, StampPen, Dot, lines, arrow
    // heads, fills, hatched fills, DrawRect()) to the pixels inside Rect:
    // ClipRect() becomes Rect intersected with the surface, or (0, 0, 0, 0)
    // when nothing of it is left. Rect is kept and intersected again with the
    // new surface at every size change or attach; copies take it along.
    // Hatches stay anchored to the surface, not to the clip rectangle. The
    // default is the whole surface, whatever its size (ResetClipRect). The
    // canvas keeps its own clip rectangle (TCanvas::SetClipRect).
    void SetClipRect(const TRect& Rect);
    void ResetClipRect();
    // What SetClipRect last asked for; the whole plane of 32-bit
    // coordinates until then.
    const TRect& ClipRequest() const { return FClipRequest; }

    // A window of a larger plane: from now on pixel (0, 0) of this surface
    // stands for pixel (X0, Y0) of a plane PlaneWidth x PlaneHeight, and every
    // call (the canvas's too) takes plane coordinates. The surface then holds
    // exactly the pixels that a surface of the whole plane would hold there,
    // and DrawRect() and PlaneClipRect() are that surface's. Negative values
    // act as 0; the plane's sides go up to 2^31 - 1. Kept through size
    // changes, which resize the window; ClearWindow ends it.
    void SetWindow(int32_t X0, int32_t Y0, int32_t PlaneWidth, int32_t PlaneHeight);
    void ClearWindow();
    TPoint Origin() const { return FOrigin; }
    // (0, 0, PlaneWidth, PlaneHeight), or (0, 0, Width(), Height()) outside a window.
    TRect PlaneRect() const;
    // The clip rectangle of a surface of the whole plane: PlaneRect() within
    // the clip request. ClipRect() is this within the window's pixels.
    const TRect& PlaneClipRect() const { return FPlaneClip; }

    // Every setting of Other (pen, pattern, colours, flags, hatch, clip
    // request, draw rectangle), but none of its pixels: a surface that draws
    // as Other would, on its own rows.
    void CopySettings(const TPendril& Other);
    // Sets DrawRect() as a drawing call would have left it; for a caller
    // that drew the same calls elsewhere (in bands) and restores the result.
    void RestoreDrawRect(const TRect& R) { FDrawRect = R; }

    // PenColor() becomes (ColorToPixel(Color) & 0x00FFFFFE) | ColorTag(): the
    // lowest bit of blue is replaced by the tag's, whose other bits are set
    // in blue as well.
    void SetPenColor(TColor Color);

    // Stores the pixel value Value into row Y from X1 to X2 inclusive, either
    // order, clipped.
    void HorzSpan(int32_t X1, int32_t Y, int32_t X2, uint32_t Value);

    // Byte-sized settings take an int: below 0 it acts as 0, above 255 as 255,
    // before the rules below (so SetPenWidth(256) gives width 15).

    // Width 1..15; above 15 becomes 15 and 0 becomes 1. An unchanged width
    // (compared before clamping to 1..15) does nothing; a change rebuilds the
    // disc and re-expands the pattern.
    void SetPenWidth(int Width);

    // One stamp of the pen with its top-left bit at (X - PenOffset(),
    // Y - PenOffset()), clipped.
    void StampPen(int32_t X, int32_t Y);

    // One stamp, and DrawRect() around it with margin PenWidth() / 2 + 2.
    void Dot(int32_t X, int32_t Y);

    // Unpatterned line, one stamp per step of the longer axis, both end points
    // stamped. Leaves DrawRect() unchanged.
    void PlainLine(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);

    // Pattern by number (TLinePattern names them); above 15 selects the
    // solid pattern. Always expands.
    void SetLinePattern(int Index);

    // Patterned line from (X1, Y1) to (X2, Y2) with the arrow heads that
    // LineEnds() asks for; sets DrawRect(). A zero-length line is a Dot.
    // A line whose longer extent is 65536 pixels or more is drawn over its
    // visible part only, each position within one pixel of the exact line.
    void Line(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);

    // Fills the polygon Points[0 .. LastIndex] with FillColor(), triangle by
    // triangle, then outlines it with the pen, plain: without the pattern
    // (pendril::shapes draws patterned outlines). Fewer than 3 or more than 40
    // vertices draw nothing; FillPolygons() false, a repeated vertex or two
    // non-neighbouring edges that cross or touch give the outline alone; an
    // ear search that runs out keeps what it filled and outlines.
    // A null Points draws nothing.
    void FillPolygon(const TPoint* Points, int8_t LastIndex);
    // The same for the vertices Points[0 .. size - 1]; sizes outside 3..40 draw
    // nothing.
    void FillPolygon(std::span<const TPoint> Points);

    // Chooses a hatch kind and rebuilds Hatch8() and Hatch24(), unless Kind
    // is the current kind. Kinds above 15 give empty masks.
    void SetHatch(int Kind);

    // How FillPolygon fills, for the polygons the user passes (arrow heads
    // and HorzSpan are always solid, the outline always the pen's): solid,
    // or through Hatch8() or Hatch24() anchored to the surface, pixel (x, y)
    // taking FillColor() where bit 7 - x mod 8 of Hatch8()[y mod 8] (bit
    // 23 - x mod 24 of Hatch24()[y mod 24]) is set; only pixels on the
    // surface are written, so x and y are never negative. Pixels under clear
    // bits keep their value, or take the hatch background when one is set.
    // The masks are those of the hatch kind current when the polygon is drawn.
    enum class THatchFill : uint8_t { Solid, Mask8, Mask24 };
    // A value outside the three modes is taken as Solid.
    void SetFillHatch(THatchFill Mode)
    {
        FFillHatch = Mode == THatchFill::Mask8 || Mode == THatchFill::Mask24 ? Mode : THatchFill::Solid;
    }
    THatchFill FillHatch() const { return FFillHatch; }
    void SetHatchBackground(std::optional<uint32_t> Pixel) { FHatchBackground = Pixel; }
    std::optional<uint32_t> HatchBackground() const { return FHatchBackground; }

    // A span of the fill as FillPolygon stores it: row Y from X1 to X2
    // inclusive, either order, clipped, in FillColor() solid or through the
    // hatch as FillHatch() says. For the layers above that fill shapes of
    // their own; no call of the unit uses it.
    void FillSpan(int32_t X1, int32_t Y, int32_t X2);

    // The drawing settings as one value, to save before a change and restore
    // after: everything that the setters set, and nothing of the pixels, the
    // size, DrawRect() or ChangedRect(). RestoreSettings gives the surface
    // exactly the state those setters would, derived tables included.
    struct TSettings {
        uint8_t PenWidth = 1;
        uint8_t LinePattern = 0xFF;  // the pattern byte (LinePattern()), not its number
        uint8_t LineEnds = 0;
        uint32_t PenColor = 0;       // the pixel value, tag bits included
        uint8_t ColorTag = 0;
        uint32_t FillColor = 0x00FFFFFF;
        bool FillPolygons = true;
        uint8_t HatchKind = 0;
        THatchFill FillHatch = THatchFill::Solid;
        std::optional<uint32_t> HatchBackground;

        friend bool operator==(const TSettings&, const TSettings&) = default;
    };
    TSettings Settings() const;
    void RestoreSettings(const TSettings& Saved);

    // Copies Source's pixel words (top byte included) onto this surface with
    // Source's top-left pixel at (X, Y), clipped to this surface; grows
    // ChangedRect(). Pasting a surface onto itself moves the pixels as if
    // through a copy. Source's rows must not overlap this surface's in any
    // other way (two bitmaps attached to the same memory).
    void Paste(const TBitmap& Source, int32_t X, int32_t Y);

    // The changed rectangle, for a display that flushes what changed: every
    // drawing call (StampPen, Dot, PlainLine, Line with its arrow heads,
    // HorzSpan, FillSpan, FillPolygon, Paste, and the canvas's FillRect and LineTo) grows it
    // to cover every pixel the call may have changed, clipped to the clip
    // rectangle (SetClipRect leaves it as it is); ResetChangedRect empties
    // it. A new surface, a size change, a copy, a move and Attach make it the
    // whole surface, whose pixels are all new. Empty is (0, 0, 0, 0); otherwise Left < Right and Top <
    // Bottom (Right and Bottom exclusive). It is the bounding box of the
    // call's pen positions widened by the pen, of a polygon's vertices
    // widened by the pen, of a span, or of a canvas rectangle or line: for
    // solid lines and filled polygons exactly the pixels written, for dashed
    // lines and hatched fills what they would write without gaps. Pixels
    // written through Pixels(), Row() or ScanLine() are the caller's to add.
    // DrawRect() is another thing: the rectangle the last dot or line set,
    // with its margin.
    const TRect& ChangedRect() const { return FChangedRect; }
    void ResetChangedRect() { FChangedRect = {}; }
    // Grows it by R, clipped as a call's growth is: for pixels the caller
    // wrote itself, or that another surface drew into the same rows.
    void AddChangedRect(const TRect& R) { GrowChanged(R.Left, R.Top, R.Right, R.Bottom); }

    // The surface user's access to the state. The line-end byte is made by
    // TLineEnds; the fill colour is a pixel value 0x00RRGGBB (RgbPixel).
    const TRect& DrawRect() const { return FDrawRect; }
    uint8_t LineEnds() const { return FLineEnds; }
    void SetLineEnds(int Value) { FLineEnds = detail::ClampToByte(Value); }
    uint8_t ColorTag() const { return FColorTag; }
    void SetColorTag(int Value) { FColorTag = detail::ClampToByte(Value); }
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
    // The pixels this surface writes, in plane coordinates.
    const TRect& ClipRect() const { return FClipRect; }
    uint8_t HatchKind() const { return FHatchKind; }
    const std::array<uint8_t, 8>& Hatch8() const { return FHatch8; }
    const std::array<uint32_t, 24>& Hatch24() const { return FHatch24; }
private:
    // The row cache is the drawing stages' working state (in a window its
    // row 0 is where the plane's row 0 would lie, no address of these
    // pixels): the stages and the unit's tests read it through TRowCache.
    friend struct detail::TRowCache;

    static constexpr TRect WholePlane{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};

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
    void PixelsReplaced() override;
    void CanvasDrew(const TRect& MayHaveChanged) override;
    void PixelsAreNew();
    // Grows FChangedRect by [Left, Right) x [Top, Bottom), clipped.
    void GrowChanged(int64_t Left, int64_t Top, int64_t Right, int64_t Bottom);
    // Grows it by the pen stamped anywhere in the box of the two points,
    // widened by Slack pixels on every side first.
    void GrowChangedByPen(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int64_t Slack = 0);
    // A line's pen positions, and a polygon's fill and outline.
    void GrowChangedByLine(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
    void GrowChangedByPolygon(const TPoint* Points, int32_t Count);
    // The walks of either, between points of the box [Low, High].
    void GrowChangedByWalks(TPoint Low, TPoint High);
    // StampPen and PlainLine where the changed rectangle already covers the
    // pixels: inside a line's walk, which its caller has grown it by, and in
    // a polygon's outline, which FillPolygon has.
    void StampCovered(int32_t X, int32_t Y);
    void PlainLineCovered(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
    friend void OutlinePolygon(TPendril& Surface, const TPoint* Points, int32_t Count);
    void AssignSettings(const TPendril& Other);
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

    uint8_t FPenWidth = 0;
    uint8_t FLineEnds = 0;
    uint32_t FPenColor = 0;
    uint8_t FColorTag = 0;
    uint32_t FFillColor = 0;
    TRect FClipRect;
    TRect FClipRequest = WholePlane;  // as SetClipRect last took it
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
    TRect FChangedRect;
    // The window: FOrigin is pixel (0, 0) in the plane.
    bool FWindowed = false;
    TPoint FOrigin;
    int32_t FPlaneWidth = 0;
    int32_t FPlaneHeight = 0;
    TRect FPlaneClip;
};

}  // namespace pendril
