// SPDX-License-Identifier: MIT
#include <pendril/image.h>
#include <pendril/pendril_unit.h>

int main()
{
    pendril::TPendril Surface;
    Surface.SetWidth(160);
    Surface.SetHeight(80);
    Surface.Canvas().FillRect({0, 0, 160, 80});  // the canvas brush is white

    const pendril::TPoint Roof[] = {{20, 40}, {60, 8}, {100, 40}};
    Surface.SetFillColor(pendril::RgbPixel(0xD0, 0x40, 0x20));  // brick red
    Surface.FillPolygon(Roof);  // filled, then outlined by the pen, still black

    Surface.SetPenColor(pendril::RgbColor(0x00, 0x50, 0xA0));  // a dark blue
    Surface.SetPenWidth(3);
    Surface.Line(28, 44, 28, 72);
    Surface.Line(92, 44, 92, 72);
    Surface.SetLinePattern(pendril::lpDash2Gap2);
    Surface.SetLineEnds(pendril::TLineEnds{.StartHead = true, .EndHead = true, .Size = 1, .Shape = 1}.Bits());
    Surface.SetFillColor(pendril::RgbPixel(0x00, 0x50, 0xA0));  // heads are filled with the fill colour
    Surface.Line(112, 60, 150, 20);

    pendril::image::WritePng(Surface, "first-picture.png", 2);  // each pixel 2 x 2
}
