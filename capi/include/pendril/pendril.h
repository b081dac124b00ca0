/* SPDX-License-Identifier: MIT */
/* The C interface of Pendril (C99): a surface behind an opaque handle, its
 * settings, every drawing call, and PNG files and comparison. No exception
 * crosses it: a call that can fail returns a pendril_status, and
 * pendril_last_error() gives its message (per thread, until the next failing
 * call). A null handle is an argument error for calls that return a status
 * and does nothing in the others. Colours: 0xRRGGBB everywhere (the pen's
 * stored value gets the colour tag in its lowest blue bits, as in C++). */
#ifndef PENDRIL_PENDRIL_H
#define PENDRIL_PENDRIL_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#define PENDRIL_C_API __declspec(dllexport)
#else
#define PENDRIL_C_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct pendril_surface pendril_surface;

typedef enum pendril_status {
    PENDRIL_OK = 0,
    PENDRIL_ERROR_ARGUMENT = 1, /* a null handle or pointer, a size or scale out of range */
    PENDRIL_ERROR_MEMORY = 2,   /* no memory for the pixels */
    PENDRIL_ERROR_IMAGE = 3     /* a PNG that cannot be read or written; the message names the file */
} pendril_status;

PENDRIL_C_API const char* pendril_last_error(void);
PENDRIL_C_API const char* pendril_version(void);

/* Surfaces: of their own pixels (every pixel 0), or drawing into the
 * caller's rows (row0 the top row, stride_bytes from one row to the next,
 * negative for bottom-up buffers), as TPendril does. Sides are 0..65536. */
PENDRIL_C_API pendril_status pendril_surface_create(int32_t width, int32_t height, pendril_surface** out);
PENDRIL_C_API pendril_status pendril_surface_create_over(uint32_t* row0, int32_t width, int32_t height,
                                                         ptrdiff_t stride_bytes, pendril_surface** out);
PENDRIL_C_API void pendril_surface_destroy(pendril_surface* surface);
PENDRIL_C_API pendril_status pendril_surface_resize(pendril_surface* surface, int32_t width, int32_t height);
PENDRIL_C_API int32_t pendril_surface_width(const pendril_surface* surface);
PENDRIL_C_API int32_t pendril_surface_height(const pendril_surface* surface);
/* Row y's first pixel, 0x00RRGGBB words; null outside 0..height - 1. */
PENDRIL_C_API uint32_t* pendril_surface_row(pendril_surface* surface, int32_t y);

/* Settings, as the C++ setters take them (bytes clamped to 0..255). */
PENDRIL_C_API void pendril_set_pen_color(pendril_surface* surface, uint32_t rgb);
PENDRIL_C_API void pendril_set_pen_width(pendril_surface* surface, int width);
PENDRIL_C_API void pendril_set_line_pattern(pendril_surface* surface, int pattern);
PENDRIL_C_API void pendril_set_line_ends(pendril_surface* surface, int bits);
PENDRIL_C_API void pendril_set_color_tag(pendril_surface* surface, int tag);
PENDRIL_C_API void pendril_set_fill_color(pendril_surface* surface, uint32_t rgb);
PENDRIL_C_API void pendril_set_fill_polygons(pendril_surface* surface, int fill);
PENDRIL_C_API void pendril_set_hatch(pendril_surface* surface, int kind);
/* 0: solid, 8 or 24: through that hatch mask; other values solid. */
PENDRIL_C_API void pendril_set_fill_hatch(pendril_surface* surface, int mode);
/* enabled 0: pixels under clear mask bits stay; otherwise they take rgb. */
PENDRIL_C_API void pendril_set_hatch_background(pendril_surface* surface, int enabled, uint32_t rgb);

/* Drawing. fill_polygon takes count points as x0, y0, x1, y1, ...; counts
 * outside 3..40 draw nothing. clear and canvas_line go through the canvas. */
PENDRIL_C_API void pendril_dot(pendril_surface* surface, int32_t x, int32_t y);
PENDRIL_C_API void pendril_stamp_pen(pendril_surface* surface, int32_t x, int32_t y);
PENDRIL_C_API void pendril_line(pendril_surface* surface, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
PENDRIL_C_API void pendril_plain_line(pendril_surface* surface, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
PENDRIL_C_API void pendril_horz_span(pendril_surface* surface, int32_t x1, int32_t y, int32_t x2, uint32_t rgb);
PENDRIL_C_API void pendril_fill_polygon(pendril_surface* surface, const int32_t* xy, size_t count);
PENDRIL_C_API void pendril_clear(pendril_surface* surface, uint32_t rgb);
PENDRIL_C_API void pendril_canvas_line(pendril_surface* surface, uint32_t rgb, int32_t x1, int32_t y1, int32_t x2,
                                       int32_t y2);

/* Rectangles as left, top, right, bottom (right and bottom exclusive). */
PENDRIL_C_API void pendril_draw_rect(const pendril_surface* surface, int32_t out[4]);
PENDRIL_C_API void pendril_changed_rect(const pendril_surface* surface, int32_t out[4]);
PENDRIL_C_API void pendril_reset_changed_rect(pendril_surface* surface);

/* PNG files (scale 1..16) and the exact comparison of two surfaces:
 * *differing is the count of pixel words that differ over the larger area. */
PENDRIL_C_API pendril_status pendril_write_png(const pendril_surface* surface, const char* path, int scale);
PENDRIL_C_API pendril_status pendril_read_png(pendril_surface* surface, const char* path);
PENDRIL_C_API pendril_status pendril_compare(const pendril_surface* expected, const pendril_surface* actual,
                                             uint64_t* differing);

#ifdef __cplusplus
}
#endif

#endif
