// SPDX-License-Identifier: MIT
// What the tests of file writers need from the system: file states to
// compare before and after a write, private device nodes, and mounts in a
// mount namespace of the test's own. Each setup that needs privileges gives
// the reason it cannot be had, for GTEST_SKIP.
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>

namespace pendril::testing {

inline std::optional<std::string> FileText(const std::string& Path)
{
    std::ifstream In(Path, std::ios::binary);
    if (!In) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

// What a file is: absent, or its bytes and permission bits (links followed).
struct TFileState {
    bool Exists = false;
    std::string Bytes;
    mode_t Mode = 0;
    bool operator==(const TFileState&) const = default;
};

inline TFileState StateOf(const std::string& Path)
{
    struct stat Info {};
    if (stat(Path.c_str(), &Info) != 0) return {};
    return {true, S_ISREG(Info.st_mode) ? FileText(Path).value_or("") : "", Info.st_mode & 07777};
}

inline void PrintTo(const TFileState& S, std::ostream* Out)
{
    if (!S.Exists) *Out << "(absent)";
    else *Out << "mode " << std::oct << S.Mode << std::dec << ", " << S.Bytes.size() << " bytes";
}

// A character device node of the given numbers at Path; the reason if not.
inline std::optional<std::string> MakeCharDevice(const std::string& Path, unsigned Major, unsigned Minor)
{
    if (mknod(Path.c_str(), S_IFCHR | 0666, makedev(Major, Minor)) != 0)
        return "cannot create a device node: " + std::string(std::strerror(errno)) + " (needs root)";
    const int Fd = open(Path.c_str(), O_WRONLY);
    if (Fd < 0) {
        const std::string Why = "cannot open a private device node: " + std::string(std::strerror(errno));
        unlink(Path.c_str());
        return Why;
    }
    close(Fd);
    return std::nullopt;
}

// Puts the test process in a mount namespace of its own, once, so that its
// mounts are seen by it and its children only, and go when it ends.
inline std::optional<std::string> PrivateMounts()
{
    static const std::optional<std::string> Why = []() -> std::optional<std::string> {
        if (unshare(CLONE_NEWNS) != 0)
            return "cannot have a mount namespace: " + std::string(std::strerror(errno)) + " (needs root)";
        if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return "cannot make the mounts private: " + std::string(std::strerror(errno));
        return std::nullopt;
    }();
    return Why;
}

// A mount at Target until the end of the scope.
class TMount {
public:
    // Source "tmpfs" with Options "size=..." mounts a tmpfs; otherwise
    // Source is bound onto Target, read-only if asked.
    TMount(const std::string& Source, const std::string& Target, const std::string& Options = "",
           bool ReadOnly = false)
        : FTarget(Target)
    {
        const bool Tmpfs = Source == "tmpfs";
        if (mount(Source.c_str(), Target.c_str(), Tmpfs ? "tmpfs" : nullptr, Tmpfs ? 0 : MS_BIND,
                  Options.empty() ? nullptr : Options.c_str()) != 0) {
            FWhy = "cannot mount: " + std::string(std::strerror(errno));
            return;
        }
        if (ReadOnly && mount(nullptr, Target.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            FWhy = "cannot make a mount read-only: " + std::string(std::strerror(errno));
    }
    ~TMount() { umount2(FTarget.c_str(), MNT_DETACH); }
    TMount(const TMount&) = delete;
    TMount& operator=(const TMount&) = delete;

    const std::optional<std::string>& Failure() const { return FWhy; }

private:
    std::string FTarget;
    std::optional<std::string> FWhy;
};

}  // namespace pendril::testing
