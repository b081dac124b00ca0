// SPDX-License-Identifier: MIT
// Scenes for the scene tests: the conformance kit's, and seeded random ones
// of every command kind, arguments over their whole ranges or near the
// surface, as a script parses them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "pendril/scene.h"
#include "seeded_random.h"

namespace pendril::testing {

// A coordinate mostly on or near a W x H surface, now and then anywhere.
inline int32_t Near(TSeededRandom& R, int32_t Side)
{
    if (R.Uniform(0, 15) == 0) return static_cast<int32_t>(R.Word());
    return R.Uniform(-20, Side + 20);
}

// One shape command (or a path block, or a fill setting) with random
// numbers, parsed as a script line and appended. No clip command: the band
// tests check that the surface's own clip request is kept (clip commands in
// bands: scene_script_test's round trip and the shapes' own tests).
inline void AppendRandomShape(TScene& S, TSeededRandom& R, int32_t W, int32_t H)
{
    const auto N = [&](int32_t Side) { return std::to_string(Near(R, Side)); };
    const auto P = [&] { return " " + N(W) + " " + N(H); };
    const auto Radius = [&] { return " " + std::to_string(R.Uniform(0, 9) == 0 ? int32_t(R.Word() >> 1) : R.Uniform(-2, 40)); };
    std::string Line;
    switch (R.Uniform(0, 11)) {
    case 0:
    case 1: Line = R.Uniform(0, 1) ? "fill-rule evenodd" : "fill-rule nonzero"; break;
    case 2: Line = R.Uniform(0, 1) ? "outline on" : "outline off"; break;
    case 3: Line = "rect" + P() + P(); break;
    case 4: Line = "round-rect" + P() + P() + Radius() + Radius(); break;
    case 5: Line = "ellipse" + P() + Radius() + Radius(); break;
    case 6:
    case 7: {
        static constexpr const char* Kinds[] = {"arc", "pie", "chord"};
        Line = std::string(Kinds[R.Uniform(0, 2)]) + P() + Radius() + Radius() + " " +
               std::to_string(R.Uniform(-400, 400)) + " " + std::to_string(R.Uniform(-400, 400));
        break;
    }
    case 8: Line = "curve" + P() + P() + P() + (R.Uniform(0, 1) ? P() : ""); break;
    case 9: {
        Line = R.Uniform(0, 1) ? "polyline closed" : "polyline";
        for (int K = R.Uniform(1, 8); K > 0; --K) Line += P();
        break;
    }
    default: {
        Line = "path\n";
        for (int C = R.Uniform(1, 3); C > 0; --C) {
            Line += "move-to" + P() + "\n";
            for (int K = R.Uniform(1, 6); K > 0; --K) {
                const int Step = R.Uniform(0, 3);
                Line += Step == 0 ? "quad-to" + P() + P() : Step == 1 ? "cubic-to" + P() + P() + P() : "line-to" + P();
                Line += "\n";
            }
            if (R.Uniform(0, 1)) Line += "close\n";
        }
        Line += "end";
        break;
    }
    }
    const TSceneParse Parsed = TScene::FromScript(Line);
    if (!Parsed.Error)
        for (const TSceneOp& Op : Parsed.Scene.Ops()) S.Append(Op);
}

// Count drawing and setting operations on a W x H surface opened by a size
// operation; Prints adds print operations of every item among them.
inline TScene RandomScene(uint32_t Seed, int32_t W, int32_t H, int Count, bool Prints = true)
{
    using render::TPrintItem;
    TSeededRandom R(Seed);
    TScene S;
    S.Size(W, H);
    S.Clear(R.Word() & 0xFFFFFF);
    for (int I = 0; I < Count; ++I) {
        const auto X = [&] { return Near(R, W); };
        const auto Y = [&] { return Near(R, H); };
        switch (R.Uniform(0, 27)) {
        case 0: S.Clear(R.Word() & 0xFFFFFF); break;
        case 1: S.CanvasLine(R.Word() & 0xFFFFFF, X(), Y(), X(), Y()); break;
        case 2: S.PenColor(R.Word() & 0xFFFFFF); break;
        case 3: S.ColorTag(R.Uniform(0, 255)); break;
        case 4: S.FillColor(R.Word() & 0xFFFFFF); break;
        case 5: S.FillPolygons(R.Uniform(0, 3) != 0); break;
        case 6: S.PenWidth(R.Uniform(0, 20)); break;
        case 7: S.Pattern(R.Uniform(0, 17)); break;
        case 8: S.LineEnds(R.Uniform(0, 255)); break;
        case 9: S.Hatch(R.Uniform(0, 17)); break;
        case 10: {
            const int M = R.Uniform(0, 2);
            S.FillHatch(M == 0 ? TPendril::THatchFill::Solid : M == 1 ? TPendril::THatchFill::Mask8
                                                                       : TPendril::THatchFill::Mask24);
            break;
        }
        case 11:
            S.FillHatchBackground(R.Uniform(0, 1) ? std::optional<uint32_t>(R.Word() & 0xFFFFFF) : std::nullopt);
            break;
        case 12: S.Dot(X(), Y()); break;
        case 13: S.PlainLine(X(), Y(), X(), Y()); break;
        case 14: S.Span(X(), Y(), X(), R.Word() & 0xFFFFFF); break;
        case 15: {
            std::vector<TPoint> P(size_t(R.Uniform(0, 12)));
            for (auto& Point : P) Point = {R.Uniform(-10, W + 10), R.Uniform(-10, H + 10)};
            S.Polygon(P);
            break;
        }
        case 16:
            if (Prints) S.Print(static_cast<TPrintItem>(R.Uniform(0, int(TPrintItem::FillHatch))));
            break;
        case 17: S.Font(text::BuiltinFonts()[size_t(R.Uniform(0, int(text::BuiltinFonts().size()) - 1))]); break;
        case 18: S.TextSize(R.Uniform(0, 7) == 0 ? R.Uniform(0, 1100) : R.Uniform(4, 40)); break;
        case 19:
            S.TextAnchor(text::THorizontalAnchor(R.Uniform(0, 2)), text::TVerticalAnchor(R.Uniform(0, 3)));
            break;
        case 20:
            S.TextDirection(R.Uniform(0, 1) ? R.Uniform(-1, 1) : int32_t(R.Word()),
                            R.Uniform(0, 1) ? R.Uniform(-1, 1) : int32_t(R.Word()));
            break;
        case 21: S.TextSpacing(R.Uniform(-30, 30), R.Uniform(-30, 30)); break;
        case 22:
        case 23: {
            // Letters, a quote, a backslash, a line break, Greek and an unmapped character.
            static constexpr const char* Pieces[] = {"A", "g", "7", " ", "\"", "\\", "\n", "\xCE\xA9", "\xE2\x98\x83"};
            std::string Utf8;
            for (int K = R.Uniform(0, 10); K > 0; --K) Utf8 += Pieces[R.Uniform(0, 8)];
            if (R.Uniform(0, 3) == 0 && Prints)
                S.PrintTextBox(Utf8);
            else
                S.Text(X(), Y(), Utf8);
            break;
        }
        case 26:
        case 27: AppendRandomShape(S, R, W, H); break;
        default: S.Line(X(), Y(), X(), Y()); break;
        }
    }
    if (Prints) {
        for (int Item = 0; Item <= int(TPrintItem::FillHatch); ++Item) S.Print(static_cast<TPrintItem>(Item));
        S.ResetChangedRect().Dot(W / 2, H / 2);
    }
    return S;
}

// Fn(name, parsed) for each scene of the conformance kit that parses.
template <class TFn>
void ForEachKitScene(TFn Fn)
{
    for (const auto& Entry : std::filesystem::directory_iterator(PENDRIL_KIT_SCENES)) {
        std::ifstream In(Entry.path(), std::ios::binary);
        std::stringstream Text;
        Text << In.rdbuf();
        const TSceneParse Parsed = TScene::FromScript(Text.str());
        if (!Parsed.Error) Fn(Entry.path().filename().string(), Parsed);
    }
}

}  // namespace pendril::testing
