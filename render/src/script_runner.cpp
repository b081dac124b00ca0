// SPDX-License-Identifier: MIT
// Performing checked commands on a surface, one unit call (or canvas call)
// per command.
#include <new>
#include <optional>
#include <string>

#include "pendril_render/script.h"
#include "text_commands.h"
#include "shape_commands.h"

namespace pendril::render {

namespace {

// The platform colour (0x00BBGGRR) of a colour written #RRGGBB.
constexpr TColor ColorFromRgb(uint32_t Rgb)
{
    // Swaps the outer two bytes and keeps the middle one: #112233 arrives as 0x112233 and leaves
    // as 0x332211.
    return ((Rgb & 0xFFu) << 16) | (Rgb & 0xFF00u) | ((Rgb >> 16) & 0xFFu);
}

uint8_t AsByte(int32_t Value) { return static_cast<uint8_t>(Value); }  // checked 0..255

// Performs one command without checking its arguments again; ranges and counts are those that the
// parser let through. Settings carries the text and shape state from one command to the next.
void Perform(const TCommand& C, TPendril& S, std::vector<std::string>& Prints, TRunSettings& Settings)
{
    const auto& A = C.Args;
    switch (C.Op) {
    case TOp::Font:
    case TOp::TextSize:
    case TOp::TextAnchor:
    case TOp::TextDirection:
    case TOp::TextSpacing:
    case TOp::Text: PerformText(C, S, Prints, Settings.Text); break;
    case TOp::Size:
        // The surface passes through the new width at the old height, the intermediate size that
        // the parser checks. Swapping the two calls would pass through a size nobody has checked.
        S.SetWidth(A[0]);
        S.SetHeight(A[1]);
        break;
    case TOp::Width: S.SetWidth(A[0]); break;
    case TOp::Height: S.SetHeight(A[0]); break;
    case TOp::Clear:
        // The brush has to be set before FillRect uses it, and it keeps this colour and style
        // afterwards.
        S.Canvas().Brush.Color = ColorFromRgb(C.Rgb);
        S.Canvas().Brush.Style = TBrushStyle::bsSolid;
        S.Canvas().FillRect(S.PlaneRect());  // the whole plane in a window
        break;
    case TOp::CanvasLine:
        S.Canvas().Pen.Color = ColorFromRgb(C.Rgb);
        S.Canvas().MoveTo(A[0], A[1]);
        S.Canvas().LineTo(A[2], A[3]);
        break;
    case TOp::PenColor: S.SetPenColor(ColorFromRgb(C.Rgb)); break;
    case TOp::ColorTag: S.SetColorTag(AsByte(A[0])); break;
    // Takes the colour as 0x00RRGGBB, as do HorzSpan and SetHatchBackground below, while
    // SetPenColor gets the platform order.
    case TOp::FillColor: S.SetFillColor(C.Rgb); break;
    case TOp::FillPolygons: S.SetFillPolygons(A[0] != 0); break;
    case TOp::PenWidth: S.SetPenWidth(AsByte(A[0])); break;
    case TOp::Pattern: S.SetLinePattern(AsByte(A[0])); break;
    case TOp::LineEnds: S.SetLineEnds(AsByte(A[0])); break;
    case TOp::Hatch: S.SetHatch(AsByte(A[0])); break;
    case TOp::FillHatch:
        S.SetFillHatch(A[0] == 8 ? TPendril::THatchFill::Mask8
                       : A[0] == 24 ? TPendril::THatchFill::Mask24
                                    : TPendril::THatchFill::Solid);
        break;
    case TOp::FillHatchBackground:
        // Args[0] decides, not the colour, so that a black background differs from none.
        S.SetHatchBackground(A[0] != 0 ? std::optional<uint32_t>(C.Rgb) : std::nullopt);
        break;
    case TOp::Dot: S.Dot(A[0], A[1]); break;
    case TOp::Line: S.Line(A[0], A[1], A[2], A[3]); break;
    case TOp::PlainLine: S.PlainLine(A[0], A[1], A[2], A[3]); break;
    case TOp::Span: S.HorzSpan(A[0], A[1], A[2], C.Rgb); break;
    // The last argument is the index of the last point, 3 for four points. It fits int8_t as long
    // as no more than 128 points are stored.
    case TOp::Polygon:
        // Points is empty unless the count is one that FillPolygon draws.
        if (!C.Points.empty())
            S.FillPolygon(C.Points.data(), static_cast<int8_t>(C.Points.size() - 1));
        break;
    case TOp::ResetChangedRect: S.ResetChangedRect(); break;
    case TOp::Print:
        // The text box depends on the text settings, which PrintLine is not given.
        if (static_cast<TPrintItem>(A[0]) == TPrintItem::TextBox)
            PerformText(C, S, Prints, Settings.Text);
        else
            Prints.push_back(PrintLine(S, static_cast<TPrintItem>(A[0])));
        break;
    // Every operation without a case above lands here, and PerformShape ignores those it does not
    // know. A new command without a case therefore does nothing, silently.
    default: PerformShape(C, S, Settings.Shapes); break;
    }
}

// The size a size command asks for, as the unit will hold it.
std::string RequestedSize(const TCommand& C, const TPendril& S)
{
    // Shows a negative side as 0, as the parser's TSizeTracker counts it.
    const auto Side = [](int32_t V) { return std::to_string(V < 0 ? 0 : V); };
    switch (C.Op) {
    case TOp::Size: return Side(C.Args[0]) + " x " + Side(C.Args[1]);
    case TOp::Width: return Side(C.Args[0]) + " x " + std::to_string(S.Height());
    default: return std::to_string(S.Width()) + " x " + Side(C.Args[0]);
    }
}

}  // namespace

// Starts from fresh settings, so nothing set by an earlier run, such as the fill rule or outline,
// carries over.
std::optional<TScriptError> RunScript(std::span<const TCommand> Commands, TPendril& Surface,
                                      std::vector<std::string>& Prints)
{
    TRunSettings Settings;
    return RunScript(Commands, Surface, Prints, Settings);
}

// Stops at the first command that runs out of memory. What earlier commands drew and printed
// stays, and exceptions of other types pass through to the caller. Settings keeps its state for a
// further call.
std::optional<TScriptError> RunScript(std::span<const TCommand> Commands, TPendril& Surface,
                                      std::vector<std::string>& Prints, TRunSettings& Settings)
{
    for (const TCommand& Command : Commands) {
        try {
            Perform(Command, Surface, Prints, Settings);
        } catch (const std::bad_alloc&) {
            return TScriptError{Command.Line, "out of memory for a surface of " +
                                                  RequestedSize(Command, Surface) + " pixels"};
        }
    }
    return std::nullopt;
}

}  // namespace pendril::render
