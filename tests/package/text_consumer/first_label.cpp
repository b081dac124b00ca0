// SPDX-License-Identifier: MIT
#include <cstdio>
#include <pendril/text.h>

// Measures a label with the same text, anchor and style it is then drawn with, and prints the
// advance and ink boxes.
int main()
{
    using namespace pendril::text;
    pendril::TPendril Surface;
    Surface.SetWidth(240);
    Surface.SetHeight(60);
    Surface.SetPenWidth(2);
    const TTextStyle Style{.Font = FindBuiltinFont("serif"), .Size = 20,
                           .Horizontal = THorizontalAnchor::Centre, .Vertical = TVerticalAnchor::Middle};
    // (120, 30) is the middle of the 240 x 60 surface.
    const TTextBox Box = MeasureText(Surface, 120, 30, "Label", Style);  // before drawing
    DrawText(Surface, 120, 30, "Label", Style);
    std::printf("advance %d %d %d %d ink %d %d %d %d\n", Box.Advance.Left, Box.Advance.Top, Box.Advance.Right,
                Box.Advance.Bottom, Box.Ink.Left, Box.Ink.Top, Box.Ink.Right, Box.Ink.Bottom);
}
