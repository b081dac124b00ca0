// SPDX-License-Identifier: MIT
// Temporary output files that an interrupt, termination, hang-up or broken
// pipe signal removes before the program dies of it. The signal handler only
// unlinks the names registered here, which is async-signal-safe.
#pragma once

#include <csignal>
#include <string>

namespace pendril::files {

// Installs the handlers; the program calls it once at start. Without it
// (the library used in process) temporaries are still removed on every
// return path, only not on a signal.
void InstallTempCleanup();

// Blocks the handled signals while alive: a temporary is created and
// registered, or the renames run, as one step that no signal splits.
class TSignalBlock {
public:
    TSignalBlock();
    ~TSignalBlock();
    TSignalBlock(const TSignalBlock&) = delete;
    TSignalBlock& operator=(const TSignalBlock&) = delete;

private:
    sigset_t FPrevious;
};

// Registers Path for removal on a signal; false when every slot is taken
// or the path is too long for one, and the caller must not go on.
bool RegisterTemp(const std::string& Path);
void ForgetTemp(const std::string& Path);

}  // namespace pendril::files
