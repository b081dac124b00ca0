// SPDX-License-Identifier: MIT
#include "pendril_files/temp_registry.h"

#include <pthread.h>
#include <unistd.h>

#include <array>
#include <cstring>

namespace pendril::files {

namespace {

constexpr int HandledSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

// Two outputs need two slots for their temporaries and two for the kept
// earlier files; the rest is headroom. A slot's path is
// written while the signals are blocked, then published through Used.
struct TSlot {
    volatile sig_atomic_t Used = 0;
    char Path[4096];
};
std::array<TSlot, 8> Slots;
// Registration matters only to the handler: a library user that never
// installs it (Python, the image component) registers nothing.
volatile sig_atomic_t Installed = 0;

void RemoveTempsAndDie(int Signal)
{
    for (auto& Slot : Slots)
        if (Slot.Used) unlink(Slot.Path);
    std::signal(Signal, SIG_DFL);
    raise(Signal);
}

sigset_t HandledSet()
{
    sigset_t Set;
    sigemptyset(&Set);
    for (int S : HandledSignals) sigaddset(&Set, S);
    return Set;
}

}  // namespace

void InstallTempCleanup()
{
    Installed = 1;
    struct sigaction Action {};
    Action.sa_handler = RemoveTempsAndDie;
    Action.sa_mask = HandledSet();
    for (int S : HandledSignals) {
        struct sigaction Old {};
        // A signal ignored by whoever started the program stays ignored.
        if (sigaction(S, nullptr, &Old) == 0 && Old.sa_handler == SIG_IGN) continue;
        sigaction(S, &Action, nullptr);
    }
}

TSignalBlock::TSignalBlock()
{
    const sigset_t Set = HandledSet();
    pthread_sigmask(SIG_BLOCK, &Set, &FPrevious);
}

TSignalBlock::~TSignalBlock() { pthread_sigmask(SIG_SETMASK, &FPrevious, nullptr); }

bool RegisterTemp(const std::string& Path)
{
    if (!Installed) return true;
    if (Path.size() >= sizeof(TSlot::Path)) return false;
    TSignalBlock Block;
    for (auto& Slot : Slots) {
        if (Slot.Used) continue;
        std::memcpy(Slot.Path, Path.c_str(), Path.size() + 1);
        Slot.Used = 1;
        return true;
    }
    return false;
}

void ForgetTemp(const std::string& Path)
{
    TSignalBlock Block;
    for (auto& Slot : Slots)
        if (Slot.Used && Path == Slot.Path) Slot.Used = 0;
}

}  // namespace pendril::files
