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
    Surface.SetFillColor(0x00D04020);  // a pixel value, 0x00RRGGBB: brick red
    Surface.FillPolygon(Roof);         // filled, then outlined by the pen, still black

    Surface.SetPenColor(0x00A05000);   // a TColor, 0x00BBGGRR: a dark blue
    Surface.SetPenWidth(3);
    Surface.Line(28, 44, 28, 72);
    Surface.Line(92, 44, 92, 72);
    Surface.SetLinePattern(4);         // dashes
    Surface.SetLineEnds(0xC5);         // arrow heads at both ends
    Surface.Line(112, 60, 150, 20);

    pendril::image::WritePng(Surface, "first-picture.png", 2);  // each pixel 2 x 2
}
