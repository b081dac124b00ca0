// SPDX-License-Identifier: MIT
#include <cstdio>
#include <pendril/pendril_unit.h>
#include <pendril/version.h>

int main()
{
    pendril::TPendril Surface;
    Surface.SetPenColor(0x00346688);  // 0x00BBGGRR; the lowest bit is the colour tag's
    Surface.Dot(2, 3);
    std::printf("%s %08x\n", pendril::Version(), Surface.ScanLine(3)[2]);
}
