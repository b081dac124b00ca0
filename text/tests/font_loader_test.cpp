// SPDX-License-Identifier: MIT
// The .jhf reader: damaged data is refused with the line of the fault, a
// record may continue on following lines, and the fonts converted while
// compiling are exactly what the run-time loader reads from the same files.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "pendril/text.h"

namespace pendril::text {
namespace {

// Feeds small fonts written as strings to the loader and checks the error text or the glyphs that
// come back. Each row of damaged data holds the bytes, the line the error must name and a fragment
// of its message. Well-formed records are compared with points worked out by hand and with the
// same record wrapped over several lines. Where fonts are built in, each is compared with its file
// read at run time.
struct TDamage {
    const char* Bytes;
    size_t Line;
    const char* What;
};

TEST(FontLoader, RefusesDamagedDataNamingTheLine)
{
    // The pair count includes the bearing pair: "3JZRF" promises JZ and two points but holds one,
    // so the file ends inside the record. Lines are counted as they stand in the file, so a bad
    // byte on a continuation line is reported there, as in the last row, and not where its record
    // began.
    const TDamage Cases[] = {
        {"", 1, "no glyphs"},
        {"\n   \n", 2, "no glyphs"},
        {"12345  1JZ\n123", 2, "shorter than its 8-column header"},
        {"12a45  1JZ\n", 1, "glyph number is not a number"},
        {"12345  x JZ\n", 1, "pair count is not a number"},
        {"12345 1 JZ\n", 1, "pair count is not a number"},
        {"12345  0\n", 1, "pair count is 0"},
        {"12345  1JZ\n12345  3JZRF\n", 2, "file ends inside"},
        {"12345  2JZRFRT\n", 1, "more characters than the pair count"},
        {"12345  2ZJRF\n", 1, "left bearing lies right"},
        {"12345  3JZ  RF\n", 1, "outside '!'..'~'"},
        {"12345  2JZR\x7F\n", 1, "outside '!'..'~'"},
        {"12345  1JZ\n12345  3JZ\nRF\x01R\n", 3, "outside '!'..'~'"},
    };
    for (const TDamage& Case : Cases) {
        SCOPED_TRACE(Case.Bytes);
        try {
            LoadFontFromMemory(Case.Bytes, "odd.jhf");
            ADD_FAILURE() << "accepted";
        } catch (const TFontError& Error) {
            const std::string Message = Error.what();
            // Searching backwards from position 0 can match only at the very start, so the message
            // must begin with file name and line.
            EXPECT_EQ(Message.rfind("odd.jhf:" + std::to_string(Case.Line) + ": ", 0), 0u) << Message;
            EXPECT_NE(Message.find(Case.What), std::string::npos) << Message;
        }
    }
}

TEST(FontLoader, ReadsRecordsAcrossLinesWithLiftsAndCrLf)
{
    const TFont One = LoadFontFromMemory("12345  1JZ\r\n\n12345  6HYLFL[ RL[X[\r\n");
    const TFont Wrapped = LoadFontFromMemory("12345  1JZ\n12345  6HYLF\nL[ R\nL[X[\n");
    ASSERT_EQ(One.Glyphs().size(), 2u);
    const TGlyph& L = One.Glyphs()[1];
    // Each coordinate is a character's distance from 'R': H gives -10 and Y gives 7. Six pairs
    // less the bearing pair leave five points, the lift " R" being one of them.
    EXPECT_EQ(L, (TGlyph{-10, 7, 0, 5}));
    const std::vector<TGlyphPoint> Expected{{-6, -12}, {-6, 9}, {PenUp, 0}, {-6, 9}, {6, 9}};
    const auto Points = One.PointsOf(L);
    EXPECT_EQ(std::vector<TGlyphPoint>(Points.begin(), Points.end()), Expected);
    EXPECT_TRUE(std::equal(One.Points().begin(), One.Points().end(), Wrapped.Points().begin(), Wrapped.Points().end()));
    EXPECT_TRUE(std::equal(One.Glyphs().begin(), One.Glyphs().end(), Wrapped.Glyphs().begin(), Wrapped.Glyphs().end()));
    // Records take consecutive characters from the space on, so two records cover ' ' and '!' and
    // nothing after them.
    EXPECT_EQ(One.Find(U' '), &One.Glyphs()[0]);
    EXPECT_EQ(One.Find(U'!'), &One.Glyphs()[1]);
    EXPECT_EQ(One.Find(U'"'), nullptr);
    EXPECT_EQ(One.Find(U'\n'), nullptr);
}

TEST(FontLoader, MissingFileIsAnErrorNamingIt)
{
    EXPECT_THROW(LoadFont("/nonexistent/odd.jhf"), TFontError);
}

#if PENDRIL_TEXT_HAS_FONTS
TEST(FontLoader, BuiltInFontsAreTheFilesAsTheLoaderReadsThem)
{
    const std::pair<const char*, const char*> Files[] = {
        {"sans", "futural.jhf"}, {"sans-duplex", "futuram.jhf"}, {"serif", "timesr.jhf"}, {"script", "scripts.jhf"},
        {"greek", "greek.jhf"},  {"cyrillic", "cyrillic.jhf"},   {"markers", "markers.jhf"},
    };
    // A built-in font without a row here fails the test, as does a row without a font.
    ASSERT_EQ(BuiltinFonts().size(), std::size(Files));
    for (const auto& [Name, File] : Files) {
        SCOPED_TRACE(Name);
        const TFont* Built = FindBuiltinFont(Name);
        ASSERT_NE(Built, nullptr);
        const TFont Loaded = LoadFont(std::string(PENDRIL_TEXT_FONT_DIR) + "/" + File);
        // Glyphs and points are both compared, because a glyph holds only its bearings and its
        // range in the points. Passing both ends of each range makes a difference in length count
        // as unequal.
        EXPECT_TRUE(std::equal(Built->Glyphs().begin(), Built->Glyphs().end(), Loaded.Glyphs().begin(),
                               Loaded.Glyphs().end()));
        EXPECT_TRUE(std::equal(Built->Points().begin(), Built->Points().end(), Loaded.Points().begin(),
                               Loaded.Points().end()));
    }
    EXPECT_EQ(&DefaultFont(), FindBuiltinFont("sans"));
    // The Greek and Cyrillic letters by their own code points too.
    const TFont* Greek = FindBuiltinFont("greek");
    const TFont* Cyrillic = FindBuiltinFont("cyrillic");
    const std::tuple<const TFont*, char32_t, char32_t> Letters[] = {
        {Greek, U'Α', U'A'},    {Greek, U'Θ', U'Q'},    {Greek, U'ω', U'w'},   {Greek, U'ϑ', U'q'},
        {Cyrillic, U'Ш', U'Q'}, {Cyrillic, U'я', U'}'}, {Cyrillic, U'Ё', U'['}, {Cyrillic, U'Ц', U'`'},
    };
    // Find returns a pointer, so the letter and its ASCII place must lead to the very same glyph,
    // not just to an equal one.
    for (const auto& [Font, Letter, Place] : Letters) EXPECT_EQ(Font->Find(Letter), Font->Find(Place)) << uint32_t(Letter);
    EXPECT_EQ(Greek->Find(U'ά'), nullptr);
    EXPECT_EQ(FindBuiltinFont("sans")->Find(U'Α'), nullptr);
    // Names are matched with their case.
    EXPECT_EQ(FindBuiltinFont("Sans"), nullptr);
}
#endif

}  // namespace
}  // namespace pendril::text
