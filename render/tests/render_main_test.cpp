// SPDX-License-Identifier: MIT
// The program's contract as a whole: options, outputs, and that a failed run
// writes exactly one line to standard error and leaves every output file as
// it was.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "pendril/image.h"
#include "pendril/image_formats.h"
#include "pendril_render/script.h"
#include "render_test_support.h"
#include "test_support.h"

namespace pendril::render {
namespace {

using pendril::testing::ImagePixels;
using testing::ReadFile;
using testing::ReadPicture;
using testing::Render;
using testing::TScratchDir;
using testing::WriteFile;

// The prefix test is what turns down empty output. With Err empty, Err.size() - 1 wraps to npos,
// which is also what find returns, so the newline test alone would pass. Text without a newline
// fails because find gives npos, and text with two newlines fails because the first is not the
// last byte.
bool IsOneErrorLine(const std::string& Err, const std::string& Start)
{
    return Err.starts_with("pendril-render: " + Start) && Err.find('\n') == Err.size() - 1;
}

struct TFailingScript {
    const char* Name;
    std::string Script;
    const char* ErrorStart;  // after the folder's path and "/"
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// TFailingScript. Without it a failing case would be shown as a dump of the struct's bytes.
void PrintTo(const TFailingScript& Case, std::ostream* Out) { *Out << Case.Name; }

class FailingScript : public ::testing::TestWithParam<TFailingScript> {};

// Each case runs twice: with no output files yet, and over existing ones.
TEST_P(FailingScript, LeavesNoOutputBehind)
{
    const auto& Case = GetParam();
    TScratchDir Dir;
    // The two preamble lines are valid, so a failure comes from the case's own text or, in
    // png_of_no_pixels, from writing the picture.
    WriteFile(Dir / "scene", "size 4 4\nclear #FF0000\n" + Case.Script);
    // Both outputs are asked for because a failure in one has to spare the other. In
    // png_of_no_pixels a raw file of no pixels would be acceptable by itself (see
    // RawOfNoPixelsIsEmpty), but the refused PNG must keep out.bin from appearing as well.
    const std::vector<std::string> Args{"-o", Dir / "out.png", "--raw", Dir / "out.bin", Dir / "scene"};

    const auto First = Render(Args);
    EXPECT_NE(First.Status, 0);
    EXPECT_TRUE(IsOneErrorLine(First.Err, Dir / Case.ErrorStart)) << First.Err;
    // The whole folder listing is compared, so a leftover temporary file fails the test just as a
    // finished output would.
    EXPECT_EQ(Dir.Entries(), (std::vector<std::string>{"scene"}));

    WriteFile(Dir / "out.png", "old picture");
    WriteFile(Dir / "out.bin", "old pixels");
    const auto Second = Render(Args);
    EXPECT_NE(Second.Status, 0);
    // Output files that already exist must not change which error is found or how it is worded.
    EXPECT_EQ(Second.Err, First.Err);
    EXPECT_EQ(ReadFile(Dir / "out.png"), "old picture");
    EXPECT_EQ(ReadFile(Dir / "out.bin"), "old pixels");
    EXPECT_EQ(Dir.Entries(), (std::vector<std::string>{"out.bin", "out.png", "scene"}));
}

// The limits are missed by as little as possible: 65537 is one over the widest width, and 16385 x
// 16385 = 268468225 is just over 2^28 = 268435456, which is 16384 x 16384. The last case parses
// without error and fails only when the picture is made, so its message names out.png and has no
// line number.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailingScript,
    ::testing::Values(TFailingScript{"unknown_command", "line 0 0 3 3\nbogus\n", "scene:4: unknown command"},
                      TFailingScript{"missing_argument", "dot 1\n", "scene:3: dot: missing Y"},
                      TFailingScript{"extra_argument", "hatch 1 2\n", "scene:3: hatch: unexpected argument"},
                      TFailingScript{"number_out_of_range", "pen-width 256\n", "scene:3: pen-width: 256 is not in"},
                      TFailingScript{"bad_colour", "pen-color #12345\n", "scene:3: pen-color: \"#12345\""},
                      TFailingScript{"odd_polygon", "polygon 0 0 1\n", "scene:3: polygon: odd number"},
                      TFailingScript{"size_over_limit", "size 65537 1\n", "scene:3: size: width 65537"},
                      TFailingScript{"area_over_limit", "size 16385 16385\n", "scene:3: size: 16385 x 16385"},
                      TFailingScript{"png_of_no_pixels", "size 0 4\n", "out.png: a PNG needs pixels"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Asking for both files in one run shows that they come from the same drawing, and that the raw
// byte order does not leak into the PNG's colours.
TEST(RenderMain, WritesRawAndPngOfTheSameSurface)
{
    TScratchDir Dir;
    WriteFile(Dir / "scene", "size 3 2\nclear #102030\nspan 1 1 2 #A1B2C3\nprint size\n");
    const auto Run = Render({"--raw", Dir / "out.bin", "-o", Dir / "out.png", Dir / "scene"});
    ASSERT_EQ(Run.Status, 0) << Run.Err;
    EXPECT_EQ(Run.Out, "size 3 2\n");
    EXPECT_EQ(Run.Err, "");
    // A raw pixel is four bytes, blue first, then green, red and the top byte, so 0x102030 is
    // stored as 30 20 10 00. Rows run from the top with no padding: 3 x 2 x 4 = 24 bytes. The
    // length is passed explicitly because the string would otherwise end at the first zero byte.
    EXPECT_EQ(ReadFile(Dir / "out.bin"), std::string("\x30\x20\x10\x00\x30\x20\x10\x00\x30\x20\x10\x00"
                                                     "\x30\x20\x10\x00\xC3\xB2\xA1\x00\xC3\xB2\xA1\x00",
                                                     24));
    const TBitmap Png = ReadPicture(Dir / "out.png");
    EXPECT_EQ(Png.Width(), 3);
    EXPECT_EQ(Png.Height(), 2);
    EXPECT_EQ(ImagePixels(Png), (std::vector<uint32_t>{0x102030, 0x102030, 0x102030, 0x102030, 0xA1B2C3, 0xA1B2C3}));
    EXPECT_EQ(Dir.Entries(), (std::vector<std::string>{"out.bin", "out.png", "scene"}));
}

TEST(RenderMain, PngLeavesOutTheTopByte)
{
    TScratchDir Dir;
    // The tag's bits reach the pen value; only its low three bytes are written.
    const auto Run = Render({"-o", Dir / "out.png"}, "size 1 1\ncolor-tag 255\npen-color #FFFFFF\ndot 0 0\n");
    ASSERT_EQ(Run.Status, 0) << Run.Err;
    EXPECT_EQ(ImagePixels(ReadPicture(Dir / "out.png")), (std::vector<uint32_t>{0xFFFFFF}));
}

// No script is named here, so the program reads it from standard input. The four zero bytes are
// the one pixel of a surface nothing was drawn on; an old file that was appended to would still
// begin with "old".
TEST(RenderMain, ReplacesAnExistingOutput)
{
    TScratchDir Dir;
    WriteFile(Dir / "out.bin", "old");
    const auto Run = Render({"--raw", Dir / "out.bin"}, "size 1 1\n");
    ASSERT_EQ(Run.Status, 0) << Run.Err;
    EXPECT_EQ(ReadFile(Dir / "out.bin"), std::string(4, '\0'));
}

// Zero rows of five pixels make zero bytes, and drawing on such a surface is not an error. The
// file must still be created: ReadFile gives nullopt for a missing file, which does not compare
// equal to "".
TEST(RenderMain, RawOfNoPixelsIsEmpty)
{
    TScratchDir Dir;
    const auto Run = Render({"--raw", Dir / "out.bin", "-"}, "size 5 0\nline 0 0 4 0\n");
    ASSERT_EQ(Run.Status, 0) << Run.Err;
    EXPECT_EQ(ReadFile(Dir / "out.bin"), "");
}

// The same item is printed before and after it is changed, so a print has to report the state at
// its own place in the script and not the final one. The script sets no size, hence the 10 x 10 of
// a new surface.
TEST(RenderMain, PrintsGoToStandardOutputInScriptOrder)
{
    const auto Run = Render({}, "print line-ends\nline-ends 0x40\nprint line-ends\nprint size\n");
    EXPECT_EQ(Run.Status, 0);
    EXPECT_EQ(Run.Out, "line-ends 0x00\nline-ends 0x40\nsize 10 10\n");
    EXPECT_EQ(Run.Err, "");
}

// A scene large enough to be drawn in bands: the same outputs on any
// number of threads.
TEST(RenderMain, ThreadsChangeNoOutput)
{
    std::string Script = "size 300 200\nclear #FFFFFF\nfill-color #3060C0\n";
    for (int I = 0; I < 400; ++I) {
        // X runs from -10 to 309 and Y from -10 to 209, so some shapes begin beyond each edge of
        // the 300 x 200 surface and have to be clipped. For I = 1 this gives X = 27 and Y = 43,
        // and the line goes from 27,43 to 273,21.
        const int X = I * 37 % 320 - 10, Y = I * 53 % 220 - 10;
        // Pen widths cycle through 1 to 15, and each fourth round sets line ends 0xC5, written in
        // decimal as 197. Wide strokes and line ends reach past their end points, which makes
        // shapes more likely to cross from one band into the next.
        Script += "pen-width " + std::to_string(I % 15 + 1) + "\nline-ends " + std::to_string(I % 4 ? 0 : 0xC5) +
                  "\nline " + std::to_string(X) + " " + std::to_string(Y) + " " + std::to_string(300 - X) + " " +
                  std::to_string(Y / 2) + "\npolygon " + std::to_string(X) + " " + std::to_string(Y) + " " +
                  std::to_string(X + 40) + " " + std::to_string(Y + 9) + " " + std::to_string(X + 7) + " " +
                  std::to_string(Y + 60) + "\ncanvas-line #00FF00 " + std::to_string(Y) + " 0 " + std::to_string(X) +
                  " 199\n";
        // Prints fall at rounds 0, 97, 194, 291 and 388, in between drawing commands, so their
        // order and values are also compared across thread counts.
        if (I % 97 == 0) Script += "print draw-rect\nprint clip\n";
    }
    TScratchDir Dir;
    std::string Expected;
    for (const char* Threads : {"1", "0", "3", "16"}) {
        const auto Run = Render({"--threads", Threads, "--raw", Dir / "out.bin"}, Script);
        ASSERT_EQ(Run.Status, 0) << Run.Err;
        // Printed lines and pixels are joined into one string, so a difference in either shows up
        // in the single comparison below.
        const std::string Got = Run.Out + ReadFile(Dir / "out.bin").value_or("");
        // The first run, on one thread, becomes the reference for the others. Its output is not
        // empty because the script prints, so Expected is set just once.
        if (Expected.empty()) Expected = Got;
        EXPECT_EQ(Got, Expected) << "--threads " << Threads;
    }
}

// A window's raw pixels are the same part of the whole surface's, and the
// print lines are the whole surface's; with --plane, the scene's sizes give
// way to the plane's.
TEST(RenderMain, WindowIsPartOfTheWhole)
{
    const std::string Script = "size 40 30\nclear #FFFFFF\npen-width 5\nline-ends 0xC5\nline 2 3 37 25\n"
                               "fill-color #3070F0\npolygon 5 25 20 2 38 28\ncanvas-line #00FF00 0 29 39 0\n"
                               "print draw-rect\nprint size\nprint clip\n";
    TScratchDir Dir;
    const auto Whole = Render({"--raw", Dir / "whole.bin"}, Script);
    ASSERT_EQ(Whole.Status, 0) << Whole.Err;
    const std::string Pixels = ReadFile(Dir / "whole.bin").value_or("");
    // The three windows are the whole surface, a part inside it, and one that hangs over the
    // bottom right corner: from 35,25 a 9 x 9 window has only 5 x 5 pixels on the 40 x 30 surface.
    for (const auto& [X, Y, W, H] : {std::array{0, 0, 40, 30}, std::array{7, 4, 13, 20}, std::array{35, 25, 9, 9}}) {
        const auto Run = Render({"--window", std::to_string(X), std::to_string(Y), std::to_string(W),
                                 std::to_string(H), "--threads", "3", "--raw", Dir / "part.bin"},
                                Script);
        ASSERT_EQ(Run.Status, 0) << Run.Err;
        EXPECT_EQ(Run.Out, Whole.Out);
        std::string Expected;
        // Pixel C of row R starts at byte (R * 40 + C) * 4 of the whole picture; the window at 7,4
        // therefore starts at byte (4 * 40 + 7) * 4 = 668. Window pixels beyond the surface are
        // expected as four zero bytes, not as the white that the script clears to.
        for (int R = Y; R < Y + H; ++R)
            for (int C = X; C < X + W; ++C)
                Expected += R < 30 && C < 40 ? Pixels.substr(size_t(R * 40 + C) * 4, 4) : std::string(4, '\0');
        EXPECT_EQ(ReadFile(Dir / "part.bin").value_or(""), Expected) << X << "," << Y;
    }
    // The plane is wider than the 65536 a script may ask for, and its 3 x 10^11 pixels are far
    // over 2^28; it is accepted because the window needs just 100 of them. The window ends exactly
    // at the plane's far corner, 99990 + 10 and 2999990 + 10.
    const auto Planed = Render({"--plane", "100000", "3000000", "--window", "99990", "2999990", "10", "10", "-"},
                               "size 5 5\nprint size\nline 0 0 99999 2999999\nprint draw-rect\n");
    ASSERT_EQ(Planed.Status, 0) << Planed.Err;
    EXPECT_EQ(Planed.Out, "size 100000 3000000\ndraw-rect 0 0 100000 3000000\n");
}

TEST(RenderMain, UnreadableScript)
{
    TScratchDir Dir;
    // A path that does not exist and a path that is a folder fail at different steps on some
    // systems, since a folder may open and then fail on reading. Both have to end in the same kind
    // of message and status.
    for (const std::string& Script : {Dir / "missing.scene", Dir.Path().string()}) {
        const auto Run = Render({"--raw", Dir / "out.bin", Script});
        EXPECT_EQ(Run.Status, 1);
        EXPECT_TRUE(IsOneErrorLine(Run.Err, Script + ": ")) << Run.Err;
        EXPECT_TRUE(Dir.Entries().empty());
    }
}

TEST(RenderMain, UnwritableOutputLeavesTheOtherOutputAlone)
{
    TScratchDir Dir;
    std::filesystem::create_directory(Dir / "folder");
    // One path lies in a folder that does not exist and the other is itself a folder. The raw
    // output could be written in both runs, so its absence afterwards shows that a failure of one
    // output holds back the other.
    for (const std::string& Bad : {Dir / "no-such-folder/out.png", Dir / "folder"}) {
        const auto Run = Render({"--raw", Dir / "out.bin", "-o", Bad}, "size 2 2\nprint size\n");
        EXPECT_EQ(Run.Status, 1);
        EXPECT_TRUE(IsOneErrorLine(Run.Err, Bad + ": ")) << Run.Err;
        EXPECT_EQ(Run.Out, "");  // a failed run prints no state lines
        EXPECT_EQ(Dir.Entries(), (std::vector<std::string>{"folder"}));
        // An attempt to write to the folder's path must not leave a file inside it either.
        EXPECT_TRUE(std::filesystem::is_empty(Dir / "folder"));
    }
}

// Values joined to their options mean what they mean apart.
TEST(RenderMain, JoinedOptionValues)
{
    TScratchDir Dir;
    const std::string Script = "size 3 2\ndot 1 1\n";
    // This run, with each value as a separate argument, makes the reference files for both joined
    // spellings.
    const auto Apart = Render({"--scale", "3", "-o", (Dir / "apart.png"), "--raw", (Dir / "apart.bin"), "-"}, Script);
    ASSERT_EQ(Apart.Status, 0) << Apart.Err;
    // Long options take their value after "=", while -o takes it directly after the letter. The
    // two lists differ only in their second argument, which is why Joined[1] labels a failure.
    for (const auto& Joined : std::vector<std::vector<std::string>>{
             {"--scale=3", "--output=" + (Dir / "j.png"), "--raw=" + (Dir / "j.bin"), "-"},
             {"--scale=3", "-o" + (Dir / "j.png"), "--raw=" + (Dir / "j.bin"), "-"}}) {
        const auto Run = Render(Joined, Script);
        ASSERT_EQ(Run.Status, 0) << Run.Err;
        EXPECT_EQ(testing::ReadFile((Dir / "j.png")), testing::ReadFile((Dir / "apart.png"))) << Joined[1];
        EXPECT_EQ(testing::ReadFile((Dir / "j.bin")), testing::ReadFile((Dir / "apart.bin"))) << Joined[1];
    }
}

// -o writes the format its name asks for, or the one --format names; the
// bytes are pendril::image's encoding of the surface the raw output holds.
TEST(RenderMain, OutputFormatByNameOrOption)
{
    TScratchDir Dir;
    const std::string Script = "size 7 3\nclear #FFFFFF\ndot 3 1\n";
    TPendril Surface;
    std::vector<std::string> Prints;
    // The script is also run directly on a surface here, so the expected bytes come from the
    // library's encoders and not from the program under test. RunScript's result converts to false
    // on success.
    ASSERT_FALSE(RunScript(ParseScript(Script).Commands, Surface, Prints));
    // The cases cover an ending in capitals, --format overriding the name in both its spellings,
    // and a name without an ending, which gives a PNG.
    const struct { std::vector<std::string> Args; std::string File; std::vector<uint8_t> Bytes; } Cases[] = {
        {{"-o", Dir / "a.ppm"}, Dir / "a.ppm", image::EncodePpm(Surface)},
        {{"-o", Dir / "a.PGM"}, Dir / "a.PGM", image::EncodePgm(Surface)},
        {{"-o", Dir / "a.pbm"}, Dir / "a.pbm", image::EncodePbm(Surface)},
        {{"-o", Dir / "a.bmp"}, Dir / "a.bmp", image::EncodeBmp(Surface)},
        {{"--format", "bmp", "-o", Dir / "b.png"}, Dir / "b.png", image::EncodeBmp(Surface)},
        {{"--format=png", "-o", Dir / "b.ppm"}, Dir / "b.ppm", image::EncodePng(Surface)},
        {{"-o", Dir / "plain"}, Dir / "plain", image::EncodePng(Surface)},
    };
    for (const auto& C : Cases) {
        auto Args = C.Args;
        Args.push_back("-");
        const auto Run = Render(Args, Script);
        ASSERT_EQ(Run.Status, 0) << Run.Err;
        // A name that asks for another format than --format's is warned about.
        const bool Disagree = C.Args[0].starts_with("--format");
        // Comparing with Disagree checks both directions: the warning has to be there in those
        // cases and absent in the others. It does not make the run fail, as the status check above
        // shows.
        EXPECT_EQ(Run.Err.find(": the name asks for ") != std::string::npos, Disagree) << Run.Err;
        const auto Written = testing::ReadFile(C.File);
        ASSERT_TRUE(Written);
        EXPECT_EQ(*Written, std::string(C.Bytes.begin(), C.Bytes.end())) << C.File;
    }
    const auto Bad = Render({"--format", "gif", "-o", Dir / "x.gif", "-"}, Script);
    EXPECT_EQ(Bad.Status, 2);
    EXPECT_TRUE(IsOneErrorLine(Bad.Err, "--format gif is not png, ppm, pgm, pbm or bmp")) << Bad.Err;
}

TEST(RenderMain, CommandLine)
{
    struct TCase {
        std::vector<std::string> Args;
        // A mistake on the command line gives 2. A command line that is well formed but names a
        // script that cannot be opened gives 1.
        int Status;
        const char* ErrStart;  // nullptr: nothing on standard error
    };
    // The window at 2147483000 with width 648 ends at 2147483648, one past 2^31 - 1. After "--",
    // words that start with a dash are script names, so "-no-such.scene" and "--raw" count as two
    // scripts. -o and --output are one option, whichever spelling comes first. The cases that name
    // output files all expect a failure, so they should leave nothing in the working folder.
    for (const auto& C : {TCase{{"-h"}, 0, nullptr}, TCase{{"--help"}, 0, nullptr},
                          TCase{{"--frobnicate"}, 2, "unknown option \"--frobnicate\""},
                          TCase{{"-o"}, 2, "-o needs a file name"},
                          TCase{{"--raw"}, 2, "--raw needs a file name"},
                          TCase{{"-o", "a.png", "-o", "b.png"}, 2, "-o given twice"},
                          TCase{{"one.scene", "two.scene"}, 2, "more than one script given"},
                          TCase{{"--raw", "a.bin", "--output", "b.png", "-o", "c.png"}, 2, "-o given twice"},
                          TCase{{"--scale"}, 2, "--scale needs a number"},
                          TCase{{"--scale", "0", "-o", "a.png"}, 2, "--scale 0 is not in 1..16"},
                          TCase{{"--scale", "17", "-o", "a.png"}, 2, "--scale 17 is not in 1..16"},
                          TCase{{"--scale", "-1", "-o", "a.png"}, 2, "--scale -1 is not in 1..16"},
                          TCase{{"--scale", "2x", "-o", "a.png"}, 2, "--scale 2x is not in 1..16"},
                          TCase{{"--scale", "2", "--scale", "2"}, 2, "--scale given twice"},
                          TCase{{"--threads"}, 2, "--threads needs a number"},
                          TCase{{"--window", "0", "0", "5"}, 2, "--window needs X Y W H"},
                          TCase{{"--window", "-1", "0", "5", "5"}, 2, "--window -1 is not in 0..2147483647"},
                          TCase{{"--window", "0", "0", "0", "5"}, 2, "--window 0 is not in 1..65536"},
                          TCase{{"--window", "2147483000", "0", "648", "5"}, 2, "--window reaches beyond 2^31 - 1"},
                          TCase{{"--window", "0", "0", "65536", "65536"}, 2, "--window 65536 x 65536 is over 2^28"},
                          TCase{{"--plane", "7"}, 2, "--plane needs W H"},
                          TCase{{"--plane", "70000", "70000", "-o", "a.png"}, 2, "--plane 70000 x 70000 is over 2^28"},
                          TCase{{"--threads", "-1", "-o", "a.png"}, 2, "--threads -1 is not in 0..1024"},
                          TCase{{"--threads", "1025", "-o", "a.png"}, 2, "--threads 1025 is not in 0..1024"},
                          TCase{{"--threads", "2", "--threads", "2"}, 2, "--threads given twice"},
                          TCase{{"--", "-no-such.scene", "--raw"}, 2, "more than one script given"},
                          TCase{{"--raw", "a.bin", "--", "-no-such.scene"}, 1, "-no-such.scene: No such file"},
                          TCase{{"--output="}, 2, "--output needs a file name"},
                          TCase{{"--scale=17", "-o", "a.png"}, 2, "--scale 17 is not in 1..16"},
                          TCase{{"--help=yes"}, 2, "--help takes no value"},
                          TCase{{"--strict=1"}, 2, "--strict takes no value"},
                          TCase{{"-oa.png", "--output=b.png"}, 2, "-o given twice"},
                          TCase{{"--raw=a.bin", "--raw", "b.bin"}, 2, "--raw given twice"}}) {
        const auto Run = Render(C.Args);
        EXPECT_EQ(Run.Status, C.Status) << C.Args[0];
        // Help is a success, so its text belongs on standard output and standard error stays
        // empty.
        if (C.ErrStart) {
            EXPECT_TRUE(IsOneErrorLine(Run.Err, C.ErrStart)) << Run.Err;
        } else {
            EXPECT_EQ(Run.Err, "");
            EXPECT_TRUE(Run.Out.starts_with("usage: pendril-render [OPTIONS] [SCRIPT]\n"));
        }
    }
}

}  // namespace
}  // namespace pendril::render
