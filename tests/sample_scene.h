// SPDX-License-Identifier: MIT
// One drawing that touches every way the unit writes pixels: patterned and
// wide lines, arrow heads, filled and outlined polygons, spans, dots and the
// canvas, some of it reaching past every edge. Tests draw it onto surfaces
// whose memory lies in different places and compare the pixels.
#pragma once

#include <array>
#include <cstdint>

#include "pendril/pendril_unit.h"

namespace pendril::testing {

inline void DrawSampleScene(TPendril& S)
{
    const int32_t W = S.Width();
    const int32_t H = S.Height();
    S.Canvas().Brush.Color = RgbColor(250, 245, 230);
    S.Canvas().FillRect({2, 1, W - 3, H - 2});
    S.Canvas().Pen.Color = RgbColor(0, 0, 255);
    S.Canvas().MoveTo(-5, H / 2);
    S.Canvas().LineTo(W + 5, H / 3);

    S.SetPenColor(RgbColor(200, 0, 0));
    S.SetPenWidth(3);
    S.SetLinePattern(lpDash3Gap1Dash1Gap1Dash1Gap1);
    S.Line(-10, 2, W + 10, H - 3);
    S.SetPenWidth(7);
    S.SetLinePattern(lpSolid);
    S.Line(W / 2, -20, W / 3, H + 20);

    S.SetPenWidth(2);
    S.SetFillColor(RgbPixel(0, 160, 0));
    S.SetLineEnds(TLineEnds{.StartHead = true, .EndHead = true, .Size = 1, .Shape = 1}.Bits());
    S.Line(3, H - 4, W - 4, 4);
    S.SetLineEnds(0);

    const std::array<TPoint, 5> Star{{{W / 2, -3}, {W + 4, H / 2}, {W / 4, H + 2}, {W / 2, H / 2}, {-6, H / 3}}};
    S.SetPenWidth(1);
    S.SetPenColor(clBlack);
    S.FillPolygon(Star);

    S.HorzSpan(-4, 0, W + 4, RgbPixel(10, 20, 30));
    S.HorzSpan(W - 2, H - 1, 1, RgbPixel(40, 50, 60));
    S.SetPenWidth(5);
    S.Dot(0, 0);
    S.Dot(W - 1, H - 1);
}

}  // namespace pendril::testing
