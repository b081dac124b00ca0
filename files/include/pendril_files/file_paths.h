// SPDX-License-Identifier: MIT
// What an output path leads to once its symbolic links are followed, and
// which file that is, for telling two paths to one file apart.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <tuple>

namespace pendril::files {

enum class TPathKind : uint8_t {
    Missing,  // nothing there yet (its folder may be missing too)
    Regular,  // replaced through a temporary and a rename
    Folder,   // refused
    Direct,   // a pipe, device or socket: opened and written
};

struct TResolvedPath {
    TPathKind Kind = TPathKind::Missing;
    std::string Path;  // a file's real path; the missing name links lead to; else as given
    struct stat Info {};  // when the path exists
};

// Follows Path's links. Returns the errno of a failure (a loop, a folder
// not searchable), or 0.
int ResolvePath(const std::string& Path, TResolvedPath& Out);

// The folder part of Path, "." when it has none.
std::string FolderOf(const std::string& Path);

// A file's identity: device and inode of the file, or for a path not there
// yet, of its folder together with its name.
struct TFileIdentity {
    dev_t Device = 0;
    ino_t Inode = 0;
    std::string Name;
    bool operator==(const TFileIdentity&) const = default;
};

// False when the file cannot be looked at; it then matches no other.
bool IdentifyFile(const std::string& Path, TFileIdentity& Out);

// True when Path, links followed, is the file open as descriptor Fd, and Fd
// is open for writing (Writing) or for reading: "/dev/stdout", a link to it
// or the file standard output was redirected to, for Fd 1. A descriptor that
// is closed, or held open the other way round (as the renderer holds a
// closed standard stream), is no file.
bool IsOpenAs(const std::string& Path, int Fd, bool Writing);

}  // namespace pendril::files
