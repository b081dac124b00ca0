// SPDX-License-Identifier: MIT
// Fuzz target: the bytes are a pendril-render scene script. Any script gives
// either success or one error line that names the script and a line; never
// a crash, a hang, or an output path changed (bytes or permission bits) or a
// file left behind by a failed run. The program runs in process
// with a raw output file, and its pixels and printed lines are compared with
// the script run directly on a surface.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "pendril_render/render_main.h"
#include "pendril_render/script.h"
#include "pendril_render/warnings.h"
#include "surface_invariants.h"

namespace pendril::fuzz {
namespace {

// Scripts whose surface would pass this many pixels are only parsed: the
// parser's own limit (2^28) is sound, but allocating that much per input would
// drown the fuzzer.
constexpr int64_t MaxRunPixels = int64_t{1} << 20;

size_t LineCount(std::string_view Text)
{
    size_t Lines = 0;
    for (char C : Text) Lines += C == '\n';
    return Lines + (!Text.empty() && Text.back() != '\n');
}

// Whether every size the commands pass through stays within MaxRunPixels.
bool WithinRunBudget(const std::vector<render::TCommand>& Commands)
{
    int64_t W = 10, H = 10;
    const auto Side = [](int32_t V) { return V < 0 ? int64_t{0} : int64_t{V}; };
    for (const render::TCommand& C : Commands) {
        switch (C.Op) {
        case render::TOp::Size:
            W = Side(C.Args[0]);
            if (W * H > MaxRunPixels) return false;
            H = Side(C.Args[1]);
            break;
        case render::TOp::Width: W = Side(C.Args[0]); break;
        case render::TOp::Height: H = Side(C.Args[0]); break;
        default: continue;
        }
        if (W * H > MaxRunPixels) return false;
    }
    return true;
}

std::vector<std::string> Lines(const std::string& Text)
{
    std::vector<std::string> Out;
    std::istringstream In(Text);
    for (std::string L; std::getline(In, L);) Out.push_back(L);
    return Out;
}

std::string RawPixels(const TPendril& S)
{
    std::string Bytes;
    for (uint32_t P : Snapshot(S))
        for (int Shift = 0; Shift < 32; Shift += 8) Bytes.push_back(char((P >> Shift) & 0xFF));
    return Bytes;
}

// A folder of this process's own for the outputs, removed at exit.
const std::filesystem::path& OutputFolder()
{
    static const std::filesystem::path Path = [] {
        auto P = std::filesystem::temp_directory_path() / ("pendril-render-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(P);
        return P;
    }();
    // Registered once Path is complete, so that it runs before Path's
    // destructor.
    static const bool RemovedAtExit = std::atexit([] {
        std::error_code Ignored;
        std::filesystem::remove_all(Path, Ignored);
    }) == 0;
    (void)RemovedAtExit;
    return Path;
}

// What an output path holds: absent, or its bytes and permission bits.
struct TFileState {
    bool Exists = false;
    std::string Bytes;
    mode_t Mode = 0;
    bool operator==(const TFileState&) const = default;
};

TFileState StateOf(const std::filesystem::path& Path)
{
    struct stat Info {};
    if (stat(Path.c_str(), &Info) != 0) return {};
    std::ifstream File(Path, std::ios::binary);
    return {true, std::string{std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>()},
            Info.st_mode & 07777};
}

std::vector<std::string> FolderEntries()
{
    std::vector<std::string> Names;
    for (const auto& E : std::filesystem::directory_iterator(OutputFolder())) Names.push_back(E.path().filename());
    std::sort(Names.begin(), Names.end());
    return Names;
}

// Half the inputs find old outputs in place, half find none.
void SetUpOutputs(const std::filesystem::path& Raw, const std::filesystem::path& Png, bool Existing)
{
    std::error_code Ignored;
    std::filesystem::remove(Raw, Ignored);
    std::filesystem::remove(Png, Ignored);
    if (!Existing) return;
    std::ofstream(Raw, std::ios::binary) << "old pixels";
    std::ofstream(Png, std::ios::binary) << "old picture";
    chmod(Raw.c_str(), 0640);
    chmod(Png.c_str(), 0604);
}

void RunScriptBytes(std::string_view Text)
{
    const render::TParsedScript Parsed = render::ParseScript(Text);
    if (Parsed.Error) {
        const render::TScriptError& E = *Parsed.Error;
        Expect(E.Line >= 1 && E.Line <= LineCount(Text), "a script error names one of the script's lines");
        Expect(!E.Message.empty() && E.Message.find('\n') == std::string::npos,
               "a script error is one non-empty line");
    } else if (!WithinRunBudget(Parsed.Commands)) {
        return;
    }

    const auto RawPath = OutputFolder() / "out.bin", PngPath = OutputFolder() / "out.png";
    const std::string Raw = RawPath.string(), Png = PngPath.string();
    SetUpOutputs(RawPath, PngPath, Text.size() % 2 == 1);
    const auto RawBefore = StateOf(RawPath), PngBefore = StateOf(PngPath);
    const auto EntriesBefore = FolderEntries();
    // The PNG only for small surfaces, whose encoding stays quick.
    const bool WithPng = !Parsed.Error && Parsed.FinalWidth > 0 && Parsed.FinalHeight > 0 &&
                         int64_t{Parsed.FinalWidth} * Parsed.FinalHeight <= 4096;
    std::vector<std::string_view> Args = {"--raw", Raw};
    if (WithPng || Parsed.Error) Args.insert(Args.end(), {"-o", Png});
    Args.push_back("-");
    std::istringstream In{std::string(Text)};
    std::ostringstream Out, Err;
    const int Status = render::RenderMain(Args, In, Out, Err);

    if (Parsed.Error) {
        Expect(Status == 1, "a script error exits with status 1");
        Expect(Out.str().empty(), "a failed script prints nothing");
        Expect(Err.str().starts_with("pendril-render: <stdin>:" + std::to_string(Parsed.Error->Line) + ": "),
               "a script error names the script and its line");
        Expect(Err.str() == "pendril-render: " + render::DescribeError(*Parsed.Error, "<stdin>") + "\n",
               "a failed script writes its one error line");
        Expect(StateOf(RawPath) == RawBefore && StateOf(PngPath) == PngBefore,
               "a failed script leaves every output path as it was");
        Expect(FolderEntries() == EntriesBefore, "a failed script leaves no file behind");
        return;
    }
    std::string Warnings;
    for (const auto& W : render::ScriptWarnings(Parsed.Commands))
        Warnings += "pendril-render: warning: " + render::DescribeError(W, "<stdin>") + "\n";
    Expect(Status == 0 && Err.str() == Warnings, "a valid script within the size limits succeeds, with its warnings only");
    Expect(FolderEntries() == std::vector<std::string>(WithPng || PngBefore.Exists
                                                           ? std::vector<std::string>{"out.bin", "out.png"}
                                                           : std::vector<std::string>{"out.bin"}),
           "a successful run leaves its outputs and no temporary");
    const auto RawAfter = StateOf(RawPath);
    Expect(!RawBefore.Exists || RawAfter.Mode == RawBefore.Mode, "a replaced output keeps its permission bits");

    TPendril Direct;
    std::vector<std::string> Prints;
    Expect(!render::RunScript(Parsed.Commands, Direct, Prints), "a valid script runs");
    CheckGeometry(Direct, false);  // a clip command may narrow the clip rectangle
    Expect(Parsed.FinalWidth == Direct.Width() && Parsed.FinalHeight == Direct.Height(),
           "the parser foresees the final size");
    Expect(Lines(Out.str()) == Prints, "the program prints the lines of the print commands");
    Expect(RawAfter.Bytes == RawPixels(Direct), "the raw output is the surface's pixels, row 0 first");
}

}  // namespace
}  // namespace pendril::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    pendril::fuzz::RunScriptBytes(std::string_view(reinterpret_cast<const char*>(Data), Size));
    return 0;
}
