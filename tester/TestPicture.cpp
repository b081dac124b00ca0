// SPDX-License-Identifier: MIT
#include "TestPicture.h"

namespace tester {

void DrawTestPicture(pendril::TPendril& Surface, uint8_t PenWidth, uint8_t Pattern)
{
    const int32_t W = Surface.Width();
    const int32_t H = Surface.Height();
    pendril::TCanvas& Canvas = Surface.Canvas();

    Canvas.Brush.Color = pendril::clWhite;
    Canvas.Brush.Style = pendril::TBrushStyle::bsSolid;
    Canvas.FillRect({0, 0, W, H});

    // LineTo leaves out its end pixel, so each grid line spans the whole
    // column (rows 0 to H - 1) or the whole row.
    Canvas.Pen.Color = GridColor;
    for (int32_t X = 0; X < W; X += 20) {
        Canvas.MoveTo(X, 0);
        Canvas.LineTo(X, H);
    }
    for (int32_t Y = 0; Y < H; Y += 20) {
        Canvas.MoveTo(0, Y);
        Canvas.LineTo(W, Y);
    }

    // The canvas writes straight into the pixel rows, so the grid is in
    // memory before the unit draws over it.
    Surface.SetPenColor(pendril::clBlack);
    Surface.SetPenWidth(PenWidth);
    Surface.SetLinePattern(Pattern);
    Surface.Line(TestLineX1, TestLineY, TestLineX2, TestLineY);
}

}  // namespace tester
