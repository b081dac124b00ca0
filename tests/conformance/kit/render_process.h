// SPDX-License-Identifier: MIT
// Runs the renderer on one scene script as a child process, the way a user
// runs it: pendril-render --raw OUT.bin SCRIPT, print lines on standard output.
#pragma once

#include <string>
#include <vector>

namespace pendril::conformance {

struct RenderCommand {
    std::vector<std::string> Launcher;  // e.g. an emulator and its options; may be empty
    std::string Renderer;               // path of pendril-render
};

struct RenderResult {
    bool Ran = false;   // the child started and exited normally
    int ExitCode = -1;
    std::string Raw;     // the --raw file
    std::string Printed; // standard output
    std::string Errors;  // standard error, or why the child did not run
};

// WorkStem names the scratch files (WorkStem.bin, .out, .err); they are
// removed again before the call returns.
RenderResult RenderScene(const RenderCommand& Command, const std::string& ScriptPath, const std::string& WorkStem);

}  // namespace pendril::conformance
