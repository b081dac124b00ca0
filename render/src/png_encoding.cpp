#include "png_encoding.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <vector>

namespace pendril::render {

namespace {

// libpng reports errors by longjmp to the setjmp below. Only this function's
// frame and libpng's lie between the two, and the row buffer belongs to the
// caller, so the jump skips no destructor.
bool WritePngRows(const TBitmap& Surface, std::FILE* File, std::vector<png_byte>& Row)
{
    png_structp Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!Png) return false;
    png_infop Info = png_create_info_struct(Png);
    if (!Info || setjmp(png_jmpbuf(Png))) {
        png_destroy_write_struct(&Png, Info ? &Info : nullptr);
        return false;
    }
    png_init_io(Png, File);
    png_set_IHDR(Png, Info, static_cast<png_uint_32>(Surface.Width()),
                 static_cast<png_uint_32>(Surface.Height()), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(Png, Info);
    for (int32_t Y = 0; Y < Surface.Height(); ++Y) {
        const uint32_t* Pixels = Surface.ScanLine(Y);
        for (int32_t X = 0; X < Surface.Width(); ++X) {
            const uint32_t P = Pixels[X];
            png_byte* Out = &Row[static_cast<size_t>(X) * 3];
            Out[0] = static_cast<png_byte>(P >> 16);
            Out[1] = static_cast<png_byte>(P >> 8);
            Out[2] = static_cast<png_byte>(P);
        }
        png_write_row(Png, Row.data());
    }
    png_write_end(Png, nullptr);
    png_destroy_write_struct(&Png, &Info);
    return true;
}

}  // namespace

bool EncodePng(const TBitmap& Surface, std::FILE* File)
{
    std::vector<png_byte> Row(static_cast<size_t>(Surface.Width()) * 3);
    return WritePngRows(Surface, File, Row);
}

bool EncodeRaw(const TBitmap& Surface, std::FILE* File)
{
    if (Surface.Width() <= 0 || Surface.Height() <= 0) return true;
    std::vector<unsigned char> Row(static_cast<size_t>(Surface.Width()) * 4);
    for (int32_t Y = 0; Y < Surface.Height(); ++Y) {
        const uint32_t* Pixels = Surface.ScanLine(Y);
        for (int32_t X = 0; X < Surface.Width(); ++X)
            for (int B = 0; B < 4; ++B)
                Row[static_cast<size_t>(X) * 4 + static_cast<size_t>(B)] =
                    static_cast<unsigned char>(Pixels[X] >> (8 * B));
        if (std::fwrite(Row.data(), 1, Row.size(), File) != Row.size()) return false;
    }
    return true;
}

}  // namespace pendril::render
