// SPDX-License-Identifier: MIT
#include "pendril_render/surface_files.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <ostream>
#include <stdexcept>

#ifdef PENDRIL_RENDER_WITH_PNG
#include "pendril/image.h"
#endif

#include "image_format_files.h"
#include "pendril_files/file_batch.h"
#include "pendril_files/file_paths.h"
#include "pendril_files/shown_bytes.h"
#include "raw_encoding.h"

namespace pendril::render {

namespace {

using files::ShowPath;

// Encodes a surface once for each requested output and hands the results to a file batch, which
// can then be committed, kept or undone as a whole. CheckDistinctFiles compares the outputs with
// one another and with the script, by name and by file identity. TOutputBatch::Prepare finishes
// the size checks and the encoding before it passes on any file, so a failure there reaches no
// output. WriteOutputs shows the order of calls: Prepare, Commit, then Keep. An empty optional
// means success; otherwise the text is the reason.
std::string Failure(const std::string& Path, const std::string& Cause) { return ShowPath(Path) + ": " + Cause; }

#ifdef PENDRIL_RENDER_WITH_PNG
// A build with PNG stops here when either limit differs from the encoder's.
static_assert(MinScale == image::MinScale && MaxScale == image::MaxScale, "the --scale range is the PNG encoder's");
#endif

// Throws std::bad_alloc when memory runs out, std::runtime_error otherwise.
std::vector<uint8_t> Encode(const TBitmap& Surface, const TOutputFile& Output, [[maybe_unused]] int Scale)
{
    // Tested ahead of the conditional part, so raw output also works in a build without PNG.
    if (Output.Kind == TFileKind::Raw) return EncodeRaw(Surface);
#ifdef PENDRIL_RENDER_WITH_PNG
    // Scale reaches EncodePng alone; raw output and the other image formats are encoded without
    // it.
    if (Output.Format != TImageFormat::Png) return EncodeImageFormat(Surface, Output.Format);
    return image::EncodePng(Surface, Scale);
#else
    throw std::runtime_error("this pendril-render was built without PNG output (PENDRIL_RENDER_PNG=OFF)");
#endif
}

}  // namespace

std::string_view OptionName(TFileKind Kind) { return Kind == TFileKind::Png ? "-o" : "--raw"; }

bool IsStandardOutput(const TOutputFile& Output)
{
    // A path other than - counts too when it matches descriptor 1, the process's standard output.
    return Output.Path == StandardStream || files::IsOpenAs(Output.Path, 1, true);
}

std::optional<std::string> CheckDistinctFiles(const std::vector<TOutputFile>& Outputs, std::string_view Script)
{
    // Equal names match without a look at the files. After that - never matches a path, and two
    // different names match only when both files can be identified.
    const auto Same = [](const std::string& A, const std::string& B) {
        if (A == B) return true;
        if (A == StandardStream || B == StandardStream) return false;
        files::TFileIdentity IdA, IdB;
        return files::IdentifyFile(A, IdA) && files::IdentifyFile(B, IdB) && IdA == IdB;
    };
    const auto Named = [](const TOutputFile& O) { return std::string(OptionName(O.Kind)) + " " + ShowPath(O.Path); };
    for (size_t I = 0; I < Outputs.size(); ++I) {
        const TOutputFile& A = Outputs[I];
        if (Script != StandardStream && Same(A.Path, std::string(Script))) return Named(A) + " is the script itself";
        // The script read from standard input must not be overwritten by
        // way of /dev/stdin, /proc/self/fd/0 or the file it was redirected from.
        if (Script == StandardStream && A.Path != StandardStream && files::IsOpenAs(A.Path, 0, false))
            return Named(A) + " is the script itself (standard input)";
        // Starting at I + 1 compares each pair once. The standard output test comes before Same,
        // so that two outputs named - get the message about standard output.
        for (size_t J = I + 1; J < Outputs.size(); ++J) {
            const TOutputFile& B = Outputs[J];
            if (IsStandardOutput(A) && IsStandardOutput(B))
                return "at most one output may be standard output (" + Named(A) + " and " + Named(B) + ")";
            if (Same(A.Path, B.Path)) return Named(A) + " and " + Named(B) + " are the same file";
        }
    }
    return std::nullopt;
}

std::optional<std::string> CheckOutputSize(const TOutputFile& Output, int32_t Width, int32_t Height)
{
    // Kind Png stands for all the -o formats, Format tells them apart. A 0 x 5 surface is refused
    // for -o and accepted for --raw.
    if (Output.Kind != TFileKind::Png || (Width > 0 && Height > 0)) return std::nullopt;
    return Failure(Output.Path, FormatArticle(Output.Format) + " needs pixels, the surface is " +
                                    std::to_string(Width) + " x " +
                                    std::to_string(Height));
}

TOutputBatch::TOutputBatch() : FFiles(std::make_unique<files::TFileBatch>(".pendril-render-")) {}

TOutputBatch::~TOutputBatch() = default;

std::optional<std::string> TOutputBatch::Prepare(const TBitmap& Surface, const std::vector<TOutputFile>& Outputs,
                                                 int Scale, std::ostream& StandardOutput)
{
    Undo();
    for (const auto& Output : Outputs)
        if (auto Error = CheckOutputSize(Output, Surface.Width(), Surface.Height())) return Error;

    std::vector<std::vector<uint8_t>> Encoded;
    std::vector<files::TFileWrite> Files;
    // With the room reserved, push_back does not move the elements, so what Encoded.back()
    // referred to for an earlier output stays in place.
    Encoded.reserve(Outputs.size());
    for (const auto& Output : Outputs) {
        try {
            Encoded.push_back(Encode(Surface, Output, Scale));
            // Another name for standard output becomes - here, so the batch meets a single
            // spelling of it.
            Files.push_back({IsStandardOutput(Output) ? std::string(StandardStream) : Output.Path, Encoded.back()});
        } catch (const std::bad_alloc&) {
            return Failure(Output.Path, "out of memory while encoding");
        } catch (const std::runtime_error& E) {
            return Failure(Output.Path, E.what());
        }
    }
    return FFiles->Prepare(Files, &StandardOutput);
}

std::optional<std::string> TOutputBatch::Commit() { return FFiles->Commit(); }

void TOutputBatch::Keep() { FFiles->Keep(); }

std::optional<std::string> TOutputBatch::Undo() { return FFiles->Undo(); }

std::optional<std::string> WriteOutputs(const TBitmap& Surface, const std::vector<TOutputFile>& Outputs, int Scale,
                                        std::ostream& StandardOutput)
{
    TOutputBatch Batch;
    if (auto Error = Batch.Prepare(Surface, Outputs, Scale, StandardOutput)) return Error;
    if (auto Error = Batch.Commit()) return Error;
    // Reached only after a successful Commit; on the returns above, the batch is destroyed without
    // Keep.
    Batch.Keep();
    return std::nullopt;
}

}  // namespace pendril::render
