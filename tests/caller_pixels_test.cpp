// SPDX-License-Identifier: MIT
// Surfaces on the caller's pixels: drawing into rows of either order with
// padding between them, arguments that describe no rows, and the move to
// memory of the surface's own at a size change.
#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "caller_buffer.h"
#include "../drawing/src/surface_store.h"
#include "pendril/pendril_unit.h"
#include "sample_scene.h"
#include "test_support.h"

namespace pendril {
namespace {

using testing::ImagePixels;
using testing::TCallerBuffer;

// Runs surfaces whose pixels belong to a TCallerBuffer and compares what lands there with a
// surface that owns its memory. The layouts feed the equality test, which draws one scene on both
// kinds and then looks at the padding and guard words. The other tests pass Attach or the
// constructor rows that cannot be used, change the size of an attached surface, and swap one
// buffer for another. Throughout, the row cache (Scan0, ScanStride) and the clip must agree with
// the memory in use, since a stale value would send drawing into the wrong rows.
struct TLayout {
    TRowOrder Order;
    int32_t Width;
    int32_t Height;
    int32_t Padding;
};

// Padding counts pixels, not bytes: 37 wide with padding 3 gives a stride of 40 * 4 = 160 bytes,
// negated when bottom-up. The last two layouts cover a single row, which has no second row to
// measure a distance to, and a single column.
const TLayout Layouts[] = {
    {TRowOrder::TopDown, 37, 23, 0},  {TRowOrder::TopDown, 37, 23, 3}, {TRowOrder::BottomUp, 37, 23, 0},
    {TRowOrder::BottomUp, 37, 23, 5}, {TRowOrder::TopDown, 19, 1, 2},  {TRowOrder::BottomUp, 1, 9, 1},
};

// The reference surface. Its new pixels are 0, the same as TCallerBuffer's default fill, so pixels
// the scene leaves alone compare equal too.
TPendril OwnedSurface(TRowOrder Order, int32_t Width, int32_t Height)
{
    TPendril S(Order);
    S.SetWidth(Width);
    S.SetHeight(Height);
    return S;
}

TEST(CallerPixels, DrawingEqualsASurfaceWithItsOwnMemory)
{
    for (const TLayout& L : Layouts) {
        SCOPED_TRACE(::testing::Message() << L.Width << "x" << L.Height << " padding " << L.Padding
                                          << (L.Order == TRowOrder::TopDown ? " top-down" : " bottom-up"));
        TCallerBuffer Buffer(L.Width, L.Height, L.Padding, L.Order);
        TPendril S(Buffer.Row0(), L.Width, L.Height, Buffer.StrideBytes());
        EXPECT_FALSE(S.OwnsPixels());
        EXPECT_EQ(S.RowOrder(), L.Order);
        EXPECT_EQ(S.ClipRect(), (TRect{0, 0, L.Width, L.Height}));
        // Scan0 is the top row in both orders; for a bottom-up buffer that is the row highest in
        // memory.
        EXPECT_EQ(pendril::detail::TRowCache::Scan0(S), Buffer.Row0());
        // The cached stride has the opposite sign to the caller's: 160 is held as -160. With one
        // row it is 0, whatever stride was passed.
        EXPECT_EQ(pendril::detail::TRowCache::ScanStride(S), L.Height >= 2 ? -Buffer.StrideBytes() : 0);

        TPendril Owned = OwnedSurface(L.Order, L.Width, L.Height);
        testing::DrawSampleScene(S);
        testing::DrawSampleScene(Owned);
        // Read once from the buffer and once through the surface, so a wrong row mapping cannot
        // cancel itself out by being used for both writing and reading.
        EXPECT_EQ(Buffer.ImagePixels(), ImagePixels(Owned));
        EXPECT_EQ(ImagePixels(S), ImagePixels(Owned));
        EXPECT_EQ(S.DrawRect(), Owned.DrawRect());
        EXPECT_TRUE(Buffer.GuardsIntact());
        EXPECT_FALSE(S.OwnsPixels());
    }
}

TEST(CallerPixels, ArgumentsThatDescribeNoRowsGiveASurfaceThatDrawsNothing)
{
    TCallerBuffer Buffer(8, 4, 0, TRowOrder::TopDown, 0x00123456);
    uint32_t* const Row0 = Buffer.Row0();
    char* const Bytes = reinterpret_cast<char*>(Row0);
    // Each entry breaks one condition while staying plausible otherwise. A row of 8 pixels needs
    // 32 bytes, so strides of 28, -28, 0 and 4 are too short, even for a single row. 34 is long
    // enough but would misalign the second row. Row0 + 24 is the start of row 3, the proper top
    // row for a bottom-up walk through this buffer. The last entry has a stride as long as its
    // row, 2^29 * 4 = 2^31 bytes, but that is one more than INT32_MAX.
    const struct {
        const char* Why;
        uint32_t* Row0;
        int32_t Width;
        int32_t Height;
        std::ptrdiff_t Stride;
    } Cases[] = {
        {"null", nullptr, 8, 4, 32},
        {"no width", Row0, 0, 4, 32},
        {"no height", Row0, 8, 0, 32},
        {"negative width", Row0, -8, 4, 32},
        {"negative height", Row0, 8, -4, 32},
        {"rows overlap", Row0, 8, 4, 28},
        {"rows overlap, bottom-up", Row0 + 24, 8, 4, -28},
        {"rows coincide", Row0, 8, 4, 0},
        {"one row, too short a stride", Row0, 8, 1, 4},
        {"stride not a multiple of 4", Row0, 8, 4, 34},
        {"stride beyond 32 bits", Row0, 8, 4, std::ptrdiff_t(INT32_MAX) + 1},
        {"misaligned", reinterpret_cast<uint32_t*>(Bytes + 2), 8, 4, 32},
        {"rows before address 0", Row0 + 24, 8, INT32_MAX, -std::ptrdiff_t(INT32_MAX - 3)},
        {"a row longer than the stride", Row0, INT32_MAX, 1, 32},
        {"a row of 2^31 bytes", Row0, 1 << 29, 1, std::ptrdiff_t(1) << 31},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Why);
        TPendril S(C.Row0, C.Width, C.Height, C.Stride);
        EXPECT_EQ(S.Width(), 0);
        EXPECT_EQ(S.Height(), 0);
        // A refused surface counts as owning its pixels, although it has none and Data() is null.
        EXPECT_TRUE(S.OwnsPixels());
        EXPECT_EQ(S.ClipRect(), (TRect{0, 0, 0, 0}));
        EXPECT_EQ(pendril::detail::TRowCache::Scan0(S), nullptr);
        EXPECT_TRUE(S.Row(0).empty());
        EXPECT_EQ(S.Pixels().Data(), nullptr);
        // Drawing has to cope with a null Scan0 and an empty clip; the wide pen makes the stamps
        // reach well beyond the line itself.
        S.SetPenColor(clWhite);
        S.SetPenWidth(9);
        testing::DrawSampleScene(S);
        S.Line(0, 0, 7, 3);
        S.HorzSpan(0, 0, 7, 0);

        // The same through Attach, on a bitmap that had pixels of its own.
        TBitmap B;
        // The 3 x 3 size must not survive: refused rows leave the bitmap empty rather than with
        // its former pixels.
        B.SetWidth(3);
        B.SetHeight(3);
        B.Attach(C.Row0, C.Width, C.Height, C.Stride);
        EXPECT_EQ(B.Width(), 0);
        EXPECT_EQ(B.Height(), 0);
        B.Canvas().FillRect({0, 0, 8, 4});
    }
    // Checked after the loop, so it covers the drawing of all the cases: the 8 * 4 = 32 pixels
    // keep their fill.
    EXPECT_EQ(Buffer.ImagePixels(), std::vector<uint32_t>(32, 0x00123456));
    EXPECT_TRUE(Buffer.GuardsIntact());
}

// Attach releases the bitmap's own memory, so rows inside it are no rows.
TEST(CallerPixels, RowsInTheSurfacesOwnMemoryGiveNoPixels)
{
    for (const TRowOrder Order : {TRowOrder::TopDown, TRowOrder::BottomUp}) {
        TPendril Whole(Order);
        // The surface's own rows, handed back to it unchanged.
        Whole.Attach(pendril::detail::TRowCache::Scan0(Whole), 10, 10, Whole.Pixels().StrideBytes);
        TPendril Part(Order);
        // A block strictly inside the memory, starting at column 1 of row 2. The step of 40 bytes
        // is one row of ten pixels, leading to row 3 when top-down and to row 1 when bottom-up, so
        // both orders stay within the surface's memory.
        Part.Attach(Part.Row(2).data() + 1, 4, 2, 40);
        for (TPendril* S : {&Whole, &Part}) {
            EXPECT_EQ(S->Width(), 0);
            EXPECT_TRUE(S->OwnsPixels());
            EXPECT_EQ(pendril::detail::TRowCache::Scan0(*S), nullptr);
            testing::DrawSampleScene(*S);  // writes nothing, least of all into the released memory
        }
    }
}

TEST(CallerPixels, ASizeChangeMovesToOwnMemoryKeepingTheSharedArea)
{
    for (const TRowOrder Order : {TRowOrder::TopDown, TRowOrder::BottomUp}) {
        TCallerBuffer Buffer(6, 4, 2, Order);
        TPendril S(Buffer.Row0(), 6, 4, Buffer.StrideBytes());
        for (int32_t Y = 0; Y < 4; ++Y)
            for (int32_t X = 0; X < 6; ++X) Buffer.At(X, Y) = uint32_t(10 * Y + X + 1);

        S.SetWidth(6);  // the same size: still the caller's rows
        EXPECT_FALSE(S.OwnsPixels());
        // The first real change of size. It copies the rows out of the buffer, and the width
        // change after it already works on the surface's own memory.
        S.SetHeight(5);
        S.SetWidth(8);
        EXPECT_TRUE(S.OwnsPixels());
        EXPECT_EQ(S.RowOrder(), Order);
        EXPECT_EQ(S.ClipRect(), (TRect{0, 0, 8, 5}));
        EXPECT_EQ(pendril::detail::TRowCache::Scan0(S), S.ScanLine(0));
        // Own rows are 8 * 4 = 32 bytes apart without padding, and the row order of the buffer
        // carries over.
        EXPECT_EQ(pendril::detail::TRowCache::ScanStride(S), Order == TRowOrder::BottomUp ? 32 : -32);
        // Pixel (5, 3) keeps 10 * 3 + 5 + 1 = 36. Columns 6 and 7 must be 0: in the buffer those
        // places are padding holding GuardValue, which a copy by stride instead of by width would
        // bring along.
        for (int32_t Y = 0; Y < 5; ++Y)
            for (int32_t X = 0; X < 8; ++X)
                EXPECT_EQ(S.Row(Y)[size_t(X)], Y < 4 && X < 6 ? uint32_t(10 * Y + X + 1) : 0u) << X << "," << Y;

        // Taken after the move, so that a later write through a leftover pointer to the caller's
        // rows would show as a difference.
        const std::vector<uint32_t> Left = Buffer.ImagePixels();
        S.SetPenWidth(15);
        S.SetPenColor(clWhite);
        S.Line(0, 0, 7, 4);
        S.Canvas().FillRect({0, 0, 8, 5});
        EXPECT_EQ(Buffer.ImagePixels(), Left);
        EXPECT_TRUE(Buffer.GuardsIntact());
    }
}

// The row cache and clip follow every Attach, whether called on the surface
// or through its bitmap; the settings stay.
TEST(CallerPixels, AttachRefreshesTheRowsAndClipAndKeepsTheSettings)
{
    TPendril S;
    S.SetPenWidth(3);
    S.SetPenColor(RgbColor(255, 255, 255));
    TCallerBuffer First(5, 3, 1, TRowOrder::BottomUp);
    TCallerBuffer Second(12, 7, 0, TRowOrder::TopDown);

    S.Attach(First.Row0(), 5, 3, First.StrideBytes());
    EXPECT_EQ(S.ClipRect(), (TRect{0, 0, 5, 3}));
    EXPECT_EQ(pendril::detail::TRowCache::Scan0(S), First.Row0());
    EXPECT_EQ(S.PenWidth(), 3);
    S.Dot(2, 1);
    // The pen is 0x00FFFFFF, yet the pixel under the dot's centre reads 0x00FFFFFE; comparing with
    // the pen colour itself would fail.
    EXPECT_EQ(First.At(2, 1), 0x00FFFFFEu);

    const std::vector<uint32_t> FirstPixels = First.ImagePixels();
    // The cast makes the call through the base class, and the surface's cached rows and clip must
    // still follow.
    static_cast<TBitmap&>(S).Attach(Second.Row0(), 12, 7, Second.StrideBytes());
    EXPECT_EQ(S.ClipRect(), (TRect{0, 0, 12, 7}));
    EXPECT_EQ(pendril::detail::TRowCache::Scan0(S), Second.Row0());
    // Top-down without padding: 12 * 4 = 48 bytes, negated.
    EXPECT_EQ(pendril::detail::TRowCache::ScanStride(S), -48);
    S.Line(0, 0, 11, 6);
    // (11, 6) lies outside the former 5 x 3 clip, so this pixel is drawn only if the clip was
    // renewed.
    EXPECT_EQ(Second.At(11, 6), 0x00FFFFFEu);
    EXPECT_EQ(First.ImagePixels(), FirstPixels);
    EXPECT_TRUE(First.GuardsIntact());
    EXPECT_TRUE(Second.GuardsIntact());
}

}  // namespace
}  // namespace pendril
