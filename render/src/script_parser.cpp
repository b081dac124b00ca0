// SPDX-License-Identifier: MIT
// Reading and checking a scene script: each line becomes one TCommand whose
// arguments are all in range, and every size change is checked against the
// surface limits while the sizes are followed through the script.
#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "pendril/setting_names.h"
#include "pendril_render/commands.h"
#include "pendril_render/script.h"
#include "script_words.h"
#include "text_commands.h"
#include "shape_commands.h"

namespace pendril::render {

namespace {

// Turns the text of a scene script into a list of commands, or into the first error with its line.
// ParseScript takes the lines in order, looks up the first word of each and hands the words to one
// reader chosen by the command. A reader fills the TCommand and returns an empty string, or
// returns the reason for refusing the line, which ParseScript puts behind the command's name.
// Commands that change the size then pass through one TSizeTracker that lives for the whole
// script, so lines cannot be checked out of order. The steps of a path block gather in a
// TPathReader and come out as a single command at its end line.
std::string ArgName(const TCommandSpec& Spec, size_t Index)
{
    // The words of Spec.Usage run parallel to Spec.Args, so word Index names argument Index. A
    // usage text with fewer words than arguments falls back to "argument".
    const auto Names = SplitWords(Spec.Usage);
    return Index < Names.size() ? std::string(Names[Index]) : std::string("argument");
}

std::string Usage(const TCommandSpec& Spec)
{
    return " (" + CommandSyntax(Spec) + ")";
}

// "(print size|clip|...)": the items that print knows.
std::string PrintItemUsage()
{
    std::string Out = " (print ";
    for (const auto& P : PrintItemSpecs()) Out += std::string(P.Name) + "|";
    // The separator left behind the last item becomes the closing bracket: " (print size|clip|"
    // ends as " (print size|clip)".
    Out.back() = ')';
    return Out;
}

// A number for an argument of the range Lo..Hi, or the reason it is none.
std::optional<int32_t> ReadNumber(std::string_view Word, int64_t Lo, int64_t Hi, std::string& Why)
{
    const auto Value = ParseInteger(Word);
    if (!Value) {
        Why = ShowWord(Word) + " is not a number";
        return std::nullopt;
    }
    // The comparison is made in 64 bits, before the value is narrowed. The cast below keeps the
    // value only because callers pass a Lo..Hi that lies within int32_t.
    if (*Value < Lo || *Value > Hi) {
        Why = ShowWord(Word, false) + " is not in " + std::to_string(Lo) + ".." + std::to_string(Hi);
        return std::nullopt;
    }
    return static_cast<int32_t>(*Value);
}

// Follows the surface size through the script, as the unit's setters change it.
class TSizeTracker {
public:
    // A script without size commands ends at these 10 x 10. Both sides stay non-negative from here
    // on, as a refused size leaves them untouched.
    int32_t Width = 10;
    int32_t Height = 10;

    // The reason the new size is refused, or empty when it is accepted.
    std::string SetWidth(int32_t Value)
    {
        // A negative side counts as 0 and is accepted, so `width -5` is followed as width 0.
        // RequestedSize in the runner clamps in the same way.
        const int32_t NewWidth = std::max(Value, 0);
        std::string Why = Refusal("width", NewWidth, NewWidth, Height);
        if (Why.empty()) Width = NewWidth;
        return Why;
    }

    // Checks the height against the width held at this moment. For `size` that is already the new
    // width, because CheckSize calls SetWidth first.
    std::string SetHeight(int32_t Value)
    {
        const int32_t NewHeight = std::max(Value, 0);
        std::string Why = Refusal("height", NewHeight, Width, NewHeight);
        if (Why.empty()) Height = NewHeight;
        return Why;
    }

    // Whether `size W H` fails only at the size W x old height that it
    // passes through, while W x H itself would do.
    bool IntermediateOnlyTooLarge(int32_t W, int32_t H) const
    {
        // Where sides of 20000 are allowed, a surface of 10 x 20000 that gets `size 20000 10`
        // passes through 20000 x 20000 = 400000000 pixels, which is too many, although the final
        // 20000 x 10 has just 200000.
        const int64_t NewW = std::max(W, 0), NewH = std::max(H, 0);
        return !Refusal("width", NewW, NewW, Height).empty() && Refusal("width", NewW, NewW, NewH).empty() &&
               Refusal("height", NewH, NewW, NewH).empty();
    }

    // Why a surface of W x H, whose side Name has just become Side, is
    // refused; empty when it is within the limits.
    static std::string Refusal(const char* Name, int64_t Side, int64_t W, int64_t H)
    {
        // Side is tested alone because the other side was tested when it was set. The products
        // below need int64_t: two int32_t sides can give nearly 2^62, which still fits.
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
    // Counts numbers, not points, and goes on past the last point that is stored. Its parity tells
    // whether the next number is an X or a Y.
    size_t Count = 0;
    int32_t PendingX = 0;
    std::string Why;
    for (size_t I = 1; I < Words.size() && !IsCommentWord(Words[I]); ++I, ++Count) {
        const auto Value = ReadNumber(Words[I], INT32_MIN, INT32_MAX, Why);
        if (!Value) return Why;
        if (Count % 2 == 0) {
            PendingX = *Value;
        } else if (Count / 2 < MaxPolygonPoints) {
            // `polygon 1 2 3 4` holds 1 back and stores {1, 2} when the 2 arrives. Points past
            // MaxPolygonPoints are still read and counted but not stored, which bounds the memory
            // one line can take.
            Command.Points.push_back({PendingX, *Value});
        }
    }
    if (Count % 2 != 0)
        return "odd number of coordinates (" + std::to_string(Count) + ")";
    // Keeps the count as written, even where Points is cleared below. A polygon with too few or
    // too many points is therefore no error: it parses, and Perform draws nothing for it.
    Command.PointCount = Count / 2;
    if (Command.PointCount < MinPolygonPoints || Command.PointCount > MaxPolygonPoints)
        Command.Points.clear();
    return {};
}

// A byte, or a name of Names (a pattern or hatch kind), as its number.
std::optional<int32_t> ReadNamedByte(std::string_view Word, const std::array<std::string_view, 16>& Names,
                                     std::string_view What, std::string& Why)
{
    // A word that reads as a number is never tried as a name, so 300 gets the message about the
    // range 0..255 and not the one about names.
    if (ParseInteger(Word)) return ReadNumber(Word, 0, 255, Why);
    if (const auto Number = NumberOfName(Names, Word)) return *Number;
    const auto Near = SuggestName(Word, Names);
    Why = ShowWord(Word) + " is not a byte or a " + std::string(What) + " name" +
          (Near ? " (did you mean \"" + std::string(*Near) + "\"?)" : "");
    return std::nullopt;
}

// `line-ends` words: a byte, `none`, or any of `start`, `end`, `size N` and
// `shape N` (N 0..3) once each, in any order; the byte is what TLineEnds
// makes of them.
std::string ReadLineEnds(const std::vector<std::string_view>& Words, TCommand& Command)
{
    // Comment words are cut off first, so the tests on Ends.size() below see real arguments only.
    std::vector<std::string_view> Ends;
    for (size_t I = 1; I < Words.size() && !IsCommentWord(Words[I]); ++I) Ends.push_back(Words[I]);
    const std::string Usage = " (line-ends none|[start] [end] [size 0..3] [shape 0..3]|byte)";
    if (Ends.empty()) return "missing the line ends" + Usage;
    std::string Why;
    // A number sets the whole byte at once and cannot be mixed with the words: `line-ends 5 start`
    // is refused at "start".
    if (ParseInteger(Ends[0])) {
        if (Ends.size() > 1) return "unexpected argument " + ShowWord(Ends[1]) + Usage;
        const auto Byte = ReadNumber(Ends[0], 0, 255, Why);
        if (!Byte) return Why;
        Command.Args[0] = *Byte;
        return {};
    }
    if (Ends[0] == "none") {
        if (Ends.size() > 1) return "unexpected argument " + ShowWord(Ends[1]) + Usage;
        Command.Args[0] = 0;
        return {};
    }
    TLineEnds Parts;
    bool Seen[4] = {};
    for (size_t I = 0; I < Ends.size(); ++I) {
        const std::string_view Word = Ends[I];
        // The number indexes Seen, and the values from 2 up mark the words that are followed by a
        // number of their own.
        const int Which = Word == "start" ? 0 : Word == "end" ? 1 : Word == "size" ? 2 : Word == "shape" ? 3 : -1;
        if (Which < 0) return "unknown word " + ShowWord(Word) + Usage;
        if (Seen[Which]) return ShowWord(Word) + " given twice" + Usage;
        Seen[Which] = true;
        if (Which == 0) Parts.StartHead = true;
        if (Which == 1) Parts.EndHead = true;
        if (Which >= 2) {
            if (++I >= Ends.size()) return "missing the number after " + ShowWord(Word) + Usage;
            const auto Value = ReadNumber(Ends[I], 0, 3, Why);
            if (!Value) return std::string(Word) + " " + Why;
            (Which == 2 ? Parts.Size : Parts.Shape) = *Value;
        }
    }
    Command.Args[0] = Parts.Bits();
    return {};
}

// Word A + 1 belongs to argument A, but the slots of Command.Args are counted apart by NextInt. A
// plain colour goes to Command.Rgb and takes no slot, so the integers stay packed from Args[0]
// wherever the colour stands in the line. There is one Rgb field, so a command can carry one
// colour.
std::string ReadFixedArgs(const TCommandSpec& Spec, const std::vector<std::string_view>& Words,
                          TCommand& Command)
{
    size_t NextInt = 0;
    std::string Why;
    for (size_t A = 0; A < Spec.ArgCount; ++A) {
        const size_t W = A + 1;
        // A '#' word is a comment, except where a colour is expected.
        const bool ColourHere = Spec.Args[A] == TArg::Rgb || Spec.Args[A] == TArg::RgbOrOff;
        if (W >= Words.size() || (!ColourHere && IsCommentWord(Words[W])))
            return "missing " + ArgName(Spec, A) + Usage(Spec);
        const std::string_view Word = Words[W];
        switch (Spec.Args[A]) {
        case TArg::Int32:
        case TArg::Byte: {
            const bool IsByte = Spec.Args[A] == TArg::Byte;
            const auto Value = ReadNumber(Word, IsByte ? 0 : INT32_MIN, IsByte ? 255 : INT32_MAX, Why);
            if (!Value) return Why;
            Command.Args[NextInt++] = *Value;
            break;
        }
        case TArg::Rgb: {
            const auto Value = ParseRgb(Word);
            if (!Value) return ShowWord(Word) + " is not a colour #RRGGBB";
            Command.Rgb = *Value;
            break;
        }
        case TArg::RgbOrOff: {
            const auto Value = Word == "off" ? std::optional<uint32_t>(0) : ParseRgb(Word);
            if (!Value) return ShowWord(Word) + " is not off or a colour #RRGGBB";
            // Both `off` and #000000 leave Rgb at 0; this slot is what tells them apart when the
            // command is performed.
            Command.Args[NextInt++] = Word == "off" ? 0 : 1;
            Command.Rgb = *Value;
            break;
        }
        case TArg::PatternName:
        case TArg::HatchName: {
            const bool Pattern = Spec.Args[A] == TArg::PatternName;
            const auto Value = ReadNamedByte(Word, Pattern ? LinePatternNames : HatchKindNames,
                                             Pattern ? "pattern" : "hatch kind", Why);
            if (!Value) return Why;
            Command.Args[NextInt++] = *Value;
            break;
        }
        case TArg::HatchMode:
            // The words are compared as text, so other spellings of the numbers, such as 0x8 or
            // 08, are refused.
            if (Word != "off" && Word != "8" && Word != "24") return ShowWord(Word) + " is not off, 8 or 24";
            Command.Args[NextInt++] = Word == "off" ? 0 : Word == "8" ? 8 : 24;
            break;
        case TArg::FillRule:
            if (Word != "nonzero" && Word != "evenodd") return ShowWord(Word) + " is not nonzero or evenodd";
            Command.Args[NextInt++] = Word == "evenodd" ? 1 : 0;
            break;
        case TArg::OnOff:
            if (Word != "on" && Word != "off") return ShowWord(Word) + " is not on or off";
            Command.Args[NextInt++] = Word == "on" ? 1 : 0;
            break;
        case TArg::Item: {
            const auto Items = PrintItemSpecs();
            const auto Found =
                std::find_if(Items.begin(), Items.end(), [&](const auto& P) { return P.Name == Word; });
            if (Found == Items.end()) return "unknown item " + ShowWord(Word) + PrintItemUsage();
            // The enumerator travels as a plain integer, and Perform casts it back to TPrintItem.
            Command.Args[NextInt++] = static_cast<int32_t>(Found->Item);
            break;
        }
        }
    }
    // Index of the first word past the arguments: with two arguments the words 0..2 are used and
    // Words[3] is extra. A word starting with '#' is a comment here even if it looks like a
    // colour.
    const size_t Extra = size_t{Spec.ArgCount} + 1;
    if (Extra < Words.size() && !IsCommentWord(Words[Extra]))
        return "unexpected argument " + ShowWord(Words[Extra]) + Usage(Spec);
    return {};
}

// Needs a command whose Args are already filled, and moves Sizes on when the new size is accepted.
// Commands that leave the size alone pass with an empty reason.
std::string CheckSize(const TCommand& Command, TSizeTracker& Sizes)
{
    switch (Command.Op) {
    case TOp::Size: {
        const int32_t W = Command.Args[0], H = Command.Args[1];
        // Asked before SetWidth, while Sizes still holds the old height, because the advice in the
        // message is valid only if changing the height first would work.
        if (Sizes.IntermediateOnlyTooLarge(W, H))
            return TSizeTracker::Refusal("width", std::max(W, 0), std::max(W, 0), Sizes.Height) +
                   " at the intermediate size, the new width at the old height; set the height first: height " +
                   std::to_string(H) + ", then width " + std::to_string(W);
        // Width before height, the order in which Perform calls the setters. If the height is
        // refused, the new width stays in Sizes, which does no harm since ParseScript stops at the
        // first error.
        std::string Why = Sizes.SetWidth(W);
        return Why.empty() ? Sizes.SetHeight(H) : Why;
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

// Stops at the first error and returns with Error set. Commands may then hold the lines read
// before it, and the final sizes are not filled in, so a caller has to look at Error first.
TParsedScript ParseScript(std::string_view Text)
{
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    TParsedScript Result;
    TSizeTracker Sizes;
    if (Text.size() > MaxScriptBytes) {
        const auto Before = Text.substr(0, MaxScriptBytes);
        const size_t Line = 1 + static_cast<size_t>(std::count(Before.begin(), Before.end(), '\n'));
        Result.Error = TScriptError{Line, "the script is larger than " + std::to_string(MaxScriptBytes >> 20) + " MiB"};
        return Result;
    }
    // Left in place, the mark would become part of the first command word. It is removed after the
    // size test and so counts towards the limit.
    if (Text.starts_with(ByteOrderMark)) Text.remove_prefix(ByteOrderMark.size());
    size_t LineNumber = 0;
    TPathReader Paths;
    while (!Text.empty()) {
        ++LineNumber;
        const auto Fail = [&](std::string Message) {
            Result.Error = TScriptError{LineNumber, std::move(Message)};
            return Result;
        };
        // Without a further newline find gives npos, and the minimum turns that into the rest of
        // the text.
        const size_t End = std::min(Text.find('\n'), Text.size());
        std::string_view LineText = Text.substr(0, End);
        // SplitWords parts words at spaces and tabs only, so a carriage return would stick to the
        // last word of the line.
        if (LineText.ends_with('\r')) LineText.remove_suffix(1);
        if (LineText.size() > MaxLineBytes)
            return Fail("the line is longer than " + std::to_string(MaxLineBytes >> 20) + " MiB");
        // Skips the newline too. The minimum covers a last line without one, where removing End +
        // 1 characters would go past the end of the view.
        Text.remove_prefix(std::min(End + 1, Text.size()));

        const auto Words = SplitWords(LineText);
        // Applies inside a path block as well. Such lines have already been counted, so later
        // messages keep the right line number.
        if (Words.empty() || IsCommentWord(Words.front())) continue;
        const TCommandSpec* Spec = FindCommand(Words.front());
        if (!Spec) {
            const auto Near = SuggestCommand(Words.front());
            return Fail("unknown command " + ShowWord(Words.front()) +
                        (Near ? " (did you mean \"" + std::string(*Near) + "\"?)" : ""));
        }

        // Inside a path block every line is one of its steps.
        if (Paths.Open() || IsPathStep(Spec->Op)) {
            std::string Why = Paths.Step(*Spec, Words);
            if (!Why.empty()) return Fail(std::string(Spec->Name) + ": " + Why);
            // The path enters the list at its end line, with all its steps in one command.
            if (Spec->Op == TOp::EndPath) Result.Commands.push_back(Paths.Take());
            continue;
        }

        TCommand Command;
        Command.Line = LineNumber;
        Command.Op = Spec->Op;
        // The special readers are tried first and ReadFixedArgs takes what is left.
        // ReadTextCommand also gets the unsplit line, since splitting loses the exact blanks
        // between words.
        std::string Why = Spec->Op == TOp::Polygon          ? ReadPolygon(Words, Command)
                          : Spec->Op == TOp::LineEnds       ? ReadLineEnds(Words, Command)
                          : IsTextCommand(Spec->Op, Words) ? ReadTextCommand(*Spec, LineText, Words, Command)
                          : IsShapeCommand(Spec->Op)       ? ReadShapeArgs(*Spec, Words, Command)
                                                           : ReadFixedArgs(*Spec, Words, Command);
        // A path is not complete yet, so Paths keeps the command until the end line instead of
        // adding it to the list here.
        if (Spec->Op == TOp::Path && Why.empty()) {
            Paths.Begin(std::move(Command));
            continue;
        }
        // Skipped after a failed read, when Args may be only partly filled.
        if (Why.empty()) Why = CheckSize(Command, Sizes);
        if (!Why.empty()) return Fail(std::string(Spec->Name) + ": " + Why);
        Result.Commands.push_back(std::move(Command));
    }
    // The text ran out inside a block. The error takes its line from Paths, as LineNumber now
    // stands at the last line of the script.
    if (Paths.Open()) {
        Result.Error = TScriptError{Paths.Line(), "path: no end line"};
        return Result;
    }
    Result.FinalWidth = Sizes.Width;
    Result.FinalHeight = Sizes.Height;
    return Result;
}

std::string DescribeError(const TScriptError& Error, std::string_view ScriptName)
{
    const std::string Name(ScriptName);
    if (Error.Line == 0) return Name + ": " + Error.Message;
    return Name + ":" + std::to_string(Error.Line) + ": " + Error.Message;
}

}  // namespace pendril::render
