// Command line, script reading, and the order of work: parse and check the
// whole script, draw, then write every output or none.
#include "pendril_render/render_main.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <istream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "pendril_render/script.h"
#include "pendril_render/surface_files.h"

namespace pendril::render {

namespace {

constexpr std::string_view Program = "pendril-render";

constexpr std::string_view UsageText =
    "usage: pendril-render [-o OUT.png] [--raw OUT.bin] [SCRIPT]\n"
    "Draws a scene script (standard input when SCRIPT is omitted or -) on one\n"
    "surface and writes it as an 8-bit RGB PNG (-o) and/or as raw little-endian\n"
    "32-bit pixel words, top row first (--raw). Lines from print commands go to\n"
    "standard output. Exit status: 0 success, 1 script, drawing or output error,\n"
    "2 bad command line.\n";

struct TOptions {
    std::vector<TOutputFile> Outputs;
    std::string_view Script = "-";
    bool Help = false;
};

// The options, or the reason the command line is refused.
std::optional<std::string> ReadOptions(std::span<const std::string_view> Args, TOptions& Options)
{
    bool HavePng = false, HaveRaw = false, HaveScript = false;
    for (size_t I = 0; I < Args.size(); ++I) {
        const std::string_view A = Args[I];
        if (A == "-h" || A == "--help") {
            Options.Help = true;
        } else if (A == "-o" || A == "--raw") {
            bool& Seen = A == "-o" ? HavePng : HaveRaw;
            if (Seen) return std::string(A) + " given twice";
            if (I + 1 >= Args.size()) return std::string(A) + " needs a file name";
            Seen = true;
            Options.Outputs.push_back({A == "-o" ? TFileKind::Png : TFileKind::Raw, std::string(Args[++I])});
        } else if (A.size() > 1 && A.front() == '-') {
            return "unknown option \"" + std::string(A) + "\"";
        } else {
            if (HaveScript) return "more than one script given";
            HaveScript = true;
            Options.Script = A;
        }
    }
    return std::nullopt;
}

std::optional<std::string> ReadScript(std::string_view Path, std::istream& In, std::string& Text)
{
    if (Path == "-") {
        Text.assign(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
        if (In.bad()) return std::string("cannot read the script from standard input");
        return std::nullopt;
    }
    const std::string Name(Path);
    std::FILE* File = std::fopen(Name.c_str(), "rb");
    if (!File) return "cannot read \"" + Name + "\": " + std::strerror(errno);
    char Buffer[65536];
    size_t Got = 0;
    while ((Got = std::fread(Buffer, 1, sizeof Buffer, File)) > 0) Text.append(Buffer, Got);
    const int Error = std::ferror(File) ? errno : 0;
    std::fclose(File);
    if (Error) return "cannot read \"" + Name + "\": " + std::strerror(Error);
    return std::nullopt;
}

int Fail(std::ostream& Err, const std::string& Message, int Status = 1)
{
    Err << Program << ": " << Message << '\n';
    return Status;
}

}  // namespace

int RenderMain(std::span<const std::string_view> Args, std::istream& In, std::ostream& Out, std::ostream& Err)
{
    TOptions Options;
    if (auto Error = ReadOptions(Args, Options)) return Fail(Err, *Error + " (see --help)", 2);
    if (Options.Help) {
        Out << UsageText;
        return 0;
    }

    std::string Text;
    if (auto Error = ReadScript(Options.Script, In, Text)) return Fail(Err, *Error);
    const TParsedScript Script = ParseScript(Text);
    if (Script.Error) return Fail(Err, DescribeError(*Script.Error));
    for (const auto& Output : Options.Outputs)
        if (auto Error = CheckOutputSize(Output, Script.FinalWidth, Script.FinalHeight))
            return Fail(Err, *Error);

    TPendril Surface;
    std::vector<std::string> Prints;
    if (auto Error = RunScript(Script.Commands, Surface, Prints)) return Fail(Err, DescribeError(*Error));
    // The files first: a run that fails prints nothing on standard output.
    if (auto Error = WriteOutputs(Surface, Options.Outputs)) return Fail(Err, *Error);
    for (const auto& Line : Prints) Out << Line << '\n';
    Out.flush();
    return 0;
}

}  // namespace pendril::render
