// SPDX-License-Identifier: MIT
#include <cstdio>
#include <pendril/pendril_unit.h>

int main()
{
    pendril::TPendril Surface;  // 10 x 10, black pen 1 pixel wide, solid
    Surface.SetWidth(64);
    Surface.SetHeight(32);
    Surface.SetPenWidth(3);
    Surface.SetLinePattern(pendril::lpDash2Gap2);
    Surface.SetLineEnds(pendril::TLineEnds{.StartHead = true, .EndHead = true, .Size = 1, .Shape = 1}.Bits());
    Surface.Line(4, 16, 60, 16);
    const pendril::TRect R = Surface.DrawRect();  // what the line may have changed
    std::printf("changed %d %d %d %d\n", R.Left, R.Top, R.Right, R.Bottom);
}
