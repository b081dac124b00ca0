// SPDX-License-Identifier: MIT
// Surfaces as values: copies own their pixels and every setting, moves leave
// a valid surface without pixels, and the row cache always addresses the
// surface's own rows.
#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "caller_buffer.h"
#include "../drawing/src/surface_store.h"
#include "pendril/pendril_unit.h"
#include "sample_scene.h"
#include "test_support.h"

namespace pendril {
namespace {

using testing::ImagePixels;
using testing::SamePixels;

// Checks that copying a surface duplicates its pixels and settings, that moving hands the pixels
// over and leaves an empty but usable surface, and that the row cache follows in both cases.
// Decorated and MadeAndDrawn build surfaces with known contents; ExpectSameSettings and
// ExpectOwnRows then compare settings and row addresses, while SamePixels compares the images.
// Surfaces on a caller's buffer are covered too: a copy owns new pixels, but a move keeps using
// the buffer. Moves must not throw, because std::vector otherwise copies its copyable elements
// when it grows.
static_assert(std::is_nothrow_move_constructible_v<TPendril> && std::is_nothrow_move_assignable_v<TPendril>);
static_assert(std::is_nothrow_move_constructible_v<TBitmap> && std::is_nothrow_move_assignable_v<TBitmap>);

// Something drawn, then every setting away from its default.
TPendril Decorated(TRowOrder Order)
{
    TPendril S(Order);
    S.SetWidth(31);
    S.SetHeight(17);
    testing::DrawSampleScene(S);
    S.SetColorTag(0x81);
    S.SetPenColor(RgbColor(12, 34, 56));
    S.SetFillColor(RgbPixel(200, 100, 50));
    S.SetFillPolygons(false);
    S.SetPenWidth(6);
    S.SetLinePattern(lpDash4Gap1Dash2Gap1);
    S.SetHatch(7);
    S.SetFillHatch(TPendril::THatchFill::Mask24);
    S.SetHatchBackground(RgbPixel(9, 8, 7));
    S.SetLineEnds(TLineEnds{.EndHead = true, .Size = 2, .Shape = 3}.Bits());
    // Drawn after the settings, so the image depends on them and the draw rectangle has a value
    // worth comparing.
    S.Line(1, 2, 29, 15);
    S.Canvas().Brush.Color = RgbColor(1, 2, 3);
    S.Canvas().Brush.Style = TBrushStyle::bsClear;
    S.Canvas().Pen.Color = RgbColor(4, 5, 6);
    // The canvas keeps its own brush, pen and position, which a copy must carry as well; this
    // position lies off the surface.
    S.Canvas().MoveTo(-3, 4);
    return S;
}

// Size, pixels, clip and pixel ownership are not compared here. Callers check those separately,
// since a copy of a surface on a caller's buffer differs from it in ownership.
void ExpectSameSettings(TPendril& A, TPendril& B)
{
    EXPECT_EQ(A.PenWidth(), B.PenWidth());
    EXPECT_EQ(A.PenOffset(), B.PenOffset());
    EXPECT_EQ(A.PenMask(), B.PenMask());
    EXPECT_EQ(A.PenColor(), B.PenColor());
    EXPECT_EQ(A.ColorTag(), B.ColorTag());
    EXPECT_EQ(A.FillColor(), B.FillColor());
    EXPECT_EQ(A.FillPolygons(), B.FillPolygons());
    EXPECT_EQ(A.LineEnds(), B.LineEnds());
    EXPECT_EQ(A.LinePattern(), B.LinePattern());
    EXPECT_EQ(A.PatternLength(), B.PatternLength());
    EXPECT_EQ(A.PatternSteps(), B.PatternSteps());
    EXPECT_EQ(A.HatchKind(), B.HatchKind());
    EXPECT_EQ(A.Hatch8(), B.Hatch8());
    EXPECT_EQ(A.Hatch24(), B.Hatch24());
    EXPECT_EQ(A.FillHatch(), B.FillHatch());
    EXPECT_EQ(A.HatchBackground(), B.HatchBackground());
    EXPECT_EQ(A.DrawRect(), B.DrawRect());
    EXPECT_EQ(A.PixelFormat(), B.PixelFormat());
    EXPECT_EQ(A.RowOrder(), B.RowOrder());
    EXPECT_EQ(A.Canvas().Brush.Color, B.Canvas().Brush.Color);
    EXPECT_EQ(A.Canvas().Brush.Style, B.Canvas().Brush.Style);
    EXPECT_EQ(A.Canvas().Pen.Color, B.Canvas().Pen.Color);
    EXPECT_EQ(A.Canvas().PenPos(), B.Canvas().PenPos());
}

// The cached rows, the clip and the canvas all address the surface's own
// pixels.
void ExpectOwnRows(TPendril& S)
{
    // Holds only for surfaces on which no smaller clip rectangle has been requested.
    EXPECT_EQ(S.ClipRect(), (TRect{0, 0, S.Width(), S.Height()}));
    EXPECT_EQ(pendril::detail::TRowCache::Scan0(S), S.ScanLine(0));
    // The cached stride has the opposite sign to StrideBytes, and is 0 when there are fewer than
    // two rows.
    EXPECT_EQ(pendril::detail::TRowCache::ScanStride(S), S.Height() >= 2 ? -S.Pixels().StrideBytes : 0);
}

class ValueTest : public ::testing::TestWithParam<TRowOrder> {};

TEST_P(ValueTest, ACopyHasItsOwnPixelsAndEverySetting)
{
    TPendril Original = Decorated(GetParam());
    TPendril Constructed(Original);
    // Assigned starts with the default size and row order, so the assignment has to replace both
    // along with the pixels.
    TPendril Assigned;
    Assigned = Original;
    for (TPendril* Copy : {&Constructed, &Assigned}) {
        ExpectSameSettings(*Copy, Original);
        EXPECT_TRUE(SamePixels(*Copy, Original));
        ExpectOwnRows(*Copy);
        // Equal pixels at different addresses show that the rows were duplicated, not shared.
        EXPECT_NE(pendril::detail::TRowCache::Scan0(*Copy), pendril::detail::TRowCache::Scan0(Original));
    }

    const std::vector<uint32_t> Before = ImagePixels(Original);
    Constructed.SetPenWidth(15);
    Constructed.Line(0, 0, 30, 16);
    // Decorated leaves the brush clear, so it is made solid for FillRect to paint.
    Constructed.Canvas().Brush.Style = TBrushStyle::bsSolid;
    Constructed.Canvas().FillRect({0, 0, 5, 5});
    EXPECT_EQ(ImagePixels(Original), Before);
    EXPECT_EQ(Original.PenWidth(), 6);

    // Drawing the same on the original and on a copy gives the same pixels.
    Original.SetPenWidth(15);
    Original.Line(0, 0, 30, 16);
    Original.Canvas().Brush.Style = TBrushStyle::bsSolid;
    Original.Canvas().FillRect({0, 0, 5, 5});
    EXPECT_TRUE(SamePixels(Constructed, Original));
    // Assigned missed the second round of drawing, so it must differ; this also proves that the
    // round changes pixels.
    EXPECT_FALSE(SamePixels(Assigned, Original));

    const TPendril& Self = Assigned;
    // An assignment that dropped its old pixels before copying would lose them here. The expected
    // image is built afresh because Original has been drawn on since.
    Assigned = Self;
    EXPECT_TRUE(SamePixels(Assigned, TPendril(Decorated(GetParam()))));
}

TEST_P(ValueTest, ACopyOfASurfaceOnTheCallersPixelsOwnsItsCopy)
{
    testing::TCallerBuffer Buffer(13, 6, 3, GetParam());
    // Attached draws straight into Buffer's memory, so the drawn image can be read from Buffer
    // itself.
    TPendril Attached(Buffer.Row0(), 13, 6, Buffer.StrideBytes());
    testing::DrawSampleScene(Attached);
    const std::vector<uint32_t> Drawn = Buffer.ImagePixels();

    TPendril Copy(Attached);
    TPendril Assigned;
    Assigned = Attached;
    for (TPendril* C : {&Copy, &Assigned}) {
        EXPECT_TRUE(C->OwnsPixels());
        EXPECT_EQ(C->RowOrder(), GetParam());
        EXPECT_EQ(ImagePixels(*C), Drawn);
        ExpectSameSettings(*C, Attached);
        ExpectOwnRows(*C);
        // Drawing on the copies with a wide pen must leave the caller's pixels as they were, which
        // is checked after the loop.
        C->SetPenWidth(9);
        C->Line(0, 0, 12, 5);
    }
    EXPECT_EQ(Buffer.ImagePixels(), Drawn);
    EXPECT_TRUE(Buffer.GuardsIntact());
}

TEST_P(ValueTest, AMovedFromSurfaceHasNoPixelsAndStaysUsable)
{
    TPendril Source = Decorated(GetParam());
    const std::vector<uint32_t> Pixels = ImagePixels(Source);
    // Remembered before the move, to tell a handover of the same memory from a copy with equal
    // contents.
    const uint32_t* const Row0 = pendril::detail::TRowCache::Scan0(Source);

    // Two moves leave two emptied surfaces: Source by move construction and Moved by move
    // assignment.
    TPendril Moved(std::move(Source));
    TPendril Assigned;
    Assigned = std::move(Moved);
    EXPECT_EQ(ImagePixels(Assigned), Pixels);
    EXPECT_EQ(pendril::detail::TRowCache::Scan0(Assigned), Row0);  // the pixels moved, not copied
    ExpectOwnRows(Assigned);
    EXPECT_EQ(Assigned.PenWidth(), 6);

    for (TPendril* Empty : {&Source, &Moved}) {
        EXPECT_EQ(Empty->Width(), 0);
        EXPECT_EQ(Empty->Height(), 0);
        EXPECT_EQ(Empty->ClipRect(), (TRect{0, 0, 0, 0}));
        EXPECT_EQ(pendril::detail::TRowCache::Scan0(*Empty), nullptr);
        EXPECT_TRUE(Empty->Row(0).empty());
        testing::DrawSampleScene(*Empty);  // draws nothing, touches no memory
        // Sizing an emptied surface gives it pixels of its own again, 4 by 3 = 12 of them, all 0.
        Empty->SetWidth(4);
        Empty->SetHeight(3);
        ExpectOwnRows(*Empty);
        EXPECT_EQ(ImagePixels(*Empty), std::vector<uint32_t>(12, 0u));
    }

    testing::TCallerBuffer Buffer(5, 4, 1, GetParam());
    TPendril Attached(Buffer.Row0(), 5, 4, Buffer.StrideBytes());
    TPendril Taker(std::move(Attached));
    // Moving carries the attachment along: Taker uses the buffer without owning it, and Attached
    // goes back to owning its pixels, of which it has none.
    EXPECT_FALSE(Taker.OwnsPixels());
    EXPECT_EQ(pendril::detail::TRowCache::Scan0(Taker), Buffer.Row0());
    EXPECT_TRUE(Attached.OwnsPixels());
    EXPECT_EQ(Attached.Width(), 0);
}

// Size shapes everything, so surfaces of different sizes cannot be mistaken for each other. The
// pen width cycles through 1 to 15: size 14 gives 15, size 15 gives 1 and size 40 gives 11.
TPendril MadeAndDrawn(TRowOrder Order, int32_t Size)
{
    TPendril S(Order);
    S.SetWidth(Size);
    S.SetHeight(Size);
    S.SetPenWidth(Size % 15 + 1);
    S.SetPenColor(RgbColor(255, Size, 0));
    S.Line(0, 0, Size - 1, Size - 1);
    return S;
}

TEST_P(ValueTest, SurfacesReturnFromFunctionsAndLiveInAGrowingVector)
{
    std::vector<TPendril> Surfaces;
    for (int32_t Size = 1; Size <= 40; ++Size) Surfaces.push_back(MadeAndDrawn(GetParam(), Size));
    // Inserting at the front shifts the others by one, so sizes 1 to 40 now sit at indices 1 to 40
    // and the index tells the expected size.
    Surfaces.insert(Surfaces.begin(), MadeAndDrawn(GetParam(), 7));
    for (size_t I = 1; I < Surfaces.size(); ++I) {
        TPendril& S = Surfaces[I];
        ExpectOwnRows(S);
        const int32_t Size = int32_t(I);
        EXPECT_TRUE(SamePixels(S, MadeAndDrawn(GetParam(), Size))) << Size;
        // The dot comes after the comparison because it may change this surface; if it landed in a
        // later one's rows, that comparison would fail.
        S.Dot(0, Size - 1);  // draws into its own rows
    }
    EXPECT_TRUE(SamePixels(Surfaces[0], MadeAndDrawn(GetParam(), 7)));
}

// A bitmap assigned over the surface's bitmap part replaces its pixels; the
// surface's row cache follows.
TEST_P(ValueTest, AssigningThroughTheBitmapRefreshesTheRowCache)
{
    TPendril S(GetParam());
    S.SetPenColor(clWhite);
    TBitmap Other(GetParam());
    Other.SetWidth(4);
    Other.SetHeight(3);
    // The cast selects TBitmap's assignment, so the surface's cached rows and clip must be
    // refreshed even though only the bitmap part is assigned.
    static_cast<TBitmap&>(S) = Other;
    ExpectOwnRows(S);
    EXPECT_EQ(S.Width(), 4);
    S.Line(0, 0, 3, 2);
    // White with colour tag 0 loses its lowest blue bit, hence 0xFE; the pen colour set before the
    // assignment is still in force.
    EXPECT_EQ(S.Row(2)[3], 0x00FFFFFEu);

    TBitmap Bigger(GetParam());
    Bigger.SetWidth(9);
    Bigger.SetHeight(8);
    static_cast<TBitmap&>(S) = std::move(Bigger);
    ExpectOwnRows(S);
    S.Line(0, 0, 8, 7);
    EXPECT_EQ(S.Row(7)[8], 0x00FFFFFEu);

    TBitmap Taken(std::move(static_cast<TBitmap&>(S)));
    EXPECT_EQ(Taken.Width(), 9);
    EXPECT_EQ(pendril::detail::TRowCache::Scan0(S), nullptr);
    EXPECT_EQ(S.ClipRect(), (TRect{0, 0, 0, 0}));
    // The old rows now belong to Taken, so a stale cached pointer would draw into them; with the
    // cache null and the clip empty, the line has nowhere to write.
    S.Line(0, 0, 8, 7);
}

INSTANTIATE_TEST_SUITE_P(RowOrders, ValueTest, testing::AllRowOrders, testing::RowOrderName);

}  // namespace
}  // namespace pendril
