// SPDX-License-Identifier: MIT
// pendril-hatch-sheet OUT.png: writes the hatch-masks picture.
#include <iostream>

#include "pendril_render/hatch_sheet.h"
#include "pendril_render/surface_files.h"

// Draws the sheet on a fresh surface and writes it at scale 1. The exit status is 2 for a wrong
// argument count, 1 when the output fails and 0 otherwise.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: pendril-hatch-sheet OUT.png\n";
        return 2;
    }
    pendril::TPendril Surface;
    pendril::render::DrawHatchSheet(Surface);
    if (auto Error = pendril::render::WriteOutputs(Surface, {{pendril::render::TFileKind::Png, argv[1]}}, 1, std::cout)) {
        std::cerr << "pendril-hatch-sheet: " << *Error << '\n';
        return 1;
    }
    return 0;
}
