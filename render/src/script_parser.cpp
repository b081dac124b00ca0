// Reading and checking a scene script: each line becomes one TCommand whose
// arguments are all in range, and every size change is checked against the
// surface limits while the sizes are followed through the script.
#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "pendril_render/script.h"
#include "script_words.h"

namespace pendril::render {

namespace {

enum class TArg : uint8_t { Int32, Byte, Rgb, OnOff, Item, HatchMode, RgbOrOff };

struct TCommandSpec {
    std::string_view Name;
    TOp Op;
    std::string_view Usage;  // the argument names, as shown in messages
    std::array<TArg, 5> Args;
    uint8_t ArgCount;
};

using enum TArg;

constexpr std::array<TCommandSpec, 21> CommandSpecs{{
    {"size", TOp::Size, "W H", {Int32, Int32}, 2},
    {"width", TOp::Width, "W", {Int32}, 1},
    {"height", TOp::Height, "H", {Int32}, 1},
    {"clear", TOp::Clear, "#RRGGBB", {Rgb}, 1},
    {"canvas-line", TOp::CanvasLine, "#RRGGBB X1 Y1 X2 Y2", {Rgb, Int32, Int32, Int32, Int32}, 5},
    {"pen-color", TOp::PenColor, "#RRGGBB", {Rgb}, 1},
    {"color-tag", TOp::ColorTag, "byte", {Byte}, 1},
    {"fill-color", TOp::FillColor, "#RRGGBB", {Rgb}, 1},
    {"fill-polygons", TOp::FillPolygons, "on|off", {OnOff}, 1},
    {"pen-width", TOp::PenWidth, "byte", {Byte}, 1},
    {"pattern", TOp::Pattern, "byte", {Byte}, 1},
    {"line-ends", TOp::LineEnds, "byte", {Byte}, 1},
    {"hatch", TOp::Hatch, "byte", {Byte}, 1},
    {"fill-hatch", TOp::FillHatch, "off|8|24", {HatchMode}, 1},
    {"fill-hatch-background", TOp::FillHatchBackground, "off|#RRGGBB", {RgbOrOff}, 1},
    {"dot", TOp::Dot, "X Y", {Int32, Int32}, 2},
    {"line", TOp::Line, "X1 Y1 X2 Y2", {Int32, Int32, Int32, Int32}, 4},
    {"plain-line", TOp::PlainLine, "X1 Y1 X2 Y2", {Int32, Int32, Int32, Int32}, 4},
    {"span", TOp::Span, "X1 Y X2 #RRGGBB", {Int32, Int32, Int32, Rgb}, 4},
    {"polygon", TOp::Polygon, "X1 Y1 X2 Y2 ...", {}, 0},
    {"print", TOp::Print, "size|clip|draw-rect|pen|pattern|colors|line-ends|hatch|fill-hatch", {Item}, 1},
}};

constexpr std::array<std::pair<std::string_view, TPrintItem>, 9> PrintItems{{
    {"size", TPrintItem::Size},
    {"clip", TPrintItem::Clip},
    {"draw-rect", TPrintItem::DrawRect},
    {"pen", TPrintItem::Pen},
    {"pattern", TPrintItem::Pattern},
    {"colors", TPrintItem::Colors},
    {"line-ends", TPrintItem::LineEnds},
    {"hatch", TPrintItem::Hatch},
    {"fill-hatch", TPrintItem::FillHatch},
}};

const TCommandSpec* FindSpec(std::string_view Name)
{
    for (const auto& Spec : CommandSpecs)
        if (Spec.Name == Name) return &Spec;
    return nullptr;
}

std::string ArgName(const TCommandSpec& Spec, size_t Index)
{
    const auto Names = SplitWords(Spec.Usage);
    return Index < Names.size() ? std::string(Names[Index]) : std::string("argument");
}

std::string Usage(const TCommandSpec& Spec)
{
    return " (" + std::string(Spec.Name) + " " + std::string(Spec.Usage) + ")";
}

// A number for an argument of the range Lo..Hi, or the reason it is none.
std::optional<int32_t> ReadNumber(std::string_view Word, int64_t Lo, int64_t Hi, std::string& Why)
{
    const auto Value = ParseInteger(Word);
    if (!Value) {
        Why = ShowWord(Word) + " is not a number";
        return std::nullopt;
    }
    if (*Value < Lo || *Value > Hi) {
        Why = ShowWord(Word, false) + " is not in " + std::to_string(Lo) + ".." + std::to_string(Hi);
        return std::nullopt;
    }
    return static_cast<int32_t>(*Value);
}

// Follows the surface size through the script, as the unit's setters change it.
class TSizeTracker {
public:
    int32_t Width = 10;
    int32_t Height = 10;

    // The reason the new size is refused, or empty when it is accepted.
    std::string SetWidth(int32_t Value)
    {
        const int32_t NewWidth = std::max(Value, 0);
        std::string Why = Refusal("width", NewWidth, NewWidth, Height);
        if (Why.empty()) Width = NewWidth;
        return Why;
    }

    std::string SetHeight(int32_t Value)
    {
        const int32_t NewHeight = std::max(Value, 0);
        std::string Why = Refusal("height", NewHeight, Width, NewHeight);
        if (Why.empty()) Height = NewHeight;
        return Why;
    }

private:
    // Why a surface of W x H, whose side Name has just become Side, is
    // refused; empty when it is within the limits.
    static std::string Refusal(const char* Name, int64_t Side, int64_t W, int64_t H)
    {
        if (Side > MaxSurfaceSide)
            return std::string(Name) + " " + std::to_string(Side) + " is over " + std::to_string(MaxSurfaceSide);
        if (W * H > MaxSurfacePixels)
            return std::to_string(W) + " x " + std::to_string(H) + " = " + std::to_string(W * H) +
                   " pixels is over 2^28 (" + std::to_string(MaxSurfacePixels) + ")";
        return {};
    }
};

// Polygon coordinates up to the first comment word: an even count of 32-bit
// numbers. Points are kept only for the counts that FillPolygon draws.
std::string ReadPolygon(const std::vector<std::string_view>& Words, TCommand& Command)
{
    size_t Count = 0;
    int32_t PendingX = 0;
    std::string Why;
    for (size_t I = 1; I < Words.size() && !IsCommentWord(Words[I]); ++I, ++Count) {
        const auto Value = ReadNumber(Words[I], INT32_MIN, INT32_MAX, Why);
        if (!Value) return Why;
        if (Count % 2 == 0) {
            PendingX = *Value;
        } else if (Count / 2 < MaxPolygonPoints) {
            Command.Points.push_back({PendingX, *Value});
        }
    }
    if (Count % 2 != 0)
        return "odd number of coordinates (" + std::to_string(Count) + ")";
    Command.PointCount = Count / 2;
    if (Command.PointCount < MinPolygonPoints || Command.PointCount > MaxPolygonPoints)
        Command.Points.clear();
    return {};
}

std::string ReadFixedArgs(const TCommandSpec& Spec, const std::vector<std::string_view>& Words,
                          TCommand& Command)
{
    size_t NextInt = 0;
    std::string Why;
    for (size_t A = 0; A < Spec.ArgCount; ++A) {
        const size_t W = A + 1;
        // A '#' word is a comment, except where a colour is expected.
        const bool ColourHere = Spec.Args[A] == Rgb || Spec.Args[A] == RgbOrOff;
        if (W >= Words.size() || (!ColourHere && IsCommentWord(Words[W])))
            return "missing " + ArgName(Spec, A) + Usage(Spec);
        const std::string_view Word = Words[W];
        switch (Spec.Args[A]) {
        case Int32:
        case Byte: {
            const bool IsByte = Spec.Args[A] == Byte;
            const auto Value = ReadNumber(Word, IsByte ? 0 : INT32_MIN, IsByte ? 255 : INT32_MAX, Why);
            if (!Value) return Why;
            Command.Args[NextInt++] = *Value;
            break;
        }
        case Rgb: {
            const auto Value = ParseRgb(Word);
            if (!Value) return ShowWord(Word) + " is not a colour #RRGGBB";
            Command.Rgb = *Value;
            break;
        }
        case RgbOrOff: {
            const auto Value = Word == "off" ? std::optional<uint32_t>(0) : ParseRgb(Word);
            if (!Value) return ShowWord(Word) + " is not off or a colour #RRGGBB";
            Command.Args[NextInt++] = Word == "off" ? 0 : 1;
            Command.Rgb = *Value;
            break;
        }
        case HatchMode:
            if (Word != "off" && Word != "8" && Word != "24") return ShowWord(Word) + " is not off, 8 or 24";
            Command.Args[NextInt++] = Word == "off" ? 0 : Word == "8" ? 8 : 24;
            break;
        case OnOff:
            if (Word != "on" && Word != "off") return ShowWord(Word) + " is not on or off";
            Command.Args[NextInt++] = Word == "on" ? 1 : 0;
            break;
        case Item: {
            const auto Found = std::find_if(PrintItems.begin(), PrintItems.end(),
                                            [&](const auto& P) { return P.first == Word; });
            if (Found == PrintItems.end()) return "unknown item " + ShowWord(Word) + Usage(Spec);
            Command.Args[NextInt++] = static_cast<int32_t>(Found->second);
            break;
        }
        }
    }
    const size_t Extra = size_t{Spec.ArgCount} + 1;
    if (Extra < Words.size() && !IsCommentWord(Words[Extra]))
        return "unexpected argument " + ShowWord(Words[Extra]) + Usage(Spec);
    return {};
}

std::string CheckSize(const TCommand& Command, TSizeTracker& Sizes)
{
    switch (Command.Op) {
    case TOp::Size: {
        std::string Why = Sizes.SetWidth(Command.Args[0]);
        return Why.empty() ? Sizes.SetHeight(Command.Args[1]) : Why;
    }
    case TOp::Width:
        return Sizes.SetWidth(Command.Args[0]);
    case TOp::Height:
        return Sizes.SetHeight(Command.Args[0]);
    default:
        return {};
    }
}

}  // namespace

TParsedScript ParseScript(std::string_view Text)
{
    TParsedScript Result;
    TSizeTracker Sizes;
    size_t LineNumber = 0;
    while (!Text.empty()) {
        ++LineNumber;
        const size_t End = std::min(Text.find('\n'), Text.size());
        const std::string_view LineText = Text.substr(0, End);
        Text.remove_prefix(std::min(End + 1, Text.size()));

        const auto Words = SplitWords(LineText);
        if (Words.empty() || IsCommentWord(Words.front())) continue;
        const auto Fail = [&](std::string Message) {
            Result.Error = TScriptError{LineNumber, std::move(Message)};
            return Result;
        };
        const TCommandSpec* Spec = FindSpec(Words.front());
        if (!Spec) return Fail("unknown command " + ShowWord(Words.front()));

        TCommand Command;
        Command.Line = LineNumber;
        Command.Op = Spec->Op;
        std::string Why = Spec->Op == TOp::Polygon ? ReadPolygon(Words, Command)
                                                   : ReadFixedArgs(*Spec, Words, Command);
        if (Why.empty()) Why = CheckSize(Command, Sizes);
        if (!Why.empty()) return Fail(std::string(Spec->Name) + ": " + Why);
        Result.Commands.push_back(std::move(Command));
    }
    Result.FinalWidth = Sizes.Width;
    Result.FinalHeight = Sizes.Height;
    return Result;
}

std::string DescribeError(const TScriptError& Error)
{
    if (Error.Line == 0) return Error.Message;
    return "line " + std::to_string(Error.Line) + ": " + Error.Message;
}

}  // namespace pendril::render
