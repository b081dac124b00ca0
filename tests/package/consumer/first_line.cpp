#include <cstdio>
#include <pendril/pendril_unit.h>

int main()
{
    pendril::TPendril Surface;  // 10 x 10, black pen 1 pixel wide, solid
    Surface.SetWidth(64);
    Surface.SetHeight(32);
    Surface.SetPenWidth(3);
    Surface.SetLinePattern(4);  // dashes and gaps of 2 pattern bits
    Surface.SetLineEnds(0xC5);  // arrow heads at both ends
    Surface.Line(4, 16, 60, 16);
    const pendril::TRect R = Surface.DrawRect();  // what the line may have changed
    std::printf("changed %d %d %d %d\n", R.Left, R.Top, R.Right, R.Bottom);
}
