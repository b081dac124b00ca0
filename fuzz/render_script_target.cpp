// Fuzz target: the bytes are a pendril-render scene script. Any script gives
// either success or one error line that names a script line; never a crash,
// a hang, or output left behind by a failed run. The program runs in process
// with a raw output file, and its pixels and printed lines are compared with
// the script run directly on a surface.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "pendril_render/render_main.h"
#include "pendril_render/script.h"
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

const std::filesystem::path& OutputPath()
{
    static const std::filesystem::path Path =
        std::filesystem::temp_directory_path() / ("pendril-render-fuzz-" + std::to_string(getpid()) + ".bin");
    return Path;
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

    const std::string Raw = OutputPath().string();
    std::error_code Ignored;
    std::filesystem::remove(Raw, Ignored);
    const std::vector<std::string_view> Args = {"--raw", Raw, "-"};
    std::istringstream In{std::string(Text)};
    std::ostringstream Out, Err;
    const int Status = render::RenderMain(Args, In, Out, Err);
    const bool Written = std::filesystem::exists(Raw);

    if (Parsed.Error) {
        Expect(Status == 1, "a script error exits with status 1");
        Expect(Out.str().empty(), "a failed script prints nothing");
        Expect(!Written, "a failed script leaves no output file");
        Expect(Err.str() == "pendril-render: " + render::DescribeError(*Parsed.Error, "<stdin>") + "\n",
               "a failed script writes its one error line");
        return;
    }
    Expect(Status == 0 && Err.str().empty(), "a valid script within the size limits succeeds");
    Expect(Written, "a successful run writes its output");

    TPendril Direct;
    std::vector<std::string> Prints;
    Expect(!render::RunScript(Parsed.Commands, Direct, Prints), "a valid script runs");
    CheckGeometry(Direct);
    Expect(Parsed.FinalWidth == Direct.Width() && Parsed.FinalHeight == Direct.Height(),
           "the parser foresees the final size");
    Expect(Lines(Out.str()) == Prints, "the program prints the lines of the print commands");
    std::ifstream File(Raw, std::ios::binary);
    const std::string Bytes{std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>()};
    Expect(Bytes == RawPixels(Direct), "the raw output is the surface's pixels, row 0 first");
    std::filesystem::remove(Raw, Ignored);
}

}  // namespace
}  // namespace pendril::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    pendril::fuzz::RunScriptBytes(std::string_view(reinterpret_cast<const char*>(Data), Size));
    return 0;
}
