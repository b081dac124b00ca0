// SPDX-License-Identifier: MIT
#include "png_failure.h"

#include <cstdio>

namespace pendril::image {

void RecordPngError(png_structp Png, png_const_charp Message)
{
    auto* Failure = static_cast<TPngFailure*>(png_get_error_ptr(Png));
    // A longer message is cut to 159 characters and still terminated.
    if (Failure) std::snprintf(Failure->Message, sizeof Failure->Message, "%s", Message ? Message : "");
    // libpng does not allow its error handler to return; the jump makes the caller's setjmp return
    // 1, which it turns into false.
    png_longjmp(Png, 1);
}

void IgnorePngWarning(png_structp, png_const_charp) {}

std::string DescribePngFailure(const char* What, const TPngFailure& Failure)
{
    std::string Text = What;
    if (Failure.Message[0]) Text += std::string(": ") + Failure.Message;
    return Text;
}

}  // namespace pendril::image
