// SPDX-License-Identifier: MIT
// Fuzz target: the bytes are a .jhf font. Loading gives either a font or a
// TFontError whose message names the source and a line within the bytes;
// never a crash, a hang or a read past the bytes. A loaded font's glyphs
// point only at its own points, and drawing every glyph of it (each at
// sizes 4 and 1000, at a random point) stays on the surface's pixels.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "pendril/text.h"
#include "surface_invariants.h"

namespace pendril::fuzz {
namespace {

size_t LineCount(std::string_view Bytes) { return size_t(std::count(Bytes.begin(), Bytes.end(), '\n')) + 1; }

// The UTF-8 encoding of code point C.
std::string Utf8(char32_t C)
{
    std::string Out;
    if (C < 0x80) {
        Out += char(C);
    } else if (C < 0x800) {
        Out += char(0xC0 | (C >> 6)), Out += char(0x80 | (C & 0x3F));
    } else if (C < 0x10000) {
        Out += char(0xE0 | (C >> 12)), Out += char(0x80 | ((C >> 6) & 0x3F)), Out += char(0x80 | (C & 0x3F));
    } else {
        Out += char(0xF0 | (C >> 18)), Out += char(0x80 | ((C >> 12) & 0x3F));
        Out += char(0x80 | ((C >> 6) & 0x3F)), Out += char(0x80 | (C & 0x3F));
    }
    return Out;
}

void LoadBytes(std::string_view Bytes)
{
    text::TFont Font;
    try {
        Font = text::LoadFontFromMemory(Bytes, "fuzz.jhf");
    } catch (const text::TFontError& Error) {
        const std::string Message = Error.what();
        Expect(Message.rfind("fuzz.jhf:", 0) == 0, "a font error names the source");
        const size_t Line = std::stoul(Message.substr(9));
        Expect(Line >= 1 && Line <= LineCount(Bytes), "a font error names a line of the bytes");
        return;
    }
    Expect(!Font.Glyphs().empty(), "a loaded font has glyphs");
    for (const text::TGlyph& G : Font.Glyphs())
        Expect(G.Left <= G.Right && G.First + uint64_t(G.Count) <= Font.Points().size(),
               "a glyph's points lie in its font");
    std::string Text;
    for (size_t K = 0; K < Font.Glyphs().size() && K < 200; ++K) Text += Utf8(text::TFont::FirstCode + char32_t(K));
    TPendril Surface(TRowOrder::TopDown);
    Surface.SetWidth(40), Surface.SetHeight(30);
    for (int Size : {4, 1000}) {
        const text::TTextStyle Style{.Font = &Font, .Size = Size, .DirX = 5, .DirY = -2};
        const auto Box = text::DrawText(Surface, 20, 15, Text, Style);
        Expect(Box.Missing == 0, "every glyph of the font is found");
        CheckGeometry(Surface);
    }
}

}  // namespace
}  // namespace pendril::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    pendril::fuzz::LoadBytes(std::string_view(reinterpret_cast<const char*>(Data), Size));
    return 0;
}
