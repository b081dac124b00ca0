// SPDX-License-Identifier: MIT
// Scene scripts: one drawing command a line (LF or CR LF, an optional UTF-8
// byte-order mark first), read and checked whole before a
// single pixel is drawn. ParseScript turns a script text into commands or the
// first error with its line; RunScript performs the commands on a surface and
// collects the lines that `print` commands produce.
//
// Guarantees that make the parser safe to feed anything: every number has
// been range-checked (never wrapped), every size change has been checked
// against the surface limits below, so RunScript never asks for more than
// MaxSurfacePixels pixels, and the memory kept per command is bounded (a
// polygon keeps its points only when it has 3 to 40 of them).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pendril/pendril_unit.h"
#include "pendril/shapes.h"
#include "pendril/text.h"

namespace pendril::render {

inline constexpr int64_t MaxSurfaceSide = 65536;
inline constexpr int64_t MaxSurfacePixels = int64_t{1} << 28;

// Larger scripts and longer lines are refused at the line that passes the
// limit; a reader may stop reading one byte past MaxScriptBytes.
inline constexpr size_t MaxScriptBytes = size_t{256} << 20;
inline constexpr size_t MaxLineBytes = size_t{1} << 20;

// The polygon sizes that FillPolygon draws; other counts draw nothing.
inline constexpr size_t MinPolygonPoints = 3;
inline constexpr size_t MaxPolygonPoints = 40;

enum class TOp : uint8_t {
    Size,
    Width,
    Height,
    Clear,
    CanvasLine,
    PenColor,
    ColorTag,
    FillColor,
    FillPolygons,
    PenWidth,
    Pattern,
    LineEnds,
    Hatch,
    FillHatch,
    FillHatchBackground,
    Dot,
    Line,
    PlainLine,
    Span,
    Polygon,
    Print,
    ResetChangedRect,
    Font,
    TextSize,
    TextAnchor,
    TextDirection,
    TextSpacing,
    Text,
    // Shapes (pendril::shapes) and the clip rectangle.
    Clip,
    FillRule,
    Outline,
    Rect,
    RoundRect,
    Ellipse,
    Arc,
    Pie,
    Chord,
    Curve,
    Polyline,
    Path,
    // The steps of a path block, read into its Path command; never commands of their own.
    MoveTo,
    LineTo,
    QuadTo,
    CubicTo,
    ClosePath,
    EndPath,
};

// The points a path may have once its curves are flattened.
inline constexpr int64_t MaxPathPoints = int64_t{1} << 24;

enum class TPrintItem : uint8_t { Size, Clip, DrawRect, Pen, Pattern, Colors, LineEnds, Hatch, FillHatch, TextBox, ChangedRect };

// One checked command. Numeric arguments sit in Args in the order written
// (bytes and on/off as 0..255 and 0/1, a fill-hatch mode as 0, 8 or 24, a
// print item as its enum value); the one colour argument, wherever it was
// written, is in Rgb as 0x00RRGGBB. A colour that may be `off` gives 0 or 1
// in Args and the colour in Rgb.
struct TCommand {
    size_t Line = 0;
    TOp Op = TOp::Size;
    std::array<int32_t, 4> Args{};
    uint32_t Rgb = 0;
    size_t PointCount = 0;      // polygon: number of points written
    std::vector<TPoint> Points; // polygon: the points, kept only for drawable counts; shapes: their numbers in pairs
    std::vector<uint8_t> Verbs; // path: its steps as TOp values (MoveTo .. ClosePath), their points in Points
    std::string Text;           // text, print text-box: the string with its escapes undone
};

// Line is 1-based; 0 means the error belongs to no script line.
struct TScriptError {
    size_t Line = 0;
    std::string Message;
};

struct TParsedScript {
    std::vector<TCommand> Commands;
    std::optional<TScriptError> Error;  // set: Commands is incomplete, do not run
    int32_t FinalWidth = 10;            // the surface size after the last command
    int32_t FinalHeight = 10;
};

TParsedScript ParseScript(std::string_view Text);

// Performs the commands in order on Surface and appends one line (without a
// newline) to Prints per `print` command. Fails only when the pixel memory
// cannot be allocated; the surface is then left as that command found it.
std::optional<TScriptError> RunScript(std::span<const TCommand> Commands, TPendril& Surface,
                                      std::vector<std::string>& Prints);

// What a run keeps beside the surface from one command to the next: the
// style that the text commands set. A run performed in several calls (a
// scene drawn in bands, or split at its size commands) passes one TRunSettings
// to each, starting from the default.
struct TRunSettings {
    text::TTextStyle Text;
    // The shape commands' fill rule and outline switch, and their scratch.
    struct TShapes {
        shapes::TFillRule Rule = shapes::TFillRule::NonZero;
        bool Outline = true;
        shapes::TShapeScratch Scratch;
    } Shapes;
};
std::optional<TScriptError> RunScript(std::span<const TCommand> Commands, TPendril& Surface,
                                      std::vector<std::string>& Prints, TRunSettings& Settings);

// The line that `print Item` writes for the surface's current state.
std::string PrintLine(const TPendril& Surface, TPrintItem Item);
// The line of `print clip` (Item Clip) or `print draw-rect` (any other Item)
// for the rectangle R.
std::string PrintRectLine(TPrintItem Item, const TRect& R);

// "NAME:7: pen-width: 300 is not in 0..255", or "NAME: message" for line 0.
// NAME is the script's path as given, "<stdin>" or "<string>".
std::string DescribeError(const TScriptError& Error, std::string_view ScriptName);

}  // namespace pendril::render
