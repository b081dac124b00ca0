// SPDX-License-Identifier: MIT
#include "pendril_files/file_batch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>

#include "pendril_files/file_paths.h"
#include "pendril_files/shown_bytes.h"
#include "pendril_files/temp_registry.h"

namespace pendril::files {

namespace {

std::atomic<bool> ExchangeRefused{false};
std::atomic<bool> LinksRefused{false};

std::string Failure(const std::string& Path, int Error) { return ShowPath(Path) + ": " + std::strerror(Error); }

// 0, or the errno of the write that failed.
int WriteAll(int Fd, std::span<const uint8_t> Bytes)
{
    size_t Done = 0;
    while (Done < Bytes.size()) {
        const ssize_t N = write(Fd, Bytes.data() + Done, Bytes.size() - Done);
        if (N < 0 && errno == EINTR) continue;
        if (N <= 0) return N < 0 ? errno : EIO;
        Done += static_cast<size_t>(N);
    }
    return 0;
}

// Writes Bytes to a pipe or device and closes it; 0 or the errno. Opened
// without O_TRUNC or O_CREAT: the file is only written to.
int WriteDirect(const std::string& Path, std::span<const uint8_t> Bytes)
{
    const int Fd = open(Path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (Fd < 0) return errno;
    const int Error = WriteAll(Fd, Bytes);
    const int CloseError = close(Fd) == 0 ? 0 : errno;
    return Error ? Error : CloseError;
}

// The new file's mode: the replaced file's permission bits (and, for the
// superuser, its owner), or 0666 less the umask.
int MatchMode(int Fd, const TResolvedPath& Target)
{
    if (Target.Kind == TPathKind::Regular) {
        const struct stat& Old = Target.Info;
        if (geteuid() == 0 && fchown(Fd, Old.st_uid, Old.st_gid) != 0) return errno;
        return fchmod(Fd, Old.st_mode & 07777) == 0 ? 0 : errno;
    }
    const mode_t Mask = umask(0);
    umask(Mask);
    return fchmod(Fd, 0666 & ~Mask) == 0 ? 0 : errno;
}

bool NoExchangeHere(int Error) { return Error == EINVAL || Error == ENOSYS || Error == ENOTSUP || Error == EOPNOTSUPP; }

int Exchange(const std::string& A, const std::string& B)
{
    if (ExchangeRefused) return EINVAL;
    return renameat2(AT_FDCWD, A.c_str(), AT_FDCWD, B.c_str(), RENAME_EXCHANGE) == 0 ? 0 : errno;
}

// Renames Temp to a name not there; EEXIST when one appeared meanwhile.
int RenameToNew(const std::string& Temp, const std::string& Destination)
{
    if (renameat2(AT_FDCWD, Temp.c_str(), AT_FDCWD, Destination.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (!NoExchangeHere(errno)) return errno;
    return std::rename(Temp.c_str(), Destination.c_str()) == 0 ? 0 : errno;
}

}  // namespace

namespace testing {
void RefuseExchange(bool Refuse) { ExchangeRefused = Refuse; }
void RefuseLinks(bool Refuse) { LinksRefused = Refuse; }
}  // namespace testing

void TFileBatch::Discard()
{
    for (const auto& P : FPending) {
        unlink(P.Temp.c_str());
        ForgetTemp(P.Temp);
    }
    FPending.clear();
}

std::optional<std::string> TFileBatch::Prepare(std::span<const TFileWrite> Files, std::ostream* StandardOutput)
{
    Undo();
    const auto ToStream = [&](const std::string& Path) {
        return StandardOutput && (Path == StandardStream || IsOpenAs(Path, 1, true));
    };
    std::vector<TResolvedPath> Targets(Files.size());
    for (size_t I = 0; I < Files.size(); ++I) {
        if (ToStream(Files[I].Path)) continue;
        if (const int Error = ResolvePath(Files[I].Path, Targets[I])) return Failure(Files[I].Path, Error);
        if (Targets[I].Kind == TPathKind::Folder) return Failure(Files[I].Path, EISDIR);
    }

    for (size_t I = 0; I < Files.size(); ++I) {
        const TResolvedPath& Target = Targets[I];
        if (ToStream(Files[I].Path) || Target.Kind == TPathKind::Direct) continue;
        // The entry first, so that nothing allocates between the file's
        // creation and its registration.
        FPending.push_back({FolderOf(Target.Path) + "/" + FTempPrefix + "XXXXXX", Target.Path, Files[I].Path,
                            Target.Kind == TPathKind::Regular, TInstalled::Not, {}, 0});
        std::string& Temp = FPending.back().Temp;
        int Fd = -1;
        {
            TSignalBlock Block;
            Fd = mkostemp(Temp.data(), O_CLOEXEC);
            const int Error = Fd < 0 ? errno : RegisterTemp(Temp) ? 0 : ENAMETOOLONG;
            if (Error) {
                if (Fd >= 0) {
                    close(Fd);
                    unlink(Temp.c_str());
                }
                FPending.pop_back();
                return Failure(Files[I].Path, Error);
            }
        }
        // The mode after the bytes: a write by anyone but the superuser
        // clears the set-user and set-group bits.
        int Error = WriteAll(Fd, Files[I].Bytes);
        if (!Error) Error = MatchMode(Fd, Target);
        const int CloseError = close(Fd) == 0 ? 0 : errno;
        if (Error || CloseError) return Failure(Files[I].Path, Error ? Error : CloseError);
    }
    for (size_t I = 0; I < Files.size(); ++I) {
        const auto Bytes = Files[I].Bytes;
        if (ToStream(Files[I].Path)) {
            errno = 0;
            StandardOutput->write(reinterpret_cast<const char*>(Bytes.data()), static_cast<std::streamsize>(Bytes.size()));
            StandardOutput->flush();
            if (!*StandardOutput) return "standard output: " + std::string(std::strerror(errno ? errno : EIO));
        } else if (Targets[I].Kind == TPathKind::Direct) {
            if (const int Error = WriteDirect(Targets[I].Path, Bytes)) return Failure(Files[I].Path, Error);
        }
    }
    return std::nullopt;
}

// A hard link to the file at Destination under a hidden name beside it:
// 0, or the errno (ENOENT when the file has gone meanwhile).
int TFileBatch::KeepEarlier(TPending& P)
{
    if (LinksRefused) return EPERM;
    P.Kept = P.Temp + ".kept";
    if (!RegisterTemp(P.Kept)) return ENAMETOOLONG;
    if (link(P.Destination.c_str(), P.Kept.c_str()) == 0) return 0;
    const int Error = errno;
    ForgetTemp(P.Kept);
    P.Kept.clear();
    return Error;
}

// Puts P's temporary in place; 0 or the errno. Runs with signals blocked.
// Tries bounds the retries while another program keeps creating and
// removing the name.
int TFileBatch::Install(TPending& P, int Tries)
{
    if (P.Replaces) {
        // A folder put there since Prepare would be swapped out of its place.
        struct stat Now {};
        if (lstat(P.Destination.c_str(), &Now) == 0 && S_ISDIR(Now.st_mode)) return EISDIR;
        const int Error = Exchange(P.Temp, P.Destination);
        if (Error == 0) {
            P.How = TInstalled::Exchanged;
            return 0;
        }
        if (Error != ENOENT && !NoExchangeHere(Error)) return Error;
        // No exchange on this file system: the earlier file is kept under a
        // second name until Keep, or it is replaced for good.
        const int KeepError = Error == ENOENT ? ENOENT : KeepEarlier(P);
        if (KeepError != ENOENT) {
            if (std::rename(P.Temp.c_str(), P.Destination.c_str()) != 0) {
                const int RenameError = errno;
                if (!P.Kept.empty()) {
                    unlink(P.Kept.c_str());
                    ForgetTemp(P.Kept);
                    P.Kept.clear();
                }
                return RenameError;
            }
            P.How = KeepError == 0 ? TInstalled::Linked : TInstalled::Overwritten;
            P.KeepError = KeepError;
            return 0;
        }
        // The file has gone since it was looked at: a new name after all.
        P.Replaces = false;
    }
    const int Error = RenameToNew(P.Temp, P.Destination);
    if (Error == EEXIST && Tries > 1) {
        // A file appeared since the path was looked at: it is replaced, and
        // kept, as one that was there.
        P.Replaces = true;
        return Install(P, Tries - 1);
    }
    if (Error == 0) P.How = TInstalled::Created;
    return Error;
}

std::optional<std::string> TFileBatch::Commit()
{
    TSignalBlock Block;
    for (size_t I = FInstalled; I < FPending.size(); ++I, ++FInstalled) {
        TPending& P = FPending[I];
        if (const int Error = Install(P)) {
            std::string Message = Failure(P.Shown, Error);
            if (auto Lost = Undo()) Message += " (" + *Lost + ")";
            return Message;
        }
    }
    return std::nullopt;
}

void TFileBatch::Keep()
{
    TSignalBlock Block;
    for (const TPending& P : FPending) {
        if (P.How == TInstalled::Exchanged) unlink(P.Temp.c_str());
        if (P.How == TInstalled::Linked) {
            unlink(P.Kept.c_str());
            ForgetTemp(P.Kept);
        }
        ForgetTemp(P.Temp);
    }
    FPending.clear();
    FInstalled = 0;
}

std::optional<std::string> TFileBatch::Undo()
{
    TSignalBlock Block;
    std::optional<std::string> Lost;
    // In reverse: a swap is swapped back, a kept file renamed back, a new
    // file removed.
    for (size_t J = FInstalled; J-- > 0;) {
        TPending& P = FPending[J];
        switch (P.How) {
        case TInstalled::Exchanged:
            renameat2(AT_FDCWD, P.Temp.c_str(), AT_FDCWD, P.Destination.c_str(), RENAME_EXCHANGE);
            break;
        case TInstalled::Linked:
            std::rename(P.Kept.c_str(), P.Destination.c_str());
            ForgetTemp(P.Kept);
            break;
        case TInstalled::Created: unlink(P.Destination.c_str()); break;
        case TInstalled::Overwritten:
            Lost = ShowPath(P.Shown) + " was already replaced and cannot be put back: this file system can neither " +
                   "exchange two names nor link the earlier file (" + std::strerror(P.KeepError) + ")";
            break;
        case TInstalled::Not: break;
        }
        P.How = TInstalled::Not;
    }
    FInstalled = 0;
    Discard();
    return Lost;
}

std::optional<std::string> WriteFiles(std::span<const TFileWrite> Files, std::ostream* StandardOutput)
{
    TFileBatch Batch;
    if (auto Error = Batch.Prepare(Files, StandardOutput)) return Error;
    if (auto Error = Batch.Commit()) return Error;
    Batch.Keep();
    return std::nullopt;
}

std::optional<std::string> WriteFile(const std::string& Path, std::span<const uint8_t> Bytes)
{
    const TFileWrite File{Path, Bytes};
    return WriteFiles({&File, 1}, nullptr);
}

}  // namespace pendril::files
