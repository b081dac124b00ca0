/* SPDX-License-Identifier: MIT */
/* The C interface from a C99 program: the tester's line drawn through it
 * gives the C++ unit's pixels (the draw rectangle the worked example names),
 * errors come back as statuses with messages, and a PNG goes out and back. */
#include <pendril/pendril.h>

#include <stdio.h>
#include <string.h>

/* Runs one C program through the library and turns the outcome into an exit code. main draws on
   one surface, writes it to the PNG path in argv[1] and reads it into a second surface for
   comparison, then tries bad arguments and a surface over its own array. Failed checks add to a
   shared counter and the run goes on. */
static int Failures = 0;

/* The do/while (0) makes the macro a single statement, so it also works with a semicolon in an
   unbraced if/else. */
#define CHECK(condition)                                                   \
    do {                                                                   \
        if (!(condition)) {                                                \
            fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, #condition); \
            ++Failures;                                                    \
        }                                                                  \
    } while (0)

int main(int argc, char** argv)
{
    pendril_surface* s = NULL;
    pendril_surface* back = NULL;
    int32_t rect[4];
    /* Starts nonzero so that the later test for 0 passes only if the compare call stores its
       result. */
    uint64_t differing = 99;
    uint32_t caller[4 * 3];
    pendril_surface* over = NULL;
    pendril_surface* none = NULL;
    const int32_t triangle[] = {2, 2, 20, 4, 8, 9};
    if (argc < 2) return 2;

    CHECK(pendril_surface_create(561, 61, &s) == PENDRIL_OK);
    pendril_clear(s, 0xFFFFFF);
    pendril_set_pen_width(s, 3);
    pendril_set_line_pattern(s, 1);
    pendril_line(s, 15, 30, 545, 30);
    pendril_draw_rect(s, rect);
    /* The margin is 3 on each side: 15 - 3 = 12, 30 - 3 = 27, 545 + 3 = 548, 30 + 3 = 33. */
    CHECK(rect[0] == 12 && rect[1] == 27 && rect[2] == 548 && rect[3] == 33);
    CHECK(pendril_surface_row(s, 30)[15] == 0 && pendril_surface_row(s, 0)[0] == 0xFFFFFF);
    /* Without this the rectangle would still cover the earlier drawing, not just the polygon. */
    pendril_reset_changed_rect(s);
    pendril_set_fill_color(s, 0xFF0000);
    pendril_fill_polygon(s, triangle, 3);
    pendril_changed_rect(s, rect);
    /* Vertices span x 2..20 and y 2..9; the 3-pixel pen adds one pixel around, and right and
       bottom are exclusive, giving 22 and 11. */
    CHECK(rect[0] == 1 && rect[1] == 1 && rect[2] == 22 && rect[3] == 11);

    CHECK(pendril_write_png(s, argv[1], 1) == PENDRIL_OK);
    CHECK(pendril_surface_create(0, 0, &back) == PENDRIL_OK);
    CHECK(pendril_read_png(back, argv[1]) == PENDRIL_OK);
    CHECK(pendril_compare(s, back, &differing) == PENDRIL_OK && differing == 0);

    /* Errors: statuses and messages, never a crash. */
    CHECK(pendril_surface_create(70000, 1, &none) == PENDRIL_ERROR_ARGUMENT && none == NULL);
    CHECK(strstr(pendril_last_error(), "0..65536") != NULL);
    CHECK(pendril_write_png(s, argv[1], 17) == PENDRIL_ERROR_ARGUMENT);
    CHECK(pendril_read_png(back, "/no/such/file.png") == PENDRIL_ERROR_IMAGE);
    CHECK(strstr(pendril_last_error(), "/no/such/file.png") != NULL);
    CHECK(pendril_surface_resize(NULL, 1, 1) == PENDRIL_ERROR_ARGUMENT);
    pendril_line(NULL, 0, 0, 5, 5);
    /* Rows run 0..60, so 61 is the first one past the end. */
    CHECK(pendril_surface_row(s, 61) == NULL && pendril_surface_width(NULL) == 0);

    /* The caller's pixels, drawn into in place. */
    memset(caller, 0, sizeof caller);
    CHECK(pendril_surface_create_over(caller, 4, 3, 16, &over) == PENDRIL_OK);
    pendril_horz_span(over, -5, 1, 2, 0x123456);
    /* Row 1 starts at index 4; the span clips to x 0..2, indices 4..6, leaving 7 untouched. */
    CHECK(caller[4] == 0x123456 && caller[6] == 0x123456 && caller[7] == 0 && caller[0] == 0);
    CHECK(pendril_surface_create_over(NULL, 4, 3, 16, &none) == PENDRIL_ERROR_ARGUMENT && none == NULL);

    pendril_surface_destroy(over);
    pendril_surface_destroy(back);
    pendril_surface_destroy(s);
    pendril_surface_destroy(NULL);
    CHECK(strlen(pendril_version()) > 0);
    return Failures == 0 ? 0 : 1;
}
