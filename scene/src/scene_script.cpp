// SPDX-License-Identifier: MIT
// A scene's serialisation, the scene script: read through the renderer's
// parser, written back command by command from the same command table, so
// that a command added to the table is written as it is read.
#include <cstdio>
#include <string>

#include "pendril/scene.h"
#include "pendril_render/commands.h"

namespace pendril {

namespace {

using render::TArg;
using render::TOp;

std::string RgbWord(uint32_t Rgb)
{
    char Word[8];
    std::snprintf(Word, sizeof Word, "#%06X", static_cast<unsigned>(Rgb & 0xFFFFFFu));
    return Word;
}

std::string ItemWord(int32_t Item)
{
    for (const auto& P : render::PrintItemSpecs())
        if (static_cast<int32_t>(P.Item) == Item) return std::string(P.Name);
    return "size";
}

// A text as the script quotes it: " and \ escaped, a line break as \n.
std::string Quoted(std::string_view Text)
{
    std::string Out = "\"";
    for (const char C : Text) {
        if (C == '"' || C == '\\') Out += '\\';
        Out += C == '\n' ? std::string("\\n") : std::string(1, C);
    }
    return Out + '"';
}

std::string Words(std::initializer_list<int32_t> Numbers)
{
    std::string Out;
    for (const int32_t N : Numbers) Out += ' ' + std::to_string(N);
    return Out;
}

// The arguments of the commands that the parser reads apart from the
// table's kinds (text_commands.cpp), or false for the others.
bool AppendTextArgs(const TSceneOp& C, std::string& Out)
{
    static constexpr const char* Horizontal[] = {"left", "centre", "right"};
    static constexpr const char* Vertical[] = {"top", "middle", "baseline", "bottom"};
    const auto& A = C.Args;
    switch (C.Op) {
    case TOp::Font: Out += ' ' + text::BuiltinFonts()[size_t(A[0])].Name(); return true;
    case TOp::TextSize: Out += Words({A[0]}); return true;
    case TOp::TextAnchor: Out += std::string(" ") + Horizontal[A[0]] + ' ' + Vertical[A[1]]; return true;
    case TOp::TextDirection:  // always as a vector: degrees parse to the same one
    case TOp::TextSpacing: Out += Words({A[0], A[1]}); return true;
    case TOp::Text: Out += Words({A[0], A[1]}) + ' ' + Quoted(C.Text); return true;
    case TOp::Print:
        if (A[0] != static_cast<int32_t>(render::TPrintItem::TextBox)) return false;
        Out += " text-box " + Quoted(C.Text);
        return true;
    default: return false;
    }
}

// The shape commands' numbers (shape_commands.cpp reads them in pairs into
// Points), a path's steps on lines of their own up to its end; false for
// the other commands.
bool AppendShapeArgs(const TSceneOp& C, std::string& Out)
{
    const auto Pairs = [&](size_t First, size_t Count) {
        for (size_t I = First; I < First + Count && I < C.Points.size(); ++I)
            Out += Words({C.Points[I].X, C.Points[I].Y});
    };
    switch (C.Op) {
    case TOp::Clip:
        if (C.Args[0] == 0)
            Out += " off";
        else
            Pairs(0, 2);
        return true;
    case TOp::Rect:
    case TOp::RoundRect:
    case TOp::Ellipse:
    case TOp::Arc:
    case TOp::Pie:
    case TOp::Chord:
    case TOp::Curve: Pairs(0, C.Points.size()); return true;
    case TOp::Polyline:
        if (C.Args[0] != 0) Out += " closed";
        Pairs(0, C.Points.size());
        return true;
    case TOp::Path: {
        size_t Next = 0;
        for (const uint8_t Verb : C.Verbs) {
            const TOp Step = TOp(Verb);
            const size_t Count = Step == TOp::MoveTo || Step == TOp::LineTo ? 1
                                 : Step == TOp::QuadTo                      ? 2
                                 : Step == TOp::CubicTo                     ? 3
                                                                            : 0;
            for (const auto& Spec : render::CommandSpecs())
                if (Spec.Op == Step) Out += "\n" + std::string(Spec.Name);
            Pairs(Next, Count);
            Next += Count;
        }
        Out += "\nend";
        return true;
    }
    default: return false;
    }
}

// The words after the command name, in the order the table reads them.
void AppendArgs(const render::TCommandSpec& Spec, const TSceneOp& C, std::string& Out)
{
    if (AppendTextArgs(C, Out)) return;
    if (AppendShapeArgs(C, Out)) return;
    if (Spec.Op == TOp::Polygon) {
        // Points are kept only for drawable counts; other counts draw
        // nothing whatever their coordinates, so zeros stand for them.
        for (size_t I = 0; I < C.PointCount; ++I) {
            const TPoint P = I < C.Points.size() ? C.Points[I] : TPoint{};
            Out += ' ' + std::to_string(P.X) + ' ' + std::to_string(P.Y);
        }
        return;
    }
    if (Spec.Op == TOp::LineEnds) {  // its words read apart; the byte stands for them
        Out += ' ' + std::to_string(C.Args[0]);
        return;
    }
    size_t NextInt = 0;
    for (size_t A = 0; A < Spec.ArgCount; ++A) {
        Out += ' ';
        switch (Spec.Args[A]) {
        case TArg::Int32:
        case TArg::Byte: Out += std::to_string(C.Args[NextInt++]); break;
        case TArg::Rgb: Out += RgbWord(C.Rgb); break;
        case TArg::RgbOrOff: Out += C.Args[NextInt++] != 0 ? RgbWord(C.Rgb) : "off"; break;
        case TArg::HatchMode: {
            const int32_t Mode = C.Args[NextInt++];
            Out += Mode == 8 ? "8" : Mode == 24 ? "24" : "off";
            break;
        }
        case TArg::OnOff: Out += C.Args[NextInt++] != 0 ? "on" : "off"; break;
        case TArg::Item: Out += ItemWord(C.Args[NextInt++]); break;
        case TArg::FillRule: Out += C.Args[NextInt++] != 0 ? "evenodd" : "nonzero"; break;
        case TArg::PatternName:
        case TArg::HatchName: Out += std::to_string(C.Args[NextInt++]); break;
        }
    }
}

}  // namespace

TSceneParse TScene::FromScript(std::string_view Text)
{
    render::TParsedScript Parsed = render::ParseScript(Text);
    TSceneParse Result;
    Result.Error = std::move(Parsed.Error);
    Result.FinalWidth = Parsed.FinalWidth;
    Result.FinalHeight = Parsed.FinalHeight;
    if (!Result.Error) {
        // Keeps the script lines, so that an error while drawing names one.
        Result.Scene.FOps = std::make_shared<const std::vector<TSceneOp>>(std::move(Parsed.Commands));
    }
    return Result;
}

std::string TScene::Script() const
{
    std::string Out;
    for (const TSceneOp& C : Ops()) {
        for (const auto& Spec : render::CommandSpecs()) {
            if (Spec.Op != C.Op) continue;
            Out += Spec.Name;
            AppendArgs(Spec, C, Out);
            Out += '\n';
            break;
        }
    }
    return Out;
}

}  // namespace pendril
