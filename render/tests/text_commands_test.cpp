// SPDX-License-Identifier: MIT
// The text commands: what is refused and why, and that a script draws and
// measures exactly what the library's calls with the same settings do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pendril/text.h"
#include "pendril_render/script.h"

namespace pendril::render {
namespace {

// Holds the text commands to the library: bad scripts are only parsed and must give the exact line
// and message, while good ones are parsed and run, and their pixels or print lines checked. The
// expected pixels come from a second surface drawn with text::DrawText, the expected boxes from
// text::MeasureText or from fixed numbers. Expectations that need the built-in fonts are left out
// when text::FontsBuiltIn() is false.
struct TBadTextScript {
    const char* Script;
    const char* Message;
};

TEST(TextCommands, BadArgumentsAreRefusedWithTheReason)
{
    // C++ and the script both escape with a backslash, so \\t here reaches the parser as a
    // backslash and a t, and the message shows that backslash as \x5C. In the case ending in
    // ab\\\" the last quote is an escaped one, so the text is still open at the end of the line.
    const TBadTextScript Cases[] = {
        {"font", "font: missing NAME (font NAME)"},
        {"font Sans", "font: unknown font \"Sans\" (built in: sans, sans-duplex, serif, script, greek, cyrillic, "
                      "markers)"},
        {"font sans serif", "font: unexpected argument \"serif\" (font NAME)"},
        {"text-size 3", "text-size: 3 is not in 4..1000"},
        {"text-size 1001", "text-size: 1001 is not in 4..1000"},
        {"text-anchor left", "text-anchor: missing the vertical anchor (text-anchor H V)"},
        {"text-anchor middle left", "text-anchor: \"middle\" is not left, centre or right"},
        {"text-anchor left centre", "text-anchor: \"centre\" is not top, middle, baseline or bottom"},
        {"text-direction 45", "text-direction: 45 degrees is not 0, 90, 180 or 270 (write other directions as DX DY)"},
        {"text-direction 0 0", "text-direction: the direction 0 0 has no length"},
        {"text-direction 1 2 3", "text-direction: unexpected argument \"3\" (text-direction DEGREES|DX DY)"},
        {"text-spacing 1", "text-spacing: missing LINE (text-spacing LETTER LINE)"},
        {"text-spacing 10001 0", "text-spacing: 10001 is not in -10000..10000"},
        {"text 1 2", "text: missing TEXT (text X Y TEXT)"},
        {"text 1 2 abc", "text: the text must be written in double quotes (text X Y TEXT)"},
        {"text 1 2 \"abc", "text: the text has no closing quote (text X Y TEXT)"},
        {"text 1 2 \"a\\tb\"", "text: unknown escape \"\\x5Ct\" (known: \\\" \\\\ \\n) (text X Y TEXT)"},
        {"text 1 2 \"ab\\\"", "text: the text has no closing quote (text X Y TEXT)"},
        {"text 1 2 \"a\" b", "text: unexpected argument \"b\" (text X Y TEXT)"},
        {"print text-box abc", "print: the text must be written in double quotes (print WHAT)"},
    };
    for (const TBadTextScript& Case : Cases) {
        SCOPED_TRACE(Case.Script);
        // Skips the three font cases, whose outcome depends on the fonts built in; the second
        // message even lists them. The other cases start with text or print and still run.
        if (!text::FontsBuiltIn() && std::string(Case.Script).starts_with("font")) continue;
        const TParsedScript Parsed = ParseScript(Case.Script);
        ASSERT_TRUE(Parsed.Error.has_value());
        EXPECT_EQ(Parsed.Error->Line, 1u);
        EXPECT_EQ(Parsed.Error->Message, Case.Message);
    }
}

TEST(TextCommands, DrawAndMeasureAsTheLibraryDoes)
{
    // The order matters: print text-box comes before text-direction 270, so it measures along 3
    // -1, and print draw-rect comes last, after both texts are drawn.
    const std::string Script = "size 200 120\n"
                               "pen-width 2\npattern 4\nline-ends 0xC5\n"
                               "text-size 17\ntext-anchor centre middle\ntext-direction 3 -1\ntext-spacing 2 5\n"
                               "text 100 60 \"a \\\"quoted\\\"\\nback\\\\slash\" # a comment\n"
                               "print text-box \"a \\\"quoted\\\"\\nback\\\\slash\"\n"
                               "text-direction 270\ntext 10 10 \"\xC3\xA9\"\nprint draw-rect\n";
    const TParsedScript Parsed = ParseScript(Script);
    // The message is read only when the assertion fails, and then Error holds a value.
    ASSERT_FALSE(Parsed.Error.has_value()) << Parsed.Error->Message;
    TPendril FromScript;
    std::vector<std::string> Prints;
    ASSERT_FALSE(RunScript(Parsed.Commands, FromScript, Prints).has_value());

    TPendril Direct;
    Direct.SetWidth(200), Direct.SetHeight(120);
    Direct.SetPenWidth(2), Direct.SetLinePattern(4), Direct.SetLineEnds(0xC5);
    text::TTextStyle Style{.Size = 17,
                           .Horizontal = text::THorizontalAnchor::Centre,
                           .Vertical = text::TVerticalAnchor::Middle,
                           .LetterSpacing = 2,
                           .LineSpacing = 5,
                           .DirX = 3,
                           .DirY = -1};
    // The script's quoted text with its escapes resolved: two lines, with real quotes and one
    // backslash.
    const std::string Label = "a \"quoted\"\nback\\slash";
    text::DrawText(Direct, 100, 60, Label, Style);
    // The print command takes no position, so the box is measured from 0 0. This must come before
    // Style is turned below.
    const text::TTextBox Box = text::MeasureText(Direct, 0, 0, Label, Style);
    // The script's 270 degrees written as a direction; size, anchors and spacing stay as they
    // were.
    Style.DirX = 0, Style.DirY = 1;
    // The two bytes are one character in UTF-8, so one is counted as missing, not two.
    const text::TTextBox Accent = text::DrawText(Direct, 10, 10, "\xC3\xA9", Style);
    EXPECT_EQ(Accent.Missing, 1u);  // no font has it

    // Compares all 200 pixels of each row and stops at the first row that differs, printing its
    // number.
    for (int32_t Y = 0; Y < 120; ++Y)
        ASSERT_TRUE(std::equal(Direct.ScanLine(Y), Direct.ScanLine(Y) + 200, FromScript.ScanLine(Y))) << Y;
    const auto Rect = [](const TRect& R) {
        return std::to_string(R.Left) + " " + std::to_string(R.Top) + " " + std::to_string(R.Right) + " " +
               std::to_string(R.Bottom);
    };
    ASSERT_EQ(Prints.size(), 2u);
    EXPECT_EQ(Prints[0], "text-box advance " + Rect(Box.Advance) + " ink " + Rect(Box.Ink) + " missing " +
                             std::to_string(Box.Missing) + " lines 2");
    EXPECT_EQ(Prints[1], "draw-rect " + Rect(Direct.DrawRect()));
    // Drawing the texts must leave the line ends as the script set them.
    EXPECT_EQ(FromScript.LineEnds(), 0xC5);
}

TEST(TextCommands, TextWithoutInkPrintsNone)
{
    const TParsedScript Parsed = ParseScript("print text-box \"\"\nprint text-box \"  \"\n");
    ASSERT_FALSE(Parsed.Error.has_value());
    TPendril Surface;
    std::vector<std::string> Prints;
    ASSERT_FALSE(RunScript(Parsed.Commands, Surface, Prints).has_value());
    ASSERT_EQ(Prints.size(), 2u);
    // An empty text still has one line: its advance box is 0 wide but 28 high, from -21 to 7.
    EXPECT_EQ(Prints[0], "text-box advance 0 -21 0 7 ink none missing 0 lines 1");
    if (text::FontsBuiltIn()) {
        // Two spaces advance 32 columns yet leave no ink. That width comes from the font, hence
        // the condition.
        EXPECT_EQ(Prints[1], "text-box advance 0 -21 32 7 ink none missing 0 lines 1");
    }
}

}  // namespace
}  // namespace pendril::render
