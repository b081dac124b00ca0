// SPDX-License-Identifier: MIT
// Paths and words in messages: control bytes, invalid UTF-8, quotes and
// backslashes never reach the terminal as they are.
#include <gtest/gtest.h>

#include "pendril_files/shown_bytes.h"

namespace pendril::files {
namespace {

TEST(ShownBytes, EscapesEverythingButPrintableAscii)
{
    struct TCase {
        std::string_view Text;
        bool Quoted;
        size_t Shown;
        const char* Expected;
    };
    using namespace std::string_view_literals;
    for (const auto& C : {
             TCase{"out.png", false, std::string_view::npos, "out.png"},
             TCase{"a\nb\x1B[2J", false, std::string_view::npos, "a\\x0Ab\\x1B[2J"},
             TCase{"caf\xC3\xA9 \xFF", false, std::string_view::npos, "caf\\xC3\\xA9 \\xFF"},
             TCase{"say \"\\\"", true, std::string_view::npos, "\"say \\x22\\x5C\\x22\""},
             TCase{"nul\0x"sv, false, std::string_view::npos, "nul\\x00x"},
             TCase{"abcdef", true, 3, "\"abc...\""},
             TCase{"abc", true, 3, "\"abc\""},
             TCase{"", true, 3, "\"\""},
         }) {
        EXPECT_EQ(ShowBytes(C.Text, C.Quoted, C.Shown), C.Expected) << C.Expected;
    }
    EXPECT_EQ(ShowPath("/tmp/\x7F"), "/tmp/\\x7F");
}

}  // namespace
}  // namespace pendril::files
