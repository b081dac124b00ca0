// SPDX-License-Identifier: MIT
#include "usage_text.h"

#include <algorithm>
#include <string_view>

#include "pendril/setting_names.h"
#include "pendril_render/commands.h"

#ifndef PENDRIL_INSTALLED_DOCS
// Builds the --help text by appending to one string in reading order: Head, a line for each
// command, the numbered pattern and hatch names, then Tail. The lists come from tables, so a new
// command, print item or name appears without a change here, while the options are written out by
// hand in Head. The macro is a fallback for builds that do not set the path; it must be a string
// literal, because Tail joins it to the literals around it.
#define PENDRIL_INSTALLED_DOCS "share/doc/pendril"
#endif

namespace pendril::render {

namespace {

// Ends with the heading of the command list, so the command lines have to follow it directly.
constexpr std::string_view Head =
    "usage: pendril-render [OPTIONS] [SCRIPT]\n"
    "Draws a scene script (standard input when SCRIPT is omitted or -) on one\n"
    "surface and writes the result. A failed run changes no output.\n"
    "\n"
    "Options:\n"
    "  -o, --output FILE  write the surface as an 8-bit RGB PNG (or see --format)\n"
    "  --raw FILE         write the pixel words: 32-bit little-endian, top row first\n"
    "  --format NAME      -o's format: png, ppm, pgm, pbm or bmp (default: by the\n"
    "                     name's suffix, else png; docs/formats.md)\n"
    "  --scale N          show each pixel as an N x N block in the PNG (1..16, default 1)\n"
    "  --strict           make warnings (a polygon that is not filled, an empty\n"
    "                     script, a file name asking for another format) errors\n"
    "  --threads N        draw in bands on N threads (0..1024; default 0, one per core;\n"
    "                     small scenes stay on one thread); the pixels are the same\n"
    "  --window X Y W H   draw only the W x H pixels at (X, Y) of the plane, exactly\n"
    "                     as the whole plane holds them; print lines are the plane's\n"
    "  --plane W H        the plane's size (up to 2^31 - 1 a side); size commands\n"
    "                     are then ignored\n"
    "  --version          print the version\n"
    "  -h, --help         print this help\n"
    "  --                 end of options: the next word is the script\n"
    "FILE - is standard output (then print lines go to standard error).\n"
    "A value may be joined: --output=FILE, -oFILE, --scale=4.\n"
    "\n"
    "Commands, one a line (# starts a comment):\n";

constexpr std::string_view Tail =
    "\n"
    "Exit status: 0 success; 1 script, drawing or output error; 2 bad command line.\n"
    "The manual: man pendril-render. The language reference: " PENDRIL_INSTALLED_DOCS "/script.md\n"
    "once installed (docs/script.md in the sources).\n";

}  // namespace

std::string UsageText()
{
    std::string Out(Head);
    size_t Column = 0;
    // A first pass finds the longest syntax, so that the summaries line up in one column.
    for (const auto& C : CommandSpecs()) Column = std::max(Column, CommandSyntax(C).size());
    for (const auto& C : CommandSpecs()) {
        std::string Syntax = CommandSyntax(C);
        // Only ever pads: Column is at least as long as each syntax.
        Syntax.resize(Column, ' ');
        Out += "  " + Syntax + "  " + std::string(C.Summary) + "\n";
        if (C.Op == TOp::Print) {
            // The blanks put WHAT: under the summary of print.
            Out += "  " + std::string(Column, ' ') + "  WHAT:";
            for (const auto& P : PrintItemSpecs()) Out.append(" ").append(P.Name);
            Out += "\n";
        }
    }
    // The number shown is the position in List, counted from 0.
    const auto Names = [&](std::string_view Title, const auto& List) {
        constexpr size_t Width = 78;
        Out += "\n" + std::string(Title) + ", number and name:\n";
        std::string Row = " ";
        for (size_t N = 0; N < List.size(); ++N) {
            const std::string Item = " " + std::to_string(N) + " " + std::string(List[N]);
            // The row is written out before an item would take it past Width. At 74 characters, an
            // item of 7 would make 81, so it opens a new row; a row of exactly 78 stays.
            if (Row.size() + Item.size() > Width) Out += Row + "\n", Row = " ";
            Row += Item;
        }
        // The loop leaves the last row unwritten.
        Out += Row + "\n";
    };
    Names("Pattern names", LinePatternNames);
    Names("Hatch kind names", HatchKindNames);
    Out += Tail;
    return Out;
}

}  // namespace pendril::render
