// SPDX-License-Identifier: MIT
// The unit drawing straight into a Cairo RGB24 image surface: Cairo's rows
// (stride from cairo_image_surface_get_data and _get_stride) hold exactly the
// pixels of a surface with memory of its own, and Cairo reads them back.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "pendril/pendril_unit.h"
#include "sample_scene.h"
#include "test_support.h"

namespace pendril {
namespace {

TEST(CairoSurface, DrawingIntoAnRgb24ImageEqualsASurfaceWithItsOwnMemory)
{
    for (const int Width : {61, 64, 1}) {
        const int Height = 23;
        cairo_surface_t* Image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, Width, Height);
        ASSERT_EQ(cairo_surface_status(Image), CAIRO_STATUS_SUCCESS);
        cairo_surface_flush(Image);  // finish Cairo's own drawing before the unit's
        auto* Row0 = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(Image));
        const int Stride = cairo_image_surface_get_stride(Image);

        TPendril Attached(Row0, Width, Height, Stride);
        ASSERT_FALSE(Attached.OwnsPixels());
        ASSERT_EQ(Attached.Width(), Width);
        TPendril Owned(TRowOrder::TopDown);
        Owned.SetWidth(Width);
        Owned.SetHeight(Height);
        // Cairo clears a new image to 0; the owned surface starts at 0 too.
        testing::DrawSampleScene(Attached);
        testing::DrawSampleScene(Owned);
        cairo_surface_mark_dirty(Image);

        EXPECT_TRUE(testing::SamePixels(Attached, Owned)) << "width " << Width;
        // Cairo sees the unit's pixels through its own accessors: a copy
        // made by Cairo holds them row for row (x8r8g8b8: the top byte is
        // unused, and blue lies in the low byte as in the unit).
        cairo_surface_t* Copy = cairo_image_surface_create(CAIRO_FORMAT_RGB24, Width, Height);
        cairo_t* Context = cairo_create(Copy);
        cairo_set_source_surface(Context, Image, 0, 0);
        cairo_set_operator(Context, CAIRO_OPERATOR_SOURCE);
        cairo_paint(Context);
        cairo_destroy(Context);
        cairo_surface_flush(Copy);
        const auto* CopyData = cairo_image_surface_get_data(Copy);
        const int CopyStride = cairo_image_surface_get_stride(Copy);
        for (int Y = 0; Y < Height; ++Y) {
            const auto* Row = reinterpret_cast<const uint32_t*>(CopyData + Y * CopyStride);
            for (int X = 0; X < Width; ++X)
                ASSERT_EQ(Row[X] & 0x00FFFFFFu, Owned.Row(Y)[size_t(X)] & 0x00FFFFFFu) << X << "," << Y;
        }
        cairo_surface_destroy(Copy);
        cairo_surface_destroy(Image);
    }
}

}  // namespace
}  // namespace pendril
