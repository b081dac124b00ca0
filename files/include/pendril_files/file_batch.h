// SPDX-License-Identifier: MIT
// Writing files so that a failure changes none of them: every layer of the
// project that writes a file (the renderer, the image component, and through
// it the Python module) writes through here.
//
// - A regular file, or a path not there yet, is written to a temporary
//   beside it, given the replaced file's permission bits (or 0666 less the
//   umask), and renamed into place only once every file of the batch is
//   complete. A symbolic link is followed and stays.
// - A pipe, a device or a socket is opened and written directly, after every
//   temporary: it cannot be taken back, so it goes last.
// - "-", or a path that is the open standard output (device and inode of
//   descriptor 1), goes to the StandardOutput stream when one is given.
// - The earlier file stays reachable until Keep: swapped with the temporary
//   where the file system can exchange two names, else a hard link to it
//   under a hidden name beside it. Where neither is possible the rename
//   still happens, and a later failure's message says that the file could
//   not be put back.
// - Nothing is ever removed or truncated that the batch did not create.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pendril::files {

inline constexpr std::string_view StandardStream = "-";

struct TFileWrite {
    std::string Path;
    std::span<const uint8_t> Bytes;  // the caller's, alive until Prepare returns
};

// Messages name the path as given, escaped (ShowPath), and the cause as the
// system gives it: "out.png: No space left on device".
class TFileBatch {
public:
    // Temporaries are named TempPrefix + six random characters.
    explicit TFileBatch(std::string TempPrefix = ".pendril-") : FTempPrefix(std::move(TempPrefix)) {}
    ~TFileBatch() { Undo(); }
    TFileBatch(const TFileBatch&) = delete;
    TFileBatch& operator=(const TFileBatch&) = delete;

    // Looks at every path first (a folder is refused before anything is
    // written), writes the temporaries, then the direct outputs.
    std::optional<std::string> Prepare(std::span<const TFileWrite> Files, std::ostream* StandardOutput);
    // Renames every temporary into place; on a failure puts back what it had
    // renamed.
    std::optional<std::string> Commit();
    // Makes the renames final and drops the kept earlier files.
    void Keep();
    // Puts back what Commit renamed and removes the temporaries; says which
    // replaced file could not be put back, if one could not.
    std::optional<std::string> Undo();

private:
    enum class TInstalled : uint8_t {
        Not,
        Created,      // a new name: Undo removes it
        Exchanged,    // Temp now holds the earlier file
        Linked,       // Kept is a hard link to the earlier file
        Overwritten,  // the earlier file is gone; Undo cannot help
    };
    struct TPending {
        std::string Temp;         // the complete new file, beside Destination
        std::string Destination;  // after following links
        std::string Shown;        // the path as given
        bool Replaces = false;    // Destination held a file when it was looked at
        TInstalled How = TInstalled::Not;
        std::string Kept;         // for Linked
        int KeepError = 0;        // for Overwritten: why no link could be made
    };
    int Install(TPending& P, int Tries = 3);
    int KeepEarlier(TPending& P);
    void Discard();

    std::string FTempPrefix;
    std::vector<TPending> FPending;
    size_t FInstalled = 0;  // FPending[0 .. FInstalled) are in place
};

// Prepare, Commit and Keep in one.
std::optional<std::string> WriteFiles(std::span<const TFileWrite> Files, std::ostream* StandardOutput = nullptr);

// One file; "-" is then a file of that name.
std::optional<std::string> WriteFile(const std::string& Path, std::span<const uint8_t> Bytes);

namespace testing {
// Makes every exchange of two names fail as on a file system without them
// (EINVAL), or lets them through again; for the tests of the fallback.
void RefuseExchange(bool Refuse);
// Makes every hard link to an earlier file fail (EPERM), as on a file system
// without hard links.
void RefuseLinks(bool Refuse);
}  // namespace testing

}  // namespace pendril::files
