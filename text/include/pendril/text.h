// SPDX-License-Identifier: MIT
// Text drawn with stroke fonts through the surface's own pen: every stroke is
// one TPendril::Line with the surface's pen width, pattern and colour, so a
// label's pixels are the unit's and are the same on every platform. Glyph
// coordinates become pixel end points by integer arithmetic alone
// (docs/text.md states the rule). An optional component (target
// pendril::text); the drawing unit does not depend on it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "pendril/pendril_unit.h"
#include "pendril/types.h"

namespace pendril::text {

// A font that cannot be read: the message names the source and, for damaged
// data, the line ("fonts/odd.jhf:12: ...").
class TFontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One point of a glyph in font units relative to the glyph's reference point,
// y downward; X == PenUp marks a lift of the pen between two strokes.
struct TGlyphPoint {
    int8_t X = 0;
    int8_t Y = 0;
    friend bool operator==(const TGlyphPoint&, const TGlyphPoint&) = default;
};
inline constexpr int8_t PenUp = -128;

// A glyph: its bearings (the advance is Right - Left) and its Count points,
// from index First on, in its font's Points().
struct TGlyph {
    int8_t Left = 0;
    int8_t Right = 0;
    uint32_t First = 0;
    uint32_t Count = 0;
    friend bool operator==(const TGlyph&, const TGlyph&) = default;
};

// A code point drawn with glyph Glyph of a font, beside the glyph's own.
struct TCodeMapping {
    char32_t Code = 0;
    uint32_t Glyph = 0;
};

// A stroke font: glyph k draws code point FirstCode + k, and the code points
// of Extra (sorted by Code, each Code FirstCode + glyph count or above) draw
// the glyphs they name. Copies share the glyph data, which is immutable.
class TFont {
public:
    static constexpr char32_t FirstCode = 32;

    TFont() = default;
    TFont(std::string Name, std::span<const TGlyph> Glyphs, std::span<const TGlyphPoint> Points,
          std::shared_ptr<const void> Storage = {}, std::span<const TCodeMapping> Extra = {});

    const std::string& Name() const { return FName; }
    std::span<const TGlyph> Glyphs() const { return FGlyphs; }
    std::span<const TGlyphPoint> Points() const { return FPoints; }
    std::span<const TCodeMapping> Extra() const { return FExtra; }
    // The glyph of a code point, or null when the font has none.
    const TGlyph* Find(char32_t Code) const;
    std::span<const TGlyphPoint> PointsOf(const TGlyph& Glyph) const
    {
        return FPoints.subspan(Glyph.First, Glyph.Count);
    }

private:
    std::string FName;
    std::span<const TGlyph> FGlyphs;
    std::span<const TGlyphPoint> FPoints;
    std::shared_ptr<const void> FStorage;
    std::span<const TCodeMapping> FExtra;
};

// Reads a font in the .jhf stroke format (docs/text.md): one glyph a record,
// records in code point order from 32. Throws TFontError naming the source
// and the line of the first fault, std::bad_alloc when memory runs out;
// nothing else changes. Name is what messages and TFont::Name() call it.
TFont LoadFontFromMemory(std::string_view Bytes, std::string Name = "<memory>");
TFont LoadFont(const std::filesystem::path& Path);

// The fonts converted at build time, by name ("sans", "sans-duplex",
// "serif", "script", "greek", "cyrillic", "markers"); empty when the build
// had no font data (FontsBuiltIn() false). Find returns null for an unknown
// name. "greek" and "cyrillic" also draw their letters' Unicode code points
// (docs/text.md lists them).
std::span<const TFont> BuiltinFonts();
const TFont* FindBuiltinFont(std::string_view Name);
bool FontsBuiltIn();
// "sans" when built in, otherwise a font of no glyphs (every character then
// draws the replacement).
const TFont& DefaultFont();

enum class THorizontalAnchor : uint8_t { Left, Centre, Right };
enum class TVerticalAnchor : uint8_t { Top, Middle, Baseline, Bottom };

// Limits that settings are clamped to.
inline constexpr int MinSize = 4;
inline constexpr int MaxSize = 1000;
inline constexpr int MaxSpacing = 10000;

struct TTextStyle {
    const TFont* Font = nullptr;  // null: DefaultFont()
    int Size = 21;                // cap height in pixels, clamped to MinSize..MaxSize
    THorizontalAnchor Horizontal = THorizontalAnchor::Left;
    TVerticalAnchor Vertical = TVerticalAnchor::Baseline;
    int LetterSpacing = 0;  // pixels added between two glyphs of a line, clamped to +-MaxSpacing
    int LineSpacing = 0;    // pixels added to the distance of two baselines, clamped likewise
    // Direction of the baseline, x right, y down: (1, 0) left to right,
    // (0, -1) upward. (0, 0) acts as (1, 0).
    int32_t DirX = 1;
    int32_t DirY = 0;
};

// The direction of Degrees counterclockwise on the screen: 0 (1, 0), 90
// (0, -1), 180 (-1, 0), 270 (0, 1); other values are taken modulo 360 and
// must be one of those four, otherwise false.
bool DirectionOfDegrees(int Degrees, int32_t& DirX, int32_t& DirY);

struct TTextBox {
    // The advance box (the lines' advances across, cap top of the first line
    // to descent of the last) as the bounds of its four corner points in
    // pixels: Right and Bottom are the largest corner coordinates.
    TRect Advance;
    // The union of the draw rectangles Line sets for the strokes, not clipped
    // to the surface: every pixel drawn lies inside (Right and Bottom
    // exclusive of the pen's extent as DrawRect gives it). All 0 when nothing
    // would be stroked.
    TRect Ink;
    bool HasInk = false;
    // Characters drawn as the replacement glyph (no glyph in the font, or a
    // byte that is not UTF-8).
    size_t Missing = 0;
    size_t Lines = 1;
};

// What DrawText would draw at (X, Y) on Surface (its pen width decides Ink).
TTextBox MeasureText(const TPendril& Surface, int32_t X, int32_t Y, std::string_view Utf8,
                     const TTextStyle& Style = {});

// Strokes the text with Surface's pen, pattern and colour, Line by Line, with
// the line ends off for the strokes (they are restored). Glyphs wholly off
// the clip rectangle are skipped, except the text's last segment, so that
// DrawRect() is always left as that segment's Line sets it. Returns what
// MeasureText returns.
TTextBox DrawText(TPendril& Surface, int32_t X, int32_t Y, std::string_view Utf8, const TTextStyle& Style = {});

}  // namespace pendril::text
