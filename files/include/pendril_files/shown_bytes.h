// SPDX-License-Identifier: MIT
// Words and paths as messages show them: bytes outside printable ASCII as
// \xHH, so that a control byte or invalid UTF-8 never reaches a terminal and
// a message stays one line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pendril::files {

// Text's bytes, at most Shown of them followed by "..." when there are more.
// Quoted puts the result in double quotes. Quotes and backslashes are always
// escaped, so that a shown word reads back as exactly one word.
std::string ShowBytes(std::string_view Text, bool Quoted, size_t Shown = std::string_view::npos);

// A path in a message: every byte, escaped, unquoted.
inline std::string ShowPath(std::string_view Path) { return ShowBytes(Path, false); }

}  // namespace pendril::files
