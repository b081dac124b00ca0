// Every example script runs cleanly, and the picture of it in docs/ is what
// the unit draws now. When the drawing changes on purpose, rebuild the
// pictures with the pendril-docs target.
#include <gtest/gtest.h>

#include <filesystem>

#include "pendril_render/hatch_sheet.h"
#include "pendril_render/script.h"
#include "render_test_support.h"

namespace pendril::render {
namespace {

const std::filesystem::path Source = PENDRIL_SOURCE_DIR;

// Compares the surface with docs/NAME.png, pixel for pixel.
void ExpectPictureShows(const TPendril& Surface, const std::string& Name)
{
    const auto Picture = testing::ReadPng(Source / "docs" / (Name + ".png"));
    ASSERT_TRUE(Picture.has_value()) << "docs/" << Name << ".png is missing";
    ASSERT_EQ(Picture->Width, uint32_t(Surface.Width()));
    ASSERT_EQ(Picture->Height, uint32_t(Surface.Height()));
    size_t Differing = 0;
    for (int32_t Y = 0; Y < Surface.Height(); ++Y)
        for (int32_t X = 0; X < Surface.Width(); ++X)
            Differing += (Surface.ScanLine(Y)[X] & 0xFFFFFFu) != Picture->Pixels[size_t(Y) * Picture->Width + size_t(X)];
    EXPECT_EQ(Differing, 0u) << "docs/" << Name << ".png is out of date: build the pendril-docs target";
}

TEST(Examples, RenderAsTheirPicturesShow)
{
    size_t Seen = 0;
    for (const auto& Entry : std::filesystem::directory_iterator(Source / "examples")) {
        if (Entry.path().extension() != ".scene") continue;
        ++Seen;
        const std::string Name = Entry.path().stem();
        SCOPED_TRACE(Name);
        const auto Parsed = ParseScript(*testing::ReadFile(Entry.path()));
        ASSERT_FALSE(Parsed.Error.has_value()) << DescribeError(*Parsed.Error, Entry.path().string());
        TPendril Surface;
        std::vector<std::string> Prints;
        ASSERT_FALSE(RunScript(Parsed.Commands, Surface, Prints).has_value());
        ExpectPictureShows(Surface, Name);
    }
    EXPECT_GT(Seen, 0u);
}

TEST(Examples, HatchSheetShowsTheMasks)
{
    TPendril Surface;
    DrawHatchSheet(Surface);
    ExpectPictureShows(Surface, "hatch-masks");
}

}  // namespace
}  // namespace pendril::render
