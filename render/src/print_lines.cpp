// SPDX-License-Identifier: MIT
// The state lines of `print`. Other programs parse them, so every space and
// every digit count is fixed; hexadecimal is upper case.
#include <string>

#include "pendril_render/script.h"

namespace pendril::render {

namespace {

// Fills from the right, four bits at a time, over a string of zeros. Short values keep their
// leading zeros and bits beyond Digits are dropped: 0x1A in 4 digits is "001A", 0x123 in 2 digits
// is "23".
std::string Hex(uint32_t Value, int Digits)
{
    static constexpr char HexDigits[] = "0123456789ABCDEF";
    std::string Out(static_cast<size_t>(Digits), '0');
    for (int I = Digits - 1; I >= 0; --I, Value >>= 4) Out[static_cast<size_t>(I)] = HexDigits[Value & 0xF];
    return Out;
}

// Appends " " and the hex digits in place; a temporary " " + string trips a
// false -Wrestrict in g++ 12 at -O3.
void AppendHexWord(std::string& Out, uint32_t Value, int Digits)
{
    Out += ' ';
    Out += Hex(Value, Digits);
}

std::string Rect(const char* Name, const TRect& R)
{
    return std::string(Name) + " " + std::to_string(R.Left) + " " + std::to_string(R.Top) + " " +
           std::to_string(R.Right) + " " + std::to_string(R.Bottom);
}

}  // namespace

std::string PrintRectLine(TPrintItem Item, const TRect& R)
{
    return Rect(Item == TPrintItem::Clip ? "clip" : Item == TPrintItem::ChangedRect ? "changed-rect" : "draw-rect", R);
}

std::string PrintLine(const TPendril& S, TPrintItem Item)
{
    std::string Out;
    switch (Item) {
    case TPrintItem::Size:  // of the plane, when the surface is a window of one
        return "size " + std::to_string(S.PlaneRect().Right) + " " + std::to_string(S.PlaneRect().Bottom);
    case TPrintItem::Clip: return PrintRectLine(Item, S.PlaneClipRect());
    case TPrintItem::DrawRect: return PrintRectLine(Item, S.DrawRect());
    case TPrintItem::ChangedRect: return PrintRectLine(Item, S.ChangedRect());
    case TPrintItem::Pen:
        Out = "pen width " + std::to_string(S.PenWidth()) + " offset " + std::to_string(S.PenOffset()) +
              " mask";
        for (size_t R = 0; R < S.PenWidth() && R < S.PenMask().size(); ++R)
            AppendHexWord(Out, S.PenMask()[R], 4);
        return Out;
    case TPrintItem::Pattern:
        Out = "pattern 0x" + Hex(S.LinePattern(), 2) + " length " + std::to_string(S.PatternLength()) +
              " steps ";
        for (size_t I = 0; I < S.PatternLength() && I < S.PatternSteps().size(); ++I)
            Out += S.PatternSteps()[I] ? '1' : '0';
        return Out;
    case TPrintItem::Colors:
        return "colors pen 0x" + Hex(S.PenColor(), 8) + " fill 0x" + Hex(S.FillColor(), 8) + " tag " +
               std::to_string(S.ColorTag());
    case TPrintItem::LineEnds: return "line-ends 0x" + Hex(S.LineEnds(), 2);
    case TPrintItem::Hatch:
        Out = "hatch " + std::to_string(S.HatchKind()) + " h8";
        for (uint8_t Row : S.Hatch8()) AppendHexWord(Out, Row, 2);
        Out += " h24";
        for (uint32_t Row : S.Hatch24()) AppendHexWord(Out, Row, 6);
        return Out;
    case TPrintItem::FillHatch: {
        const auto Mode = S.FillHatch();
        Out = Mode == TPendril::THatchFill::Mask8    ? "fill-hatch 8"
              : Mode == TPendril::THatchFill::Mask24 ? "fill-hatch 24"
                                                     : "fill-hatch off";
        const auto Background = S.HatchBackground();
        return Out + " background " + (Background ? "0x" + Hex(*Background, 8) : std::string("off"));
    }
    case TPrintItem::TextBox: return "text-box";  // measured with its text by the runner

    }
    return Out;
}

}  // namespace pendril::render
