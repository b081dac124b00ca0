// SPDX-License-Identifier: MIT
// Every example script runs cleanly, and the picture of it in docs/ is what
// the unit draws now. When the drawing changes on purpose, rebuild the
// pictures with the pendril-docs target.
#include <gtest/gtest.h>

#include <filesystem>

#include "pendril/image.h"
#include "pendril_render/hatch_sheet.h"
#include "pendril_render/script.h"
#include "render_test_support.h"

namespace pendril::render {
namespace {

const std::filesystem::path Source = PENDRIL_SOURCE_DIR;

// Compares the surface with docs/NAME.png, pixel for pixel; a PNG keeps no
// top byte, so the surface's is cleared first.
void ExpectPictureShows(const TPendril& Surface, const std::string& Name)
{
    const TBitmap Picture = testing::ReadPicture(Source / "docs" / (Name + ".png"));
    TBitmap Drawn = Surface;
    for (int32_t Y = 0; Y < Drawn.Height(); ++Y)
        for (uint32_t& P : Drawn.Row(Y)) P &= 0xFFFFFFu;
    const image::TImageDiff Diff = image::Compare(Picture, Drawn);
    EXPECT_TRUE(Diff.Equal()) << "docs/" << Name << ".png is out of date (" << Diff.DifferingPixels
                              << " pixels differ, sizes " << (Diff.SameSize ? "equal" : "differ") << "; "
                              << image::DescribeFirstDifference(Diff) << "): build the pendril-docs target";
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
