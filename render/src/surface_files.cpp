// SPDX-License-Identifier: MIT
#include "pendril_render/surface_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <ostream>
#include <stdexcept>

#ifdef PENDRIL_RENDER_WITH_PNG
#include "pendril/image.h"
#endif

#include "image_format_files.h"
#include "output_paths.h"
#include "raw_encoding.h"
#include "temp_cleanup.h"

namespace pendril::render {

namespace {

std::string Failure(const std::string& Path, const std::string& Cause) { return Path + ": " + Cause; }

std::string Failure(const std::string& Path, int Error) { return Failure(Path, std::strerror(Error)); }

// 0, or the errno of the write that failed.
int WriteAll(int Fd, const std::vector<uint8_t>& Bytes)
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

// Writes Bytes to a pipe or device and closes it; 0 or the errno.
int WriteDirect(const std::string& Path, const std::vector<uint8_t>& Bytes)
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

#ifdef PENDRIL_RENDER_WITH_PNG
static_assert(MinScale == image::MinScale && MaxScale == image::MaxScale, "the --scale range is the PNG encoder's");
#endif

// Throws std::bad_alloc when memory runs out, std::runtime_error otherwise.
std::vector<uint8_t> Encode(const TBitmap& Surface, const TOutputFile& Output, [[maybe_unused]] int Scale)
{
    if (Output.Kind == TFileKind::Raw) return EncodeRaw(Surface);
#ifdef PENDRIL_RENDER_WITH_PNG
    if (Output.Format != TImageFormat::Png) return EncodeImageFormat(Surface, Output.Format);
    return image::EncodePng(Surface, Scale);
#else
    throw std::runtime_error("this pendril-render was built without PNG output (PENDRIL_RENDER_PNG=OFF)");
#endif
}

// Swaps Temp and Destination when the file system can; otherwise renames.
// Exchanged tells which it did.
int Install(const std::string& Temp, const std::string& Destination, bool Replaces, bool& Exchanged)
{
    Exchanged = false;
    if (Replaces) {
        if (renameat2(AT_FDCWD, Temp.c_str(), AT_FDCWD, Destination.c_str(), RENAME_EXCHANGE) == 0) {
            Exchanged = true;
            return 0;
        }
        if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP && errno != ENOENT) return errno;
    }
    return std::rename(Temp.c_str(), Destination.c_str()) == 0 ? 0 : errno;
}

}  // namespace

std::string_view OptionName(TFileKind Kind) { return Kind == TFileKind::Png ? "-o" : "--raw"; }

std::optional<std::string> CheckDistinctFiles(const std::vector<TOutputFile>& Outputs, std::string_view Script)
{
    const auto Same = [](const std::string& A, const std::string& B) {
        if (A == B) return true;
        if (A == StandardStream || B == StandardStream) return false;
        TFileIdentity IdA, IdB;
        return IdentifyFile(A, IdA) && IdentifyFile(B, IdB) && IdA == IdB;
    };
    for (size_t I = 0; I < Outputs.size(); ++I) {
        const std::string Option(OptionName(Outputs[I].Kind));
        if (Script != StandardStream && Same(Outputs[I].Path, std::string(Script)))
            return Option + " " + Outputs[I].Path + " is the script itself";
        for (size_t J = I + 1; J < Outputs.size(); ++J) {
            if (!Same(Outputs[I].Path, Outputs[J].Path)) continue;
            const std::string Other(OptionName(Outputs[J].Kind));
            if (Outputs[I].Path == StandardStream)
                return "at most one output may be standard output (" + Option + " - and " + Other + " -)";
            return Option + " " + Outputs[I].Path + " and " + Other + " " + Outputs[J].Path + " are the same file";
        }
    }
    return std::nullopt;
}

std::optional<std::string> CheckOutputSize(const TOutputFile& Output, int32_t Width, int32_t Height)
{
    if (Output.Kind != TFileKind::Png || (Width > 0 && Height > 0)) return std::nullopt;
    return Failure(Output.Path, FormatArticle(Output.Format) + " needs pixels, the surface is " +
                                    std::to_string(Width) + " x " +
                                    std::to_string(Height));
}

TOutputBatch::~TOutputBatch() { Undo(); }

void TOutputBatch::Discard()
{
    for (const auto& P : FPending) {
        unlink(P.Temp.c_str());
        ForgetTemp(P.Temp);
    }
    FPending.clear();
}

std::optional<std::string> TOutputBatch::Prepare(const TBitmap& Surface, const std::vector<TOutputFile>& Outputs,
                                                 int Scale, std::ostream& StandardOutput)
{
    Undo();
    for (const auto& Output : Outputs)
        if (auto Error = CheckOutputSize(Output, Surface.Width(), Surface.Height())) return Error;

    std::vector<TResolvedPath> Targets(Outputs.size());
    for (size_t I = 0; I < Outputs.size(); ++I) {
        if (Outputs[I].Path == StandardStream) continue;
        if (const int Error = ResolvePath(Outputs[I].Path, Targets[I])) return Failure(Outputs[I].Path, Error);
        if (Targets[I].Kind == TPathKind::Folder) return Failure(Outputs[I].Path, EISDIR);
    }

    std::vector<std::vector<uint8_t>> Encoded;
    for (const auto& Output : Outputs) {
        try {
            Encoded.push_back(Encode(Surface, Output, Scale));
        } catch (const std::bad_alloc&) {
            return Failure(Output.Path, "out of memory while encoding");
        } catch (const std::runtime_error& E) {
            return Failure(Output.Path, E.what());
        }
    }

    // The temporaries first, the direct outputs last: those cannot be taken
    // back, so they go out only when nothing else can fail but a rename.
    for (size_t I = 0; I < Outputs.size(); ++I) {
        const TResolvedPath& Target = Targets[I];
        if (Outputs[I].Path == StandardStream || Target.Kind == TPathKind::Direct) continue;
        // The entry first, so that nothing allocates between the file's
        // creation and its registration.
        FPending.push_back({FolderOf(Target.Path) + "/.pendril-render-XXXXXX", Target.Path, Outputs[I].Path,
                            Target.Kind == TPathKind::Regular});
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
                return Failure(Outputs[I].Path, Error);
            }
        }
        // The mode after the bytes: a write by anyone but the superuser
        // clears the set-user and set-group bits.
        int Error = WriteAll(Fd, Encoded[I]);
        if (!Error) Error = MatchMode(Fd, Target);
        const int CloseError = close(Fd) == 0 ? 0 : errno;
        if (Error || CloseError) return Failure(Outputs[I].Path, Error ? Error : CloseError);
    }
    for (size_t I = 0; I < Outputs.size(); ++I) {
        if (Outputs[I].Path == StandardStream) {
            const auto& Bytes = Encoded[I];
            errno = 0;
            StandardOutput.write(reinterpret_cast<const char*>(Bytes.data()), static_cast<std::streamsize>(Bytes.size()));
            StandardOutput.flush();
            if (!StandardOutput) return Failure("standard output", errno ? errno : EIO);
        } else if (Targets[I].Kind == TPathKind::Direct) {
            if (const int Error = WriteDirect(Targets[I].Path, Encoded[I])) return Failure(Outputs[I].Path, Error);
        }
    }
    return std::nullopt;
}

std::optional<std::string> TOutputBatch::Commit()
{
    TSignalBlock Block;
    for (size_t I = FInstalled; I < FPending.size(); ++I, ++FInstalled) {
        TPending& P = FPending[I];
        if (const int Error = Install(P.Temp, P.Destination, P.Replaces, P.Exchanged)) {
            const std::string Message = Failure(P.Shown, Error);
            Undo();
            return Message;
        }
    }
    return std::nullopt;
}

void TOutputBatch::Keep()
{
    TSignalBlock Block;
    // Each swapped temporary now holds the file it replaced.
    for (const TPending& P : FPending) {
        if (P.Exchanged) unlink(P.Temp.c_str());
        ForgetTemp(P.Temp);
    }
    FPending.clear();
    FInstalled = 0;
}

void TOutputBatch::Undo()
{
    TSignalBlock Block;
    // In reverse: a swap is swapped back; a new file goes. A plain rename
    // over a file (a file system without swaps) cannot be taken back.
    for (size_t J = FInstalled; J-- > 0;) {
        const TPending& P = FPending[J];
        if (P.Exchanged) {
            renameat2(AT_FDCWD, P.Temp.c_str(), AT_FDCWD, P.Destination.c_str(), RENAME_EXCHANGE);
        } else if (!P.Replaces) {
            unlink(P.Destination.c_str());
        }
    }
    FInstalled = 0;
    Discard();
}

std::optional<std::string> WriteOutputs(const TBitmap& Surface, const std::vector<TOutputFile>& Outputs, int Scale,
                                        std::ostream& StandardOutput)
{
    TOutputBatch Batch;
    if (auto Error = Batch.Prepare(Surface, Outputs, Scale, StandardOutput)) return Error;
    if (auto Error = Batch.Commit()) return Error;
    Batch.Keep();
    return std::nullopt;
}

}  // namespace pendril::render
