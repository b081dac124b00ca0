// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace pendril::render {

// The --help text: the options, then every command with its arguments, one
// line each, from the parser's own table.
std::string UsageText();

}  // namespace pendril::render
