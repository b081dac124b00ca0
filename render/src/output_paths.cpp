// SPDX-License-Identifier: MIT
#include "output_paths.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

namespace pendril::render {

namespace {

// As many links as the system itself follows in one path.
constexpr int MaxLinks = 40;

// The part after the last slash, or the whole path when there is none.
std::string NameOf(const std::string& Path)
{
    const auto Slash = Path.rfind('/');
    return Slash == std::string::npos ? Path : Path.substr(Slash + 1);
}

}  // namespace

// A bare name lies in ".", and "/x" in "/" rather than in an empty path.
std::string FolderOf(const std::string& Path)
{
    const auto Slash = Path.rfind('/');
    if (Slash == std::string::npos) return ".";
    return Slash == 0 ? "/" : Path.substr(0, Slash);
}

// Returns 0 or an errno value, and sets Out only with 0. A missing file is no error: a dangling
// link gives the name it points to.
int ResolvePath(const std::string& Path, TResolvedPath& Out)
{
    std::string Current = Path;
    // Forty links are followed and the last round looks at where they led; a forty-first link ends
    // in ELOOP.
    for (int Links = 0; Links <= MaxLinks; ++Links) {
        struct stat Info {};
        if (lstat(Current.c_str(), &Info) != 0) {
            if (errno != ENOENT) return errno;
            Out = {TPathKind::Missing, Current, {}};
            return 0;
        }
        if (!S_ISLNK(Info.st_mode)) {
            const TPathKind Kind = S_ISREG(Info.st_mode)   ? TPathKind::Regular
                                   : S_ISDIR(Info.st_mode) ? TPathKind::Folder
                                                           : TPathKind::Direct;
            Out = {Kind, Current, Info};
            return 0;
        }
        // The spare byte shows a link that grew since lstat: readlink then fills the whole buffer.
        std::vector<char> Target(static_cast<size_t>(Info.st_size > 0 ? Info.st_size : PATH_MAX) + 1);
        const ssize_t Length = readlink(Current.c_str(), Target.data(), Target.size());
        if (Length < 0) return errno;
        if (static_cast<size_t>(Length) >= Target.size()) return ENAMETOOLONG;  // changed while read
        const std::string Next(Target.data(), static_cast<size_t>(Length));
        // A relative target counts from the link's own folder: "a/b" pointing to "c" gives "a/c".
        Current = Next.starts_with('/') ? Next : FolderOf(Current) + "/" + Next;
    }
    return ELOOP;
}

bool IdentifyFile(const std::string& Path, TFileIdentity& Out)
{
    TResolvedPath Resolved;
    if (ResolvePath(Path, Resolved) != 0) return false;
    if (Resolved.Kind != TPathKind::Missing) {
        Out = {Resolved.Info.st_dev, Resolved.Info.st_ino, {}};
        return true;
    }
    // A missing file has no inode, so its folder's identity and its name stand for it; "x" and
    // "./x" thus come out equal.
    struct stat Folder {};
    if (stat(FolderOf(Resolved.Path).c_str(), &Folder) != 0) return false;
    Out = {Folder.st_dev, Folder.st_ino, NameOf(Resolved.Path)};
    return true;
}

}  // namespace pendril::render
