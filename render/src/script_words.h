// SPDX-License-Identifier: MIT
// The lexical layer of scene scripts: words, numbers and colours, and how a
// word is shown back to the user in a message.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pendril::render {

// The words of one line, split at spaces and tabs; no word is empty.
std::vector<std::string_view> SplitWords(std::string_view Line);

inline bool IsCommentWord(std::string_view Word) { return !Word.empty() && Word.front() == '#'; }

// Decimal with an optional sign, or hexadecimal after "0x" without a sign.
// Values beyond +-2^40 come back as +-2^40, which no argument range admits,
// so that a range check rejects them instead of seeing a wrapped value.
std::optional<int64_t> ParseInteger(std::string_view Word);

// "#RRGGBB", six hex digits in either case; the result is 0x00RRGGBB.
std::optional<uint32_t> ParseRgb(std::string_view Word);

// The word for a message: bytes outside printable ASCII as \xHH and long
// words cut short, so that a message always stays one short line. Quoted puts
// it in double quotes (and escapes quotes and backslashes).
std::string ShowWord(std::string_view Word, bool Quoted = true);

}  // namespace pendril::render
