// SPDX-License-Identifier: MIT
// The language reference, the manual page and --help name every command the
// parser knows, with its arguments as the parser reads them, and every print
// item. The lists come from the parser's own table, so a command added
// there and not described fails here.
#include <gtest/gtest.h>

#include "pendril_render/commands.h"
#include "render_test_support.h"

namespace pendril::render {
namespace {

const std::filesystem::path Source = PENDRIL_SOURCE_DIR;

// In a manual page a hyphen is written "\-".
std::string ManEscaped(std::string_view Text)
{
    std::string Out;
    for (char C : Text) Out += C == '-' ? std::string("\\-") : std::string(1, C);
    return Out;
}

std::string Syntax(const TCommandSpec& C) { return CommandSyntax(C); }

TEST(Docs, EveryCommandIsInTheReferenceTheManualAndHelp)
{
    const auto Reference = testing::ReadFile(Source / "docs/script.md");
    const auto Manual = testing::ReadFile(Source / "docs/pendril-render.1");
    ASSERT_TRUE(Reference && Manual);
    const auto Help = testing::Render({"--help"});
    ASSERT_EQ(Help.Status, 0);
    for (const auto& C : CommandSpecs()) {
        SCOPED_TRACE(C.Name);
        EXPECT_NE(Reference->find("- `" + Syntax(C) + "`: "), std::string::npos) << "docs/script.md";
        EXPECT_NE(Manual->find(".B \"" + ManEscaped(Syntax(C)) + "\"\n"), std::string::npos)
            << "docs/pendril-render.1";
        EXPECT_NE(Help.Out.find("\n  " + Syntax(C) + " "), std::string::npos) << "--help";
    }
}

TEST(Docs, EveryPrintLineIsInTheReferenceTheManualAndHelp)
{
    const auto Reference = testing::ReadFile(Source / "docs/script.md");
    const auto Manual = testing::ReadFile(Source / "docs/pendril-render.1");
    ASSERT_TRUE(Reference && Manual);
    const auto Help = testing::Render({"--help"});
    const auto WhatLine = Help.Out.substr(Help.Out.find("WHAT:"));
    const auto Listed = WhatLine.substr(0, WhatLine.find('\n')) + " ";
    for (const auto& P : PrintItemSpecs()) {
        SCOPED_TRACE(P.Name);
        const std::string Command = "print " + std::string(P.Name);
        EXPECT_NE(Reference->find("| `" + Command + "` | `" + std::string(P.Name) + " "), std::string::npos)
            << "docs/script.md";
        EXPECT_NE(Manual->find(".B \"" + ManEscaped(Command) + "\"\n" + ManEscaped(P.Name) + " "), std::string::npos)
            << "docs/pendril-render.1";
        EXPECT_NE(Listed.find(std::string(" ").append(P.Name).append(" ")), std::string::npos) << "--help";
    }
}

}  // namespace
}  // namespace pendril::render
