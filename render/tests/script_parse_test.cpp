// SPDX-License-Identifier: MIT
// Reading and checking scripts: what is refused (with the line and reason),
// what is accepted, and what a command keeps of its arguments.
#include <gtest/gtest.h>

#include <string>

#include "pendril_render/script.h"

namespace pendril::render {
namespace {

struct TBadScript {
    const char* Name;
    std::string Script;
    size_t Line;
    const char* Message;  // the whole message after "line N: "
};

// Some of the scripts hold control bytes and long digit strings, so a failure is labelled with the
// case's short name instead of the struct's contents.
void PrintTo(const TBadScript& Case, std::ostream* Out) { *Out << Case.Name; }

class BadScript : public ::testing::TestWithParam<TBadScript> {};

TEST_P(BadScript, IsRefusedAtItsLineWithTheReason)
{
    const auto& Case = GetParam();
    const TParsedScript Parsed = ParseScript(Case.Script);
    // This has to be an ASSERT, because the lines below dereference Error, which is undefined when
    // it holds nothing.
    ASSERT_TRUE(Parsed.Error.has_value());
    EXPECT_EQ(Parsed.Error->Line, Case.Line);
    // The full text is compared, including the usage hint and the suggestion, so a change to a
    // command's wording or arguments has to be made here as well.
    EXPECT_EQ(Parsed.Error->Message, Case.Message);
}

// A size command sets the width first, at the old height. After "height 65536", "size 8192 10"
// passes through 8192 x 65536 = 536870912 pixels and is refused although 8192 x 10 would fit.
// Overlong words are cut after 40 characters, and unprintable bytes appear as \x and two digits.
// In the byte order mark case the literal is split before "dot" because "d" is a hex digit and
// would otherwise be read as part of the \xBF escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadScript,
    ::testing::Values(
        TBadScript{"unknown_command", "size 5 5\nfrobnicate 1\n", 2, "unknown command \"frobnicate\""},
        TBadScript{"command_names_are_case_sensitive", "Line 0 0 1 1", 1,
                   "unknown command \"Line\" (did you mean \"line\"?)"},
        TBadScript{"one_letter_left_out", "pen-widh 3", 1, "unknown command \"pen-widh\" (did you mean \"pen-width\"?)"},
        TBadScript{"two_letters_changed", "hetsh 3", 1, "unknown command \"hetsh\" (did you mean \"hatch\"?)"},
        TBadScript{"letters_swapped", "plian-line 0 0 1 1", 1,
                   "unknown command \"plian-line\" (did you mean \"plain-line\"?)"},
        TBadScript{"three_letters_off_is_no_guess", "ploygno 0 0", 1, "unknown command \"ploygno\""},
        TBadScript{"all_capitals", "PRINT size", 1, "unknown command \"PRINT\" (did you mean \"print\"?)"},
        TBadScript{"byte_order_mark_only_at_the_start", "dot 1 1\n\xEF\xBB\xBF" "dot 1 1", 2,
                   "unknown command \"\\xEF\\xBB\\xBFdot\""},
        TBadScript{"missing_argument", "\n# comment\n\nline 1 2 3\n", 4, "line: missing Y2 (line X1 Y1 X2 Y2)"},
        TBadScript{"comment_swallows_arguments", "line 1 2 # 3 4", 1, "line: missing X2 (line X1 Y1 X2 Y2)"},
        TBadScript{"extra_argument", "dot 1 2 3", 1, "dot: unexpected argument \"3\" (dot X Y)"},
        TBadScript{"byte_too_large", "pen-width 300", 1, "pen-width: 300 is not in 0..255"},
        TBadScript{"byte_negative", "pattern -1", 1, "pattern: -1 is not in 0..255"},
        TBadScript{"byte_hex_too_large", "hatch 0x100", 1, "hatch: 0x100 is not in 0..255"},
        TBadScript{"int32_above", "dot 2147483648 0", 1, "dot: 2147483648 is not in -2147483648..2147483647"},
        TBadScript{"int32_below", "dot 0 -2147483649", 1, "dot: -2147483649 is not in -2147483648..2147483647"},
        TBadScript{"hex_is_not_wrapped", "dot 0xFFFFFFFF 0", 1, "dot: 0xFFFFFFFF is not in -2147483648..2147483647"},
        TBadScript{"huge_decimal", "dot 0 123456789012345678901234567890123456789012345", 1,
                   "dot: 1234567890123456789012345678901234567890... is not in -2147483648..2147483647"},
        TBadScript{"fraction", "dot 1.5 0", 1, "dot: \"1.5\" is not a number"},
        TBadScript{"bare_hex_prefix", "dot 0x 0", 1, "dot: \"0x\" is not a number"},
        TBadScript{"signed_hex", "dot -0x5 0", 1, "dot: \"-0x5\" is not a number"},
        TBadScript{"upper_hex_prefix", "dot 0X5 0", 1, "dot: \"0X5\" is not a number"},
        TBadScript{"bare_sign", "dot + 0", 1, "dot: \"+\" is not a number"},
        TBadScript{"lone_carriage_return_is_part_of_a_word", "dot 1\r2\r\n", 1, "dot: \"1\\x0D2\" is not a number"},
        TBadScript{"carriage_return_ends_only_a_line", "dot 1 2\r\r\n", 1, "dot: \"2\\x0D\" is not a number"},
        TBadScript{"short_colour", "pen-color #FFF", 1, "pen-color: \"#FFF\" is not a colour #RRGGBB"},
        TBadScript{"colour_without_hash", "clear FF0000", 1, "clear: \"FF0000\" is not a colour #RRGGBB"},
        TBadScript{"colour_not_hex", "fill-color #GG0000", 1, "fill-color: \"#GG0000\" is not a colour #RRGGBB"},
        TBadScript{"colour_too_long", "span 0 0 5 #1234567", 1, "span: \"#1234567\" is not a colour #RRGGBB"},
        TBadScript{"colour_word_is_not_a_comment", "canvas-line # 0 0 1 1", 1,
                   "canvas-line: \"#\" is not a colour #RRGGBB"},
        TBadScript{"missing_colour", "clear", 1, "clear: missing #RRGGBB (clear #RRGGBB)"},
        TBadScript{"odd_polygon", "polygon 0 0 5 0 5", 1, "polygon: odd number of coordinates (5)"},
        TBadScript{"polygon_bad_number", "polygon 0 0 5 0 5 x", 1, "polygon: \"x\" is not a number"},
        TBadScript{"on_off", "fill-polygons yes", 1, "fill-polygons: \"yes\" is not on or off"},
        TBadScript{"print_item", "print everything", 1,
                   "print: unknown item \"everything\" (print size|clip|draw-rect|pen|pattern|colors|line-ends|hatch|"
                   "fill-hatch|text-box|changed-rect)"},
        TBadScript{"fill_hatch_size", "fill-hatch 16", 1, "fill-hatch: \"16\" is not off, 8 or 24"},
        TBadScript{"fill_hatch_number_spelling", "fill-hatch 0x8", 1, "fill-hatch: \"0x8\" is not off, 8 or 24"},
        TBadScript{"fill_hatch_missing", "fill-hatch # none", 1, "fill-hatch: missing off|8|24 (fill-hatch off|8|24)"},
        TBadScript{"hatch_background_colour", "fill-hatch-background #12345", 1,
                   "fill-hatch-background: \"#12345\" is not off or a colour #RRGGBB"},
        TBadScript{"hatch_background_on", "fill-hatch-background on", 1,
                   "fill-hatch-background: \"on\" is not off or a colour #RRGGBB"},
        TBadScript{"hatch_background_extra", "fill-hatch-background off 5", 1,
                   "fill-hatch-background: unexpected argument \"5\" (fill-hatch-background off|#RRGGBB)"},
        TBadScript{"width_over_limit", "width 65537", 1, "width: width 65537 is over 65536"},
        TBadScript{"height_over_limit", "size 5 70000", 1, "size: height 70000 is over 65536"},
        TBadScript{"area_over_limit", "size 65536 4097", 1,
                   "size: 65536 x 4097 = 268500992 pixels is over 2^28 (268435456)"},
        TBadScript{"intermediate_size_over_limit", "height 65536\nsize 8192 10", 2,
                   "size: 8192 x 65536 = 536870912 pixels is over 2^28 (268435456) at the intermediate size, the "
                   "new width at the old height; set the height first: height 10, then width 8192"},
        TBadScript{"final_size_over_limit_too", "height 65536\nsize 8192 65536", 2,
                   "size: 8192 x 65536 = 536870912 pixels is over 2^28 (268435456)"},
        TBadScript{"width_against_current_height", "height 40000\nwidth 40000", 2,
                   "width: 40000 x 40000 = 1600000000 pixels is over 2^28 (268435456)"},
        TBadScript{"three_letter_word_far_from_every_command", "foo 1", 1, "unknown command \"foo\""},
        TBadScript{"pattern_name_misspelt", "pattern dash2-gap3", 1,
                   "pattern: \"dash2-gap3\" is not a byte or a pattern name (did you mean \"dash1-gap3\"?)"},
        TBadScript{"pattern_names_are_lower_case", "pattern Solid", 1,
                   "pattern: \"Solid\" is not a byte or a pattern name (did you mean \"solid\"?)"},
        TBadScript{"hatch_name_unknown", "hatch zigzag", 1, "hatch: \"zigzag\" is not a byte or a hatch kind name"},
        TBadScript{"line_ends_missing", "line-ends # none", 1,
                   "line-ends: missing the line ends (line-ends none|[start] [end] [size 0..3] [shape 0..3]|byte)"},
        TBadScript{"line_ends_word_twice", "line-ends end size 1 end", 1,
                   "line-ends: \"end\" given twice (line-ends none|[start] [end] [size 0..3] [shape 0..3]|byte)"},
        TBadScript{"line_ends_size_out_of_range", "line-ends start size 4", 1, "line-ends: size 4 is not in 0..3"},
        TBadScript{"line_ends_shape_without_number", "line-ends shape", 1,
                   "line-ends: missing the number after \"shape\" (line-ends none|[start] [end] [size 0..3] "
                   "[shape 0..3]|byte)"},
        TBadScript{"line_ends_byte_and_words", "line-ends 0xC5 start", 1,
                   "line-ends: unexpected argument \"start\" (line-ends none|[start] [end] [size 0..3] [shape "
                   "0..3]|byte)"},
        TBadScript{"line_ends_unknown_word", "line-ends both", 1,
                   "line-ends: unknown word \"both\" (line-ends none|[start] [end] [size 0..3] [shape 0..3]|byte)"},
        TBadScript{"line_ends_byte_too_large", "line-ends 256", 1, "line-ends: 256 is not in 0..255"},
        TBadScript{"control_bytes_are_escaped", "pen-\x01width 3", 1,
                   "unknown command \"pen-\\x01width\" (did you mean \"pen-width\"?)"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(ScriptParse, ReportsOnlyTheFirstBadLine)
{
    const auto Parsed = ParseScript("dot 1 1\npen-width 999\nfrob\n");
    ASSERT_TRUE(Parsed.Error.has_value());
    EXPECT_EQ(Parsed.Error->Line, 2u);
    EXPECT_EQ(DescribeError(*Parsed.Error, "scene.txt"), "scene.txt:2: pen-width: 999 is not in 0..255");
}

TEST(ScriptParse, AcceptsEveryNumberSpellingWithinRange)
{
    // The first line holds both ends of the int32 range, one in hex and one in decimal, together
    // with a plus sign and leading zeros. The second has a negative zero, which is plain 0, and
    // hex digits in mixed case.
    const auto Parsed = ParseScript(
        "line 0x7FFFFFFF -2147483648 +5 007\n"
        "line -0 0x0 0xabcDEF 2147483647\n"
        "pen-width 0xFF\n"
        "pattern 255\n");
    // The streamed message is evaluated only when the assertion fails, which is when Error holds a
    // value, so the dereference is sound here.
    ASSERT_FALSE(Parsed.Error.has_value()) << Parsed.Error->Message;
    ASSERT_EQ(Parsed.Commands.size(), 4u);
    EXPECT_EQ(Parsed.Commands[0].Args, (std::array<int32_t, 4>{INT32_MAX, INT32_MIN, 5, 7}));
    EXPECT_EQ(Parsed.Commands[1].Args, (std::array<int32_t, 4>{0, 0, 0xABCDEF, INT32_MAX}));
    EXPECT_EQ(Parsed.Commands[2].Args[0], 255);
    EXPECT_EQ(Parsed.Commands[3].Args[0], 255);
}

// Names and words give the same bytes as the numbers they stand for.
TEST(ScriptParse, NamesGiveTheirBytes)
{
    // The line-ends byte is a sum: start adds 0x40, end adds 0x80, the size fills the lowest two
    // bits and the shape the two above them. So "start end size 1 shape 2" is 0x40 + 0x80 + 1 + 2
    // * 4 = 0xC9. The words may come in a different order, as in "shape 1 end" = 4 + 0x80 = 0x84,
    // and one left out adds 0.
    const struct { const char* Line; int32_t Byte; } Cases[] = {
        {"pattern solid", 0}, {"pattern dash2-gap2", 4}, {"pattern dash5-gap1-dash1-gap1", 15}, {"pattern 200", 200},
        {"hatch spokes", 0}, {"hatch diamonds", 14}, {"hatch solid", 15}, {"hatch 0x10", 16},
        {"line-ends none", 0x00}, {"line-ends start end size 1 shape 1", 0xC5}, {"line-ends shape 1 end", 0x84},
        {"line-ends size 3 start", 0x43}, {"line-ends start end size 1 shape 2   # comment", 0xC9},
        {"line-ends end", 0x80}, {"line-ends 0x89", 0x89}, {"line-ends 255", 0xFF},
    };
    for (const auto& C : Cases) {
        const auto Parsed = ParseScript(C.Line);
        ASSERT_FALSE(Parsed.Error.has_value()) << C.Line << ": " << Parsed.Error->Message;
        ASSERT_EQ(Parsed.Commands.size(), 1u) << C.Line;
        // The parser has turned the name into its number by this point, so code that reads Args[0]
        // sees no difference between "hatch solid" and "hatch 15".
        EXPECT_EQ(Parsed.Commands[0].Args[0], C.Byte) << C.Line;
    }
}

TEST(ScriptParse, CommentsBlankLinesAndTabs)
{
    // Where a command expects a colour, a word starting with "#" is that colour; after the
    // arguments are complete, "#" starts a comment, with or without a space behind it. The last
    // line has no newline and must still be read.
    const auto Parsed = ParseScript(
        "# a whole-line comment\n"
        "\n"
        "   \t  \n"
        "pen-color #ff8000   # orange: the colour word itself is not a comment\n"
        "\tline\t1 2\t3 4\t#tab, then a comment\n"
        "span 0 1 9 #ABCDEF #trailing\n"
        "canvas-line #010203 1 2 3 4 # note\n"
        "fill-polygons off # note\n"
        "print pen #note");
    ASSERT_FALSE(Parsed.Error.has_value()) << Parsed.Error->Message;
    // Nine lines give six commands, as the comment line, the empty line and the line of blanks and
    // tabs add none.
    ASSERT_EQ(Parsed.Commands.size(), 6u);
}

TEST(ScriptParse, KeepsColoursAndLineNumbers)
{
    // The two commands take their colour at opposite ends, span as its last argument and
    // canvas-line as its first. This shows that the colour's place does not shift the numbers.
    const auto Parsed = ParseScript("\nspan 1 2 3 #A1b2C3\n\ncanvas-line #010203 4 5 6 7\n");
    ASSERT_FALSE(Parsed.Error.has_value());
    ASSERT_EQ(Parsed.Commands.size(), 2u);
    EXPECT_EQ(Parsed.Commands[0].Line, 2u);
    EXPECT_EQ(Parsed.Commands[0].Rgb, 0xA1B2C3u);
    // The colour goes to Rgb and not into Args, and a slot the command does not use stays 0.
    EXPECT_EQ(Parsed.Commands[0].Args, (std::array<int32_t, 4>{1, 2, 3, 0}));
    EXPECT_EQ(Parsed.Commands[1].Line, 4u);
    EXPECT_EQ(Parsed.Commands[1].Rgb, 0x010203u);
    EXPECT_EQ(Parsed.Commands[1].Args, (std::array<int32_t, 4>{4, 5, 6, 7}));
}

// The script is only parsed here, never run: the parser itself follows the size from command to
// command, which is how it can refuse an oversized surface before anything is drawn.
TEST(ScriptParse, FollowsSizesWithNegativesAsZero)
{
    struct TCase {
        const char* Script;
        int32_t Width, Height;
    };
    // An empty script keeps the starting 10 x 10. The last three cases land exactly on the limit,
    // 65536 x 4096 = 2^28, which is still allowed. In "size 0 65536" followed by "width 4096", the
    // width is checked against the height set earlier, giving 4096 x 65536.
    for (const auto& C : {TCase{"", 10, 10}, TCase{"size -5 3", 0, 3}, TCase{"width 7\nheight -1", 7, 0},
                          TCase{"size 65536 4096", 65536, 4096}, TCase{"height 65536\nsize 4096 65536", 4096, 65536},
                          TCase{"size 0 65536\nwidth 4096", 4096, 65536}}) {
        const auto Parsed = ParseScript(C.Script);
        ASSERT_FALSE(Parsed.Error.has_value()) << C.Script << ": " << Parsed.Error->Message;
        EXPECT_EQ(Parsed.FinalWidth, C.Width) << C.Script;
        EXPECT_EQ(Parsed.FinalHeight, C.Height) << C.Script;
    }
}

// A polygon with too few or too many points is still a valid command: it parses and keeps its
// PointCount, but its points are dropped.
TEST(ScriptParse, PolygonKeepsPointsOnlyForDrawableCounts)
{
    const auto PointsFor = [](size_t Count) {
        std::string Line = "polygon";
        for (size_t I = 0; I < Count; ++I) Line.append(" ").append(std::to_string(I)).append(" ").append(std::to_string(-int(I)));
        const auto Parsed = ParseScript(Line + " # end");
        // An ASSERT cannot be used here, since it returns without a value and this lambda returns
        // the points. The test goes on after a failure, so at(0) is used below: it throws on an
        // empty list, where [0] would be undefined.
        EXPECT_FALSE(Parsed.Error.has_value());
        EXPECT_EQ(Parsed.Commands.at(0).PointCount, Count);
        return Parsed.Commands.at(0).Points;
    };
    // The counts 2 and 41 sit just outside the range that keeps its points, and 3 and 40 at its
    // two ends.
    EXPECT_TRUE(PointsFor(0).empty());
    EXPECT_TRUE(PointsFor(2).empty());
    EXPECT_TRUE(PointsFor(41).empty());
    EXPECT_TRUE(PointsFor(129).empty());
    const auto Three = PointsFor(3);
    EXPECT_EQ(Three, (std::vector<TPoint>{{0, 0}, {1, -1}, {2, -2}}));
    const auto Forty = PointsFor(40);
    ASSERT_EQ(Forty.size(), 40u);
    EXPECT_EQ(Forty.back(), (TPoint{39, -39}));
}

}  // namespace
}  // namespace pendril::render

namespace pendril::render {
namespace {

TEST(ScriptParse, LineLengthLimitCountsTheLineWithoutItsEnding)
{
    // The "#" and MaxLineBytes - 1 further characters make a line of exactly MaxLineBytes, the
    // longest one allowed. Being a comment, it can fail for no reason other than its length.
    const std::string Longest = "#" + std::string(MaxLineBytes - 1, 'x');
    // The same line is tried with each way to end: a newline, a carriage return and newline, the
    // end of the text, and a carriage return at the end of the text. If the ending were counted,
    // the line would be over the limit.
    for (const std::string& Script : {"dot 1 1\n" + Longest + "\ndot 2 2\n", "dot 1 1\n" + Longest + "\r\ndot 2 2\n",
                                      "dot 1 1\n" + Longest, "dot 1 1\n" + Longest + "\r"})
        EXPECT_FALSE(ParseScript(Script).Error.has_value());
    // One more character takes the line over the limit. It is refused even though it is a comment,
    // and the error carries the long line's own number, with the valid command after it left
    // unreported.
    const auto Parsed = ParseScript("dot 1 1\n" + Longest + "y\r\ndot 2 2\n");
    ASSERT_TRUE(Parsed.Error.has_value());
    EXPECT_EQ(Parsed.Error->Line, 2u);
    EXPECT_EQ(Parsed.Error->Message, "the line is longer than 1 MiB");
}

TEST(ScriptParse, CarriageReturnsAndByteOrderMarkAreDropped)
{
    // The byte order mark is dropped at the very start, so "size" is recognised. The second line
    // holds just a carriage return and counts as blank. The last line ends in a carriage return
    // with no newline behind it, and that is dropped too; otherwise it would be part of the "2"
    // and make it no number.
    const auto Parsed = ParseScript("\xEF\xBB\xBF" "size 3 4\r\n\r\n# note\r\nprint size\r\ndot 1 2\r");
    ASSERT_FALSE(Parsed.Error.has_value()) << Parsed.Error->Message;
    ASSERT_EQ(Parsed.Commands.size(), 3u);
    EXPECT_EQ(Parsed.Commands[1].Line, 4u);
    EXPECT_EQ(Parsed.Commands[2].Args, (std::array<int32_t, 4>{1, 2, 0, 0}));
    EXPECT_EQ(Parsed.FinalWidth, 3);
}

}  // namespace
}  // namespace pendril::render
