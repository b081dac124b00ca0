// SPDX-License-Identifier: MIT
#include "pendril_files/file_paths.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

namespace pendril::files {

namespace {

// As many links as the system itself follows in one path.
constexpr int MaxLinks = 40;

std::string NameOf(const std::string& Path)
{
    const auto Slash = Path.rfind('/');
    return Slash == std::string::npos ? Path : Path.substr(Slash + 1);
}

}  // namespace

std::string FolderOf(const std::string& Path)
{
    const auto Slash = Path.rfind('/');
    if (Slash == std::string::npos) return ".";
    return Slash == 0 ? "/" : Path.substr(0, Slash);
}

int ResolvePath(const std::string& Path, TResolvedPath& Out)
{
    // The system follows the links of a path that leads somewhere, the
    // magic ones of /proc (such as /dev/stdout) included, whose text names
    // no path; so only a regular file's real path is asked for, to put the
    // temporary beside it.
    struct stat Info {};
    if (stat(Path.c_str(), &Info) == 0) {
        if (S_ISDIR(Info.st_mode)) {
            Out = {TPathKind::Folder, Path, Info};
        } else if (!S_ISREG(Info.st_mode)) {
            Out = {TPathKind::Direct, Path, Info};
        } else {
            char* Real = realpath(Path.c_str(), nullptr);
            if (!Real) return errno;
            Out = {TPathKind::Regular, Real, Info};
            std::free(Real);
        }
        return 0;
    }
    if (errno != ENOENT) return errno;
    // Nothing there: a missing name, or links to one, followed by hand.
    std::string Current = Path;
    for (int Links = 0; Links <= MaxLinks; ++Links) {
        if (lstat(Current.c_str(), &Info) != 0) {
            if (errno != ENOENT) return errno;
            Out = {TPathKind::Missing, Current, {}};
            return 0;
        }
        if (!S_ISLNK(Info.st_mode)) return EAGAIN;  // appeared while looked at
        std::vector<char> Target(static_cast<size_t>(Info.st_size > 0 ? Info.st_size : PATH_MAX) + 1);
        const ssize_t Length = readlink(Current.c_str(), Target.data(), Target.size());
        if (Length < 0) return errno;
        if (static_cast<size_t>(Length) >= Target.size()) return ENAMETOOLONG;  // changed while read
        const std::string Next(Target.data(), static_cast<size_t>(Length));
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
    struct stat Folder {};
    if (stat(FolderOf(Resolved.Path).c_str(), &Folder) != 0) return false;
    Out = {Folder.st_dev, Folder.st_ino, NameOf(Resolved.Path)};
    return true;
}

bool IsOpenAs(const std::string& Path, int Fd, bool Writing)
{
    const int Flags = fcntl(Fd, F_GETFL);
    if (Flags < 0) return false;
    const int Access = Flags & O_ACCMODE;
    if (Access == (Writing ? O_RDONLY : O_WRONLY)) return false;
    struct stat Open {}, Named {};
    if (fstat(Fd, &Open) != 0 || stat(Path.c_str(), &Named) != 0) return false;
    return Open.st_dev == Named.st_dev && Open.st_ino == Named.st_ino;
}

}  // namespace pendril::files
