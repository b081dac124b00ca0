// The pendril-render program as a function, so that tests drive it in process:
//   pendril-render [-o OUT.png] [--raw OUT.bin] [SCRIPT]
// Returns the exit status: 0 on success, 1 when the script, the drawing or an
// output fails, 2 for a bad command line. Every failure writes one line to Err.
#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace pendril::render {

int RenderMain(std::span<const std::string_view> Args, std::istream& In, std::ostream& Out, std::ostream& Err);

}  // namespace pendril::render
