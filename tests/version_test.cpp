// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "pendril/version.h"

namespace {

// Joins the numeric macros with dots and compares the result with the string macro, then that with
// the linked library's answer.
TEST(Version, LinkedLibraryMatchesTheHeaderMacros)
{
    const std::string FromMacros = std::to_string(PENDRIL_VERSION_MAJOR) + "." +
                                   std::to_string(PENDRIL_VERSION_MINOR) + "." +
                                   std::to_string(PENDRIL_VERSION_PATCH);
    EXPECT_EQ(FromMacros, PENDRIL_VERSION_STRING);
    // Stops here on null, which std::string cannot be built from.
    ASSERT_NE(pendril::Version(), nullptr);
    EXPECT_EQ(std::string(pendril::Version()), PENDRIL_VERSION_STRING);
}

}  // namespace
