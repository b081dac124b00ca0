// SPDX-License-Identifier: MIT
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "pendril_render/commands.h"

namespace pendril::render {

namespace {

using enum TArg;

// Keeps the script's commands in one constant table and looks them up: by exact name, as a line of
// syntax, or by likeness for a mistyped word. SuggestCommand gathers the names for SuggestName,
// which first ignores case and then compares by EditDistance. Whatever is handed out points into
// the constant tables, so it stays valid for the whole run. An entry with no argument kinds and a
// count of 0 does not always mean a command without arguments: polygon has such an entry as well
// as reset-changed-rect, so a new command needs its arguments handled to match its entry.
constexpr TCommandSpec Commands[] = {
    {"size", TOp::Size, "W H", "set the width, then the height", {Int32, Int32}, 2},
    {"width", TOp::Width, "W", "set the width", {Int32}, 1},
    {"height", TOp::Height, "H", "set the height", {Int32}, 1},
    {"clear", TOp::Clear, "#RRGGBB", "fill the whole surface through the canvas", {Rgb}, 1},
    {"canvas-line", TOp::CanvasLine, "#RRGGBB X1 Y1 X2 Y2", "1-pixel canvas line, end pixel not drawn",
     {Rgb, Int32, Int32, Int32, Int32}, 5},
    {"pen-color", TOp::PenColor, "#RRGGBB", "set the pen colour", {Rgb}, 1},
    {"color-tag", TOp::ColorTag, "byte", "set the tag that the next pen-color uses", {Byte}, 1},
    {"fill-color", TOp::FillColor, "#RRGGBB", "set the polygon fill value", {Rgb}, 1},
    {"fill-polygons", TOp::FillPolygons, "on|off", "fill polygons, or outline them only", {OnOff}, 1},
    {"pen-width", TOp::PenWidth, "byte", "set the pen width", {Byte}, 1},
    {"pattern", TOp::Pattern, "NAME|byte", "set the line pattern (names below)", {PatternName}, 1},
    {"line-ends", TOp::LineEnds, "WORDS|byte", "arrow heads: none, or [start] [end] [size 0..3] [shape 0..3]", {}, 0},
    {"hatch", TOp::Hatch, "NAME|byte", "set the hatch kind (names below)", {HatchName}, 1},
    {"fill-hatch", TOp::FillHatch, "off|8|24", "fill polygons solid or through a hatch mask", {HatchMode}, 1},
    {"fill-hatch-background", TOp::FillHatchBackground, "off|#RRGGBB", "clear hatch bits: pixel kept, or this value",
     {RgbOrOff}, 1},
    {"dot", TOp::Dot, "X Y", "one pen dot", {Int32, Int32}, 2},
    {"line", TOp::Line, "X1 Y1 X2 Y2", "a line with the pen, pattern and line ends", {Int32, Int32, Int32, Int32}, 4},
    {"plain-line", TOp::PlainLine, "X1 Y1 X2 Y2", "a line without pattern or line ends",
     {Int32, Int32, Int32, Int32}, 4},
    {"span", TOp::Span, "X1 Y X2 #RRGGBB", "one row of pixels from X1 to X2", {Int32, Int32, Int32, Rgb}, 4},
    {"polygon", TOp::Polygon, "X1 Y1 X2 Y2 ...", "a polygon of 3 to 40 points", {}, 0},
    {"print", TOp::Print, "WHAT", "print one line of state", {Item}, 1},
    {"reset-changed-rect", TOp::ResetChangedRect, "", "empty the changed rectangle", {}, 0},
    // The text commands read their arguments apart (text_commands.cpp).
    {"font", TOp::Font, "NAME", "choose a built-in stroke font for text", {}, 0},
    {"text-size", TOp::TextSize, "N", "cap height of text in pixels, 4..1000", {}, 0},
    {"text-anchor", TOp::TextAnchor, "H V", "H left|centre|right, V top|middle|baseline|bottom of the text box",
     {}, 0},
    {"text-direction", TOp::TextDirection, "DEGREES|DX DY", "baseline along 0|90|180|270 degrees or a vector",
     {}, 0},
    {"text-spacing", TOp::TextSpacing, "LETTER LINE", "pixels added between letters and between lines", {}, 0},
    {"text", TOp::Text, "X Y TEXT", "stroke \"TEXT\" with the pen (escapes \\\" \\\\ \\n)", {}, 0},
    {"clip", TOp::Clip, "L T R B|off", "clip every drawing call but the canvas's to a rectangle, or to the whole surface", {}, 0},
    {"fill-rule", TOp::FillRule, "nonzero|evenodd", "how paths and shapes are filled", {FillRule}, 1},
    {"outline", TOp::Outline, "on|off", "outline shapes with the pen (fill-polygons says whether they are filled)",
     {OnOff}, 1},
    {"rect", TOp::Rect, "L T R B", "the pixels L..R-1, T..B-1", {}, 0},
    {"round-rect", TOp::RoundRect, "L T R B RX RY", "a rectangle with quarter-ellipse corners", {}, 0},
    {"ellipse", TOp::Ellipse, "CX CY RX RY", "an ellipse or circle", {}, 0},
    {"arc", TOp::Arc, "CX CY RX RY FROM TO", "an arc, whole degrees clockwise from +x, with line ends", {}, 0},
    {"pie", TOp::Pie, "CX CY RX RY FROM TO", "a pie slice", {}, 0},
    {"chord", TOp::Chord, "CX CY RX RY FROM TO", "a chord", {}, 0},
    {"curve", TOp::Curve, "X0 Y0 X1 Y1 X2 Y2 [X3 Y3]", "a quadratic or cubic Bezier curve, with line ends", {}, 0},
    {"polyline", TOp::Polyline, "[closed] X1 Y1 X2 Y2 ...", "a polyline, the pattern running on; open ones with line ends",
     {}, 0},
    {"path", TOp::Path, "... end", "begin a path: move-to, line-to, quad-to, cubic-to, close lines, then end", {}, 0},
    {"move-to", TOp::MoveTo, "X Y", "in a path: begin a contour", {}, 0},
    {"line-to", TOp::LineTo, "X Y", "in a path: a straight side", {}, 0},
    {"quad-to", TOp::QuadTo, "CX CY X Y", "in a path: a quadratic curve", {}, 0},
    {"cubic-to", TOp::CubicTo, "C1X C1Y C2X C2Y X Y", "in a path: a cubic curve", {}, 0},
    {"close", TOp::ClosePath, "(in a path)", "in a path: close the contour", {}, 0},
    {"end", TOp::EndPath, "(after a path)", "end the path and draw it", {}, 0},
};

// The words for the argument of print. Some, such as size and pattern, are command names too;
// FindCommand searches only Commands, so the overlap does no harm there.
constexpr TPrintItemSpec PrintItems[] = {
    {"size", TPrintItem::Size},
    {"clip", TPrintItem::Clip},
    {"draw-rect", TPrintItem::DrawRect},
    {"pen", TPrintItem::Pen},
    {"pattern", TPrintItem::Pattern},
    {"colors", TPrintItem::Colors},
    {"line-ends", TPrintItem::LineEnds},
    {"hatch", TPrintItem::Hatch},
    {"fill-hatch", TPrintItem::FillHatch},
    {"text-box", TPrintItem::TextBox},
    {"changed-rect", TPrintItem::ChangedRect},
};

// The cast to unsigned char is needed because std::tolower is undefined for negative values other
// than EOF, and bytes from 128 up are negative where char is signed.
char Lower(char C) { return static_cast<char>(std::tolower(static_cast<unsigned char>(C))); }

// The sizes must be compared first: std::equal with three iterators takes B to be at least as long
// as A and would read past its end otherwise.
bool SameIgnoringCase(std::string_view A, std::string_view B)
{
    return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(),
                                              [](char X, char Y) { return Lower(X) == Lower(Y); });
}

// Edits (insert, remove, change one letter) from A to B, or Limit + 1 when
// more than Limit are needed; the lengths are checked first, so the table is
// only ever filled for words about as long as a command name.
size_t EditDistance(std::string_view A, std::string_view B, size_t Limit)
{
    // Each edit changes the length by at most one, so the difference in length is a lower bound on
    // the edits. With Limit 2, "pen" against "pen-width" differs by 6 and gives 3 without a table.
    const size_t Longer = std::max(A.size(), B.size());
    if (Longer - std::min(A.size(), B.size()) > Limit) return Limit + 1;
    std::vector<size_t> Row(B.size() + 1);
    for (size_t J = 0; J <= B.size(); ++J) Row[J] = J;
    for (size_t I = 1; I <= A.size(); ++I) {
        size_t Diagonal = Row[0];
        Row[0] = I;
        for (size_t J = 1; J <= B.size(); ++J) {
            const size_t Above = Row[J];
            // The cheapest of three ways: remove A's letter, insert B's letter, or keep or change
            // the letter. "hetsh" to "hatch" pays for e to a and s to c, and so gives 2.
            Row[J] = std::min({Row[J] + 1, Row[J - 1] + 1, Diagonal + (A[I - 1] == B[J - 1] ? 0 : 1)});
            Diagonal = Above;
        }
    }
    // Capped, so that every distance over the limit looks the same to the caller.
    return std::min(Row[B.size()], Limit + 1);
}

}  // namespace

std::span<const TCommandSpec> CommandSpecs() { return Commands; }

// The space is added only before a usage text: "dot X Y", but "reset-changed-rect" with nothing
// after it.
std::string CommandSyntax(const TCommandSpec& Spec)
{
    return std::string(Spec.Name) + (Spec.Usage.empty() ? "" : " ") + std::string(Spec.Usage);
}

std::span<const TPrintItemSpec> PrintItemSpecs() { return PrintItems; }

// Case counts here, so "Dot" is not found; null means unknown, and SuggestCommand can then look
// for a near name.
const TCommandSpec* FindCommand(std::string_view Name)
{
    for (const auto& Spec : Commands)
        if (Spec.Name == Name) return &Spec;
    return nullptr;
}

// The result is a view taken from Known, so it lives as long as the text that Known's entries
// point to.
std::optional<std::string_view> SuggestName(std::string_view Name, std::span<const std::string_view> Known)
{
    // A match but for case wins at once, whatever the edit limit: "DOT" gives "dot", although
    // EditDistance, which heeds case, would count three changes where only one is allowed.
    for (const auto Candidate : Known)
        if (SameIgnoringCase(Candidate, Name)) return Candidate;
    // At most two edits, and fewer than half the letters typed: "hetsh" is
    // taken for "hatch", "foo" for nothing.
    const size_t MaxEdits = std::min<size_t>(2, (Name.size() - 1) / 2);
    // BestEdits starts at the value EditDistance returns for words too far apart, so these never
    // pass the test below. The limit is 0 for names of one or two letters, 1 for three or four,
    // and 2 from five on.
    std::optional<std::string_view> Best;
    size_t BestEdits = MaxEdits + 1;
    for (const auto Candidate : Known) {
        const size_t Edits = EditDistance(Name, Candidate, MaxEdits);
        // Strictly less, so among equally near names the first in Known is kept, and the order of
        // the table settles ties.
        if (Edits < BestEdits) {
            BestEdits = Edits;
            Best = Candidate;
        }
    }
    return Best;
}

// Names is local, but its views point to the text of the table, so the result outlives it.
std::optional<std::string_view> SuggestCommand(std::string_view Name)
{
    std::vector<std::string_view> Names;
    for (const auto& Spec : Commands) Names.push_back(Spec.Name);
    return SuggestName(Name, Names);
}

}  // namespace pendril::render
