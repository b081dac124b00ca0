#include "pendril_render/surface_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "png_encoding.h"

namespace pendril::render {

namespace {

// A written temporary file beside its destination, not yet renamed.
struct TPending {
    std::string Temp;
    std::string Path;
};

std::string Failure(const std::string& Path, const char* What, int Error)
{
    return "cannot write \"" + Path + "\": " + What + (Error ? std::string(": ") + std::strerror(Error) : "");
}

std::string FolderOf(const std::string& Path)
{
    const auto Slash = Path.rfind('/');
    if (Slash == std::string::npos) return ".";
    return Slash == 0 ? "/" : Path.substr(0, Slash);
}

// Creates the temporary file with the permissions a new file would get.
std::optional<std::string> WriteTemp(const TBitmap& Surface, const TOutputFile& Output, TPending& Pending)
{
    std::string Temp = FolderOf(Output.Path) + "/.pendril-render-XXXXXX";
    const int Fd = mkstemp(Temp.data());
    if (Fd < 0) return Failure(Output.Path, "cannot create a file in its folder", errno);
    const mode_t Mask = umask(0);
    umask(Mask);
    fchmod(Fd, 0666 & ~Mask);
    std::FILE* File = fdopen(Fd, "wb");
    if (!File) {
        const int Error = errno;
        close(Fd);
        unlink(Temp.c_str());
        return Failure(Output.Path, "cannot open", Error);
    }
    const bool Encoded = Output.Kind == TFileKind::Png ? EncodePng(Surface, File) : EncodeRaw(Surface, File);
    const bool Flushed = std::fflush(File) == 0 && !std::ferror(File);
    const int Error = errno;
    const bool Closed = std::fclose(File) == 0;
    if (!Encoded || !Flushed || !Closed) {
        unlink(Temp.c_str());
        return Failure(Output.Path, "write failed", Encoded ? Error : 0);
    }
    Pending = {Temp, Output.Path};
    return std::nullopt;
}

}  // namespace

std::optional<std::string> CheckOutputSize(const TOutputFile& Output, int32_t Width, int32_t Height)
{
    if (Output.Kind != TFileKind::Png || (Width > 0 && Height > 0)) return std::nullopt;
    return Failure(Output.Path, ("a PNG needs pixels, the surface is " + std::to_string(Width) + " x " +
                                 std::to_string(Height)).c_str(), 0);
}

std::optional<std::string> WriteOutputs(const TBitmap& Surface, const std::vector<TOutputFile>& Outputs)
{
    for (const auto& Output : Outputs)
        if (auto Error = CheckOutputSize(Output, Surface.Width(), Surface.Height())) return Error;

    for (const auto& Output : Outputs) {
        struct stat Info {};
        if (stat(Output.Path.c_str(), &Info) == 0 && S_ISDIR(Info.st_mode))
            return Failure(Output.Path, "it is a folder", 0);
    }

    std::vector<TPending> Written;
    const auto DiscardAll = [&] {
        for (const auto& P : Written) unlink(P.Temp.c_str());
    };
    for (const auto& Output : Outputs) {
        TPending Pending;
        if (auto Error = WriteTemp(Surface, Output, Pending)) {
            DiscardAll();
            return Error;
        }
        Written.push_back(Pending);
    }
    for (size_t I = 0; I < Written.size(); ++I) {
        if (std::rename(Written[I].Temp.c_str(), Written[I].Path.c_str()) != 0) {
            const int Error = errno;
            for (size_t J = I; J < Written.size(); ++J) unlink(Written[J].Temp.c_str());
            return Failure(Written[I].Path, "cannot rename into place", Error);
        }
    }
    return std::nullopt;
}

}  // namespace pendril::render
