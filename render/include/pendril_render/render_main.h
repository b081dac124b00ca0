// SPDX-License-Identifier: MIT
// The pendril-render program as a function, so that tests drive it in process:
//   pendril-render [OPTIONS] [SCRIPT]
// Returns the exit status: 0 on success, 1 when the script, the drawing, an
// output or standard output fails, 2 for a bad command line. Every failure
// writes one line to Err. Out is standard output: the print lines, and an
// output named "-".
#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace pendril::render {

int RenderMain(std::span<const std::string_view> Args, std::istream& In, std::ostream& Out, std::ostream& Err);

}  // namespace pendril::render
