// SPDX-License-Identifier: MIT
#include "shape_commands.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "script_words.h"

namespace pendril::render {

namespace {

// The numbers each command takes, or -1 for an even count of at least two
// (polyline); curve takes 6 or 8.
int NumberCount(TOp Op)
{
    // For clip the 4 applies when it is not `off`. The default of 0 serves path, close and end,
    // which take no numbers.
    switch (Op) {
    case TOp::Clip:
    case TOp::Rect:
    case TOp::Ellipse:
    case TOp::QuadTo: return 4;
    case TOp::RoundRect:
    case TOp::Arc:
    case TOp::Pie:
    case TOp::Chord:
    case TOp::Curve:
    case TOp::CubicTo: return 6;
    case TOp::MoveTo:
    case TOp::LineTo: return 2;
    case TOp::Polyline: return -1;
    default: return 0;
    }
}

// The numbers of Words from First up to a comment word, in pairs.
std::string ReadPairs(const std::vector<std::string_view>& Words, size_t First, std::vector<TPoint>& Out,
                      size_t& Count)
{
    Count = 0;
    int32_t Pending = 0;
    for (size_t I = First; I < Words.size() && !IsCommentWord(Words[I]); ++I, ++Count) {
        const auto Value = ParseInteger(Words[I]);
        if (!Value) return ShowWord(Words[I]) + " is not a number";
        if (*Value < INT32_MIN || *Value > INT32_MAX)
            return ShowWord(Words[I], false) + " is not in " + std::to_string(INT32_MIN) + ".." + std::to_string(INT32_MAX);
        if (Count % 2 == 0)
            Pending = int32_t(*Value);
        else
            Out.push_back({Pending, int32_t(*Value)});
    }
    // A number without a partner is stored with 0 as its Y, so Out alone cannot tell three numbers
    // from four. Callers have to test Count.
    if (Count % 2 != 0) Out.push_back({Pending, 0});
    return {};
}

std::string Usage(const TCommandSpec& Spec)
{
    return " (" + std::string(Spec.Name) + (Spec.Usage.empty() ? "" : " ") + std::string(Spec.Usage) + ")";
}

// Put together anew for each drawing, so the latest fill switch, outline and rule apply.
shapes::TShapeStyle Style(const TPendril& S, const TShapeSettings& T) { return {S.FillPolygons(), T.Outline, T.Rule}; }

}  // namespace

// Relies on the order of the TOp enumerators: one inserted between Clip and Path becomes a shape
// command. FillRule and Outline lie in that range but take a word, which ReadFixedArgs reads.
bool IsShapeCommand(TOp Op) { return Op >= TOp::Clip && Op <= TOp::Path && Op != TOp::FillRule && Op != TOp::Outline; }

bool IsPathStep(TOp Op) { return Op >= TOp::MoveTo && Op <= TOp::EndPath; }

// Stores the numbers as pairs whatever they mean, and PerformShape takes them apart again:
// `ellipse 50 40 20 10` gives the points {50, 40} and {20, 10}, and the second is passed on as two
// single numbers.
std::string ReadShapeArgs(const TCommandSpec& Spec, const std::vector<std::string_view>& Words, TCommand& Command)
{
    size_t First = 1;
    if (Command.Op == TOp::Clip && Words.size() > 1 && Words[1] == "off") {
        if (Words.size() > 2 && !IsCommentWord(Words[2])) return "unexpected argument " + ShowWord(Words[2]) + Usage(Spec);
        // Args[0] is 0 for `off` and Points stays empty, so PerformShape must look at Args[0]
        // before it touches a point.
        Command.Args[0] = 0;
        return {};
    }
    if (Command.Op == TOp::Clip) Command.Args[0] = 1;
    if (Command.Op == TOp::Polyline && Words.size() > 1 && Words[1] == "closed") {
        Command.Args[0] = 1;
        // The numbers start one word later, behind `closed`.
        First = 2;
    }
    size_t Count = 0;
    std::string Why = ReadPairs(Words, First, Command.Points, Count);
    if (!Why.empty()) return Why;
    const int Wanted = NumberCount(Command.Op);
    // Handled apart because two counts are valid. PerformShape later tells them by the points:
    // four make a cubic curve, three a quadratic one.
    if (Command.Op == TOp::Curve) {
        if (Count != 6 && Count != 8) return std::to_string(Count) + " numbers, not 6 or 8" + Usage(Spec);
    } else if (Wanted < 0) {
        if (Count < 2 || Count % 2 != 0) return std::to_string(Count) + " numbers, not an even count of 2 or more" + Usage(Spec);
    } else if (Count != size_t(Wanted)) {
        return std::to_string(Count) + " numbers, not " + std::to_string(Wanted) + Usage(Spec);
    }
    Command.PointCount = Command.Points.size();
    return {};
}

// Replaces everything left from an earlier path, including the command that Take moved out, so one
// reader can serve many blocks in turn.
void TPathReader::Begin(TCommand Path)
{
    FPath = std::move(Path);
    FOpen = true;
    FContour = false;
    Current = ContourStart = {0, 0};
    FlatPoints = 0;
}

// Checks one line of a block and appends it to the path. A refused step appends nothing.
// ParseScript also sends steps here when no block is open, which the first test turns into a
// message.
std::string TPathReader::Step(const TCommandSpec& Spec, const std::vector<std::string_view>& Words)
{
    if (!FOpen) return "outside a path (path ... end)";
    if (!IsPathStep(Spec.Op)) return "inside a path, which takes move-to, line-to, quad-to, cubic-to, close and end";
    TCommand Step;
    Step.Op = Spec.Op;
    size_t Count = 0;
    std::string Why = ReadPairs(Words, 1, Step.Points, Count);
    if (!Why.empty()) return Why;
    if (Count != size_t(NumberCount(Spec.Op))) return std::to_string(Count) + " numbers, not " +
                                                          std::to_string(NumberCount(Spec.Op)) + Usage(Spec);
    // Marks the block as finished and stores no verb; the caller then fetches the command with
    // Take.
    if (Spec.Op == TOp::EndPath) {
        FOpen = false;
        return {};
    }
    // Follow the current point as TPath does, to count the flattened points.
    int64_t Added = 0;
    // Without an open contour a step starts from the start of the last one. After `move-to 5 5`,
    // `line-to 9 9` and `close`, a `line-to 20 5` runs from 5 5 and adds two points, its start and
    // its end.
    const TPoint From = FContour ? Current : ContourStart;
    switch (Spec.Op) {
    case TOp::MoveTo:
        ContourStart = Current = Step.Points[0];
        FContour = true;
        Added = 1;
        break;
    case TOp::LineTo: Added = FContour ? 1 : 2; break;
    case TOp::QuadTo: Added = shapes::QuadPieces(From, Step.Points[0], Step.Points[1]) + (FContour ? 0 : 1); break;
    case TOp::CubicTo:
        Added = shapes::CubicPieces(From, Step.Points[0], Step.Points[1], Step.Points[2]) + (FContour ? 0 : 1);
        break;
    default: FContour = false; break;
    }
    if (Spec.Op != TOp::MoveTo && Spec.Op != TOp::ClosePath) {
        // Moved on only now, because the counts above need the old point and the old FContour.
        Current = Step.Points.back();
        if (!FContour) ContourStart = From;
        FContour = true;
    }
    FlatPoints += Added;
    // The total covers the whole path, so many short curves can reach the limit as well as a few
    // long ones.
    if (FlatPoints > MaxPathPoints)
        return "the path has more than " + std::to_string(MaxPathPoints) + " points with its curves flattened";
    // Verbs and points go into separate lists with no link between them; the number of points each
    // verb takes is enough to match them again.
    FPath.Verbs.push_back(uint8_t(Spec.Op));
    FPath.Points.insert(FPath.Points.end(), Step.Points.begin(), Step.Points.end());
    return {};
}

// To be called once, after Step has accepted the end line, since it moves the path out.
TCommand TPathReader::Take() { return std::move(FPath); }

// Indexes the points without testing their number and so depends on the counts that ReadShapeArgs
// enforced.
void PerformShape(const TCommand& C, TPendril& S, TShapeSettings& T)
{
    const auto& P = C.Points;
    // A lambda, so that the points are read only where a case calls it; `clip off` has none.
    const auto Rect = [&] { return TRect{P[0].X, P[0].Y, P[1].X, P[1].Y}; };
    const auto Degrees = [&](int K) { return shapes::DirectionFromDegrees(K == 0 ? P[2].X : P[2].Y); };
    switch (C.Op) {
    case TOp::Clip:
        if (C.Args[0] != 0)
            S.SetClipRect(Rect());
        else
            S.ResetClipRect();
        break;
    case TOp::FillRule: T.Rule = C.Args[0] != 0 ? shapes::TFillRule::EvenOdd : shapes::TFillRule::NonZero; break;
    case TOp::Outline: T.Outline = C.Args[0] != 0; break;
    case TOp::Rect: shapes::Rectangle(S, Rect(), Style(S, T)); break;
    case TOp::RoundRect: shapes::RoundRect(S, Rect(), P[2].X, P[2].Y, Style(S, T), &T.Scratch); break;
    case TOp::Ellipse: shapes::Ellipse(S, P[0], P[1].X, P[1].Y, Style(S, T), &T.Scratch); break;
    case TOp::Arc: shapes::Arc(S, P[0], P[1].X, P[1].Y, Degrees(0), Degrees(1), &T.Scratch); break;
    case TOp::Pie: shapes::Pie(S, P[0], P[1].X, P[1].Y, Degrees(0), Degrees(1), Style(S, T), &T.Scratch); break;
    case TOp::Chord: shapes::Chord(S, P[0], P[1].X, P[1].Y, Degrees(0), Degrees(1), Style(S, T), &T.Scratch); break;
    case TOp::Curve:
        if (P.size() == 4)
            shapes::CubicCurve(S, P[0], P[1], P[2], P[3], &T.Scratch);
        else
            shapes::QuadCurve(S, P[0], P[1], P[2], &T.Scratch);
        break;
    case TOp::Polyline: shapes::Polyline(S, P, C.Args[0] != 0); break;
    case TOp::Path: {
        shapes::TPath Path;
        // Index of the first unused point. The verbs move-to, quad-to and line-to take P[0], then
        // P[1] and P[2], then P[3].
        size_t Next = 0;
        for (const uint8_t Verb : C.Verbs) {
            switch (TOp(Verb)) {
            case TOp::MoveTo: Path.MoveTo(P[Next++]); break;
            case TOp::LineTo: Path.LineTo(P[Next++]); break;
            case TOp::QuadTo:
                Path.QuadTo(P[Next], P[Next + 1]);
                Next += 2;
                break;
            case TOp::CubicTo:
                Path.CubicTo(P[Next], P[Next + 1], P[Next + 2]);
                Next += 3;
                break;
            // Close takes no point, so Next stays.
            default: Path.Close(); break;
            }
        }
        shapes::DrawPath(S, Path, Style(S, T), &T.Scratch);
        break;
    }
    default: break;
    }
}

}  // namespace pendril::render
