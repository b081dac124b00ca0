// SPDX-License-Identifier: MIT
#include "text_commands.h"

#include <cstdint>
#include <optional>

#include "script_words.h"

namespace pendril::render {

namespace {

// Reads the text commands of a script into TCommand and performs them later. ReadTextCommand
// checks the words and stores numbers in Args and the quoted string in Text; an empty result is
// success, otherwise it is the reason. PerformText takes the same Args slots back without checking
// them again, so its switch and the reader's must agree on what each slot holds. The style
// commands only change the TTextStyle passed in, which later text and print text-box commands use,
// so their order in the script matters.
constexpr std::string_view HorizontalNames[] = {"left", "centre", "right"};
// The position of a name in these two lists is stored in Args and cast to the anchor enums by
// PerformText, so the order must follow theirs: baseline is 2.
constexpr std::string_view VerticalNames[] = {"top", "middle", "baseline", "bottom"};

// Starts with a blank so that it can be appended straight to a reason.
std::string Usage(const TCommandSpec& Spec)
{
    return " (" + std::string(Spec.Name) + " " + std::string(Spec.Usage) + ")";
}

std::string FontNames()
{
    std::string Out;
    for (const auto& Font : text::BuiltinFonts()) Out += (Out.empty() ? "" : ", ") + Font.Name();
    return Out.empty() ? std::string("none: this build has no font data") : Out;
}

// Matches the whole word and its case; the result is the position in Names, counted from 0.
template <size_t N>
std::optional<int32_t> IndexOf(const std::string_view (&Names)[N], std::string_view Word)
{
    for (size_t I = 0; I < N; ++I)
        if (Names[I] == Word) return int32_t(I);
    return std::nullopt;
}

// Why is written only on failure. The value is narrowed after the range check, so Lo and Hi must
// themselves fit int32_t. With -360..360, the word 400 is refused by the range and 9x as no
// number.
std::optional<int32_t> Number(std::string_view Word, int64_t Lo, int64_t Hi, std::string& Why)
{
    const auto Value = ParseInteger(Word);
    if (!Value) {
        Why = ShowWord(Word) + " is not a number";
    } else if (*Value < Lo || *Value > Hi) {
        Why = ShowWord(Word, false) + " is not in " + std::to_string(Lo) + ".." + std::to_string(Hi);
    } else {
        return int32_t(*Value);
    }
    return std::nullopt;
}

// The quoted string that starts at Start in Line, its escapes undone; Rest
// becomes what follows the closing quote.
std::string ReadQuoted(std::string_view Line, size_t Start, std::string& Out, std::string_view& Rest)
{
    if (Start >= Line.size() || Line[Start] != '"') return "the text must be written in double quotes";
    for (size_t I = Start + 1; I < Line.size(); ++I) {
        const char C = Line[I];
        if (C == '"') {
            Rest = Line.substr(I + 1);
            return {};
        }
        if (C != '\\') {
            Out += C;
            continue;
        }
        // A backslash at the very end of the line has nothing to escape: this break leaves the
        // loop for the missing quote message, while those in the switch leave only the switch.
        if (++I == Line.size()) break;
        switch (Line[I]) {
        case '"': Out += '"'; break;
        case '\\': Out += '\\'; break;
        case 'n': Out += '\n'; break;
        // I - 1 is the backslash, so the message shows both characters of the escape.
        default: return "unknown escape " + ShowWord(Line.substr(I - 1, 2)) + " (known: \\\" \\\\ \\n)";
        }
    }
    return "the text has no closing quote";
}

// Word K onwards: nothing but a comment may follow.
std::string NothingAfter(const std::vector<std::string_view>& Words, size_t K, const TCommandSpec& Spec)
{
    if (K < Words.size() && !IsCommentWord(Words[K])) return "unexpected argument " + ShowWord(Words[K]) + Usage(Spec);
    return {};
}

std::string ReadText(const TCommandSpec& Spec, std::string_view Line, const std::vector<std::string_view>& Words,
                     size_t First, TCommand& Command)
{
    if (First >= Words.size()) return "missing TEXT" + Usage(Spec);
    // The words point into Line, so the pointer difference is the offset of the text: 9 in text 5
    // 7 "a b". The string is read from Line because its blanks may have split it into several
    // words.
    const size_t Start = size_t(Words[First].data() - Line.data());
    std::string_view Rest;
    // ReadQuoted appends to its output, so Command.Text must be empty on entry.
    std::string Why = ReadQuoted(Line, Start, Command.Text, Rest);
    if (!Why.empty()) return Why + Usage(Spec);
    // Words after First may be pieces of the string, so what follows the closing quote is split
    // afresh. A # inside the quotes is thus text, not a comment.
    const auto After = SplitWords(Rest);
    return NothingAfter(After, 0, Spec);
}

}  // namespace

bool IsTextCommand(TOp Op, const std::vector<std::string_view>& Words)
{
    switch (Op) {
    case TOp::Font:
    case TOp::TextSize:
    case TOp::TextAnchor:
    case TOp::TextDirection:
    case TOp::TextSpacing:
    case TOp::Text: return true;
    // Other print items are not text commands, so the item word decides.
    case TOp::Print: return Words.size() > 1 && Words[1] == "text-box";
    default: return false;
    }
}

std::string ReadTextCommand(const TCommandSpec& Spec, std::string_view Line,
                            const std::vector<std::string_view>& Words, TCommand& Command)
{
    std::string Why;
    // Words up to the first comment word.
    size_t Count = 1;
    while (Count < Words.size() && !IsCommentWord(Words[Count])) ++Count;
    // Count includes the command word, so Need(N) passes when N arguments stand before any
    // comment. For font # x, Count is 1 and Need(1) reports the missing NAME.
    const auto Need = [&](size_t N, std::string_view What) -> std::string {
        return Count <= N ? "missing " + std::string(What) + Usage(Spec) : std::string();
    };
    switch (Spec.Op) {
    case TOp::Font: {
        if (!(Why = Need(1, "NAME")).empty()) return Why;
        const text::TFont* Font = text::FindBuiltinFont(Words[1]);
        if (Font == nullptr) return "unknown font " + ShowWord(Words[1]) + " (built in: " + FontNames() + ")";
        // Stores the font's position in BuiltinFonts, which PerformText uses as an index; this
        // needs FindBuiltinFont to return an element of that same list.
        Command.Args[0] = int32_t(Font - text::BuiltinFonts().data());
        return NothingAfter(Words, 2, Spec);
    }
    case TOp::TextSize: {
        if (!(Why = Need(1, "N")).empty()) return Why;
        const auto Size = Number(Words[1], text::MinSize, text::MaxSize, Why);
        if (!Size) return Why;
        Command.Args[0] = *Size;
        return NothingAfter(Words, 2, Spec);
    }
    case TOp::TextAnchor: {
        if (!(Why = Need(2, "the vertical anchor")).empty()) return Why;
        // The spelling center is mapped to the one in the list, so both give position 1.
        const auto H = IndexOf(HorizontalNames, Words[1] == "center" ? "centre" : Words[1]);
        if (!H) return ShowWord(Words[1]) + " is not left, centre or right";
        const auto V = IndexOf(VerticalNames, Words[2]);
        if (!V) return ShowWord(Words[2]) + " is not top, middle, baseline or bottom";
        Command.Args[0] = *H;
        Command.Args[1] = *V;
        return NothingAfter(Words, 3, Spec);
    }
    case TOp::TextDirection: {
        if (!(Why = Need(1, "the direction")).empty()) return Why;
        // One argument is an angle, two are a vector DX DY. Count already stops at a comment, so
        // no check for surplus words is needed in this branch.
        if (Count == 2) {
            const auto Degrees = Number(Words[1], -360, 360, Why);
            if (!Degrees) return Why;
            // Fills both direction slots itself. The range check above lets 45 through; it is this
            // call that refuses it.
            if (!text::DirectionOfDegrees(*Degrees, Command.Args[0], Command.Args[1]))
                return ShowWord(Words[1], false) + " degrees is not 0, 90, 180 or 270 (write other directions as DX DY)";
            return {};
        }
        for (size_t K = 0; K < 2; ++K) {
            const auto V = Number(Words[1 + K], INT32_MIN, INT32_MAX, Why);
            if (!V) return Why;
            Command.Args[K] = *V;
        }
        // One zero is fine, as in 0 5; only both together give no direction.
        if (Command.Args[0] == 0 && Command.Args[1] == 0) return "the direction 0 0 has no length";
        return NothingAfter(Words, 3, Spec);
    }
    case TOp::TextSpacing: {
        if (!(Why = Need(2, "LINE")).empty()) return Why;
        for (size_t K = 0; K < 2; ++K) {
            const auto V = Number(Words[1 + K], -text::MaxSpacing, text::MaxSpacing, Why);
            if (!V) return Why;
            Command.Args[K] = *V;
        }
        return NothingAfter(Words, 3, Spec);
    }
    case TOp::Text: {
        if (!(Why = Need(2, "Y")).empty()) return Why;
        for (size_t K = 0; K < 2; ++K) {
            const auto V = Number(Words[1 + K], INT32_MIN, INT32_MAX, Why);
            if (!V) return Why;
            Command.Args[K] = *V;
        }
        return ReadText(Spec, Line, Words, 3, Command);
    }
    case TOp::Print:
        // Records which print item this is; PerformText does not read it, as its Print case
        // handles text-box alone.
        Command.Args[0] = int32_t(TPrintItem::TextBox);
        return ReadText(Spec, Line, Words, 2, Command);
    default: return "not a text command";
    }
}

namespace {

std::string RectWords(const TRect& R)
{
    return std::to_string(R.Left) + " " + std::to_string(R.Top) + " " + std::to_string(R.Right) + " " +
           std::to_string(R.Bottom);
}

}  // namespace

void PerformText(const TCommand& C, TPendril& S, std::vector<std::string>& Prints, text::TTextStyle& Style)
{
    const auto& A = C.Args;
    switch (C.Op) {
    // Style keeps a pointer into the built-in list, not a copy of the font.
    case TOp::Font: Style.Font = &text::BuiltinFonts()[size_t(A[0])]; break;
    case TOp::TextSize: Style.Size = A[0]; break;
    case TOp::TextAnchor:
        Style.Horizontal = text::THorizontalAnchor(A[0]);
        Style.Vertical = text::TVerticalAnchor(A[1]);
        break;
    case TOp::TextDirection:
        Style.DirX = A[0];
        Style.DirY = A[1];
        break;
    case TOp::TextSpacing:
        Style.LetterSpacing = A[0];
        Style.LineSpacing = A[1];
        break;
    case TOp::Text: text::DrawText(S, A[0], A[1], C.Text, Style); break;
    case TOp::Print: {
        // Measured at the point 0 0, so the printed boxes are relative to the text's own position.
        const text::TTextBox Box = text::MeasureText(S, 0, 0, C.Text, Style);
        // Without ink, the word none replaces the four numbers, so the line has fewer words.
        Prints.push_back("text-box advance " + RectWords(Box.Advance) + " ink " +
                         (Box.HasInk ? RectWords(Box.Ink) : std::string("none")) + " missing " +
                         std::to_string(Box.Missing) + " lines " + std::to_string(Box.Lines));
        break;
    }
    default: break;
    }
}

}  // namespace pendril::render
