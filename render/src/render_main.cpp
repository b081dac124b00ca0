// SPDX-License-Identifier: MIT
// Command line, script reading, and the order of work: parse and check the
// whole script, draw, write every output beside its place, rename them into
// place, print; a failure at any step leaves the outputs as they were.
#include "pendril_render/render_main.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <istream>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "pendril/scene.h"
#include "pendril/version.h"
#include "pendril_files/shown_bytes.h"
#include "pendril_render/script.h"
#include "pendril_render/surface_files.h"
#include "pendril_render/warnings.h"
#include "image_format_files.h"
#include "script_words.h"
#include "usage_text.h"

namespace pendril::render {

namespace {

// Turns the arguments into a picture, print lines or a message, and returns the exit status.
// ReadOptions fills a TOptions, RenderMain answers help and version itself, and Run does the rest.
// Reasons for failure travel as optional strings, where nothing means success, until Fail prints
// them: status 2 when the request itself is refused, 1 for other failures. The streams come from
// the caller, and errno must be cleared before a stream is written if StreamFailure is to name the
// right cause.
constexpr std::string_view Program = "pendril-render";

// --threads: 0 is one per core, which the scene's size then narrows
// (BandThreads); the measurements in docs/benchmarks.md.
constexpr unsigned DefaultThreads = 0;
constexpr int64_t MaxThreads = 1024;

// Script is a view of the caller's argument, which must outlive the run; the output paths are
// copies. Without any options the script comes from standard input and there is no output.
struct TOptions {
    std::vector<TOutputFile> Outputs;
    std::string_view Script = StandardStream;
    int Scale = 1;
    unsigned Threads = DefaultThreads;
    std::optional<TRect> Window;      // --window X Y W H, in plane coordinates
    std::optional<TPoint> Plane;      // --plane W H
    bool Help = false;
    bool Version = false;
    bool Strict = false;  // warnings are errors
    std::optional<TImageFormat> Format;  // of -o, when --format names it
};

// The options, or the reason the command line is refused.
std::optional<std::string> ReadOptions(std::span<const std::string_view> Args, TOptions& Options)
{
    // These remember what was given where a default value could not tell. --window, --plane and
    // --format need no flag, as their optionals are empty until set.
    bool HavePng = false, HaveRaw = false, HaveScript = false, HaveScale = false, HaveThreads = false,
         OptionsEnded = false;
    for (size_t I = 0; I < Args.size(); ++I) {
        std::string_view A = Args[I];
        // A lone "-" is too short to be an option and is taken as the script's name; after "--"
        // every argument is, even one that begins with a dash.
        const bool IsOption = !OptionsEnded && A.size() > 1 && A.front() == '-';
        // A value may also be joined to its option: --output=FILE, -oFILE.
        std::optional<std::string_view> Joined;
        if (IsOption && A.starts_with("--") && A.find('=') != std::string_view::npos) {
            // The value is cut out before A is shortened to the option's name. The first equals
            // sign divides, so --output=a=b names the file "a=b".
            Joined = A.substr(A.find('=') + 1);
            A = A.substr(0, A.find('='));
        } else if (IsOption && A.starts_with("-o") && A.size() > 2) {
            Joined = A.substr(2);
            A = "-o";
        }
        const bool TakesValue = A == "-o" || A == "--output" || A == "--raw" || A == "--scale" || A == "--format";
        if (Joined && !TakesValue) return std::string(A) + " takes no value";
        // Each call uses up one value, so --window calls it four times. The next argument is taken
        // even when it begins with a dash: "-o --strict" names a file "--strict". An empty joined
        // value, as in "--output=", counts as none and does not fall back to the next argument.
        const auto Value = [&]() -> std::optional<std::string_view> {
            if (Joined) return Joined->empty() ? std::nullopt : Joined;
            if (I + 1 >= Args.size()) return std::nullopt;
            return Args[++I];
        };
        if (!IsOption) {
            if (HaveScript) return "more than one script given";
            HaveScript = true;
            Options.Script = A;
        } else if (A == "--") {
            OptionsEnded = true;
        } else if (A == "-h" || A == "--help") {
            Options.Help = true;
        } else if (A == "--version") {
            Options.Version = true;
        } else if (A == "--strict") {
            Options.Strict = true;
        } else if (A == "-o" || A == "--output" || A == "--raw") {
            const bool Png = A != "--raw";
            // -o and --output share one flag, so there is at most one picture and one raw output.
            // TFileKind::Png marks the picture whatever its format, which is settled after the
            // loop, since --format may come later than -o.
            bool& Seen = Png ? HavePng : HaveRaw;
            if (Seen) return std::string(Png ? "-o" : "--raw") + " given twice";
            const auto File = Value();
            if (!File) return std::string(A) + " needs a file name";
            Seen = true;
            Options.Outputs.push_back({Png ? TFileKind::Png : TFileKind::Raw, std::string(*File)});
        } else if (A == "--format") {
            if (Options.Format) return std::string("--format given twice");
            const auto Word = Value();
            if (!Word) return std::string("--format needs a name");
            Options.Format = FormatByName(*Word);
            if (!Options.Format) return "--format " + ShowWord(*Word, false) + " is not png, ppm, pgm, pbm or bmp";
        } else if (A == "--scale") {
            if (HaveScale) return std::string("--scale given twice");
            const auto Word = Value();
            if (!Word) return std::string("--scale needs a number");
            // The range is checked on the parsed number before the cast to int, so a huge value is
            // refused and not cut down to one that fits.
            const auto N = ParseInteger(*Word);
            if (!N || *N < MinScale || *N > MaxScale)
                return "--scale " + ShowWord(*Word, false) + " is not in " + std::to_string(MinScale) + ".." +
                       std::to_string(MaxScale);
            HaveScale = true;
            Options.Scale = static_cast<int>(*N);
        } else if (A == "--window" || A == "--plane") {
            const bool IsWindow = A == "--window";
            if (IsWindow ? Options.Window.has_value() : Options.Plane.has_value())
                return std::string(A) + " given twice";
            const size_t Count = IsWindow ? 4 : 2;
            // Kept in 64 bits so that the sums and the product below cannot overflow before they
            // are checked.
            int64_t N[4] = {};
            for (size_t K = 0; K < Count; ++K) {
                const auto Word = Value();
                const auto Number = Word ? ParseInteger(*Word) : std::nullopt;
                if (!Word) return std::string(A) + (IsWindow ? " needs X Y W H" : " needs W H");
                // X and Y: 0 and up; sizes: 1 and up, the window's at most a surface's.
                const bool IsSize = !IsWindow || K >= 2;
                const int64_t Lo = IsSize ? 1 : 0, Hi = IsWindow && IsSize ? MaxSurfaceSide : INT32_MAX;
                if (!Number || *Number < Lo || *Number > Hi)
                    return std::string(A) + " " + ShowWord(*Word, false) + " is not in " + std::to_string(Lo) + ".." +
                           std::to_string(Hi);
                N[K] = *Number;
            }
            if (IsWindow) {
                // Right and bottom must fit in the int32_t of a TRect. X 2147483647 with W 1
                // reaches 2^31 and is refused.
                if (N[0] + N[2] > INT32_MAX || N[1] + N[3] > INT32_MAX)
                    return std::string("--window reaches beyond 2^31 - 1");
                if (N[2] * N[3] > MaxSurfacePixels)
                    return "--window " + std::to_string(N[2]) + " x " + std::to_string(N[3]) + " is over 2^28 pixels";
                // The sizes become exclusive edges: --window 10 20 30 40 is the rectangle 10, 20,
                // 40, 60.
                Options.Window = TRect{int32_t(N[0]), int32_t(N[1]), int32_t(N[0] + N[2]), int32_t(N[1] + N[3])};
            } else {
                // The point holds a size here: X is the plane's width and Y its height.
                Options.Plane = TPoint{int32_t(N[0]), int32_t(N[1])};
            }
        } else if (A == "--threads") {
            if (HaveThreads) return std::string("--threads given twice");
            const auto Word = Value();
            if (!Word) return std::string("--threads needs a number");
            const auto N = ParseInteger(*Word);
            if (!N || *N < 0 || *N > MaxThreads)
                return "--threads " + ShowWord(*Word, false) + " is not in 0.." + std::to_string(MaxThreads);
            HaveThreads = true;
            Options.Threads = static_cast<unsigned>(*N);
        } else {
            return "unknown option " + ShowWord(A);
        }
    }
    // The -o format: --format, else the file name's suffix, else PNG.
    for (auto& Output : Options.Outputs)
        if (Output.Kind == TFileKind::Png)
            Output.Format = Options.Format.value_or(FormatOfName(Output.Path).value_or(TImageFormat::Png));
    return std::nullopt;
}

// Reads up to one byte past the size limit, which the parser then refuses
// at its line; so an endless input such as /dev/zero ends.
std::optional<std::string> ReadScript(std::string_view Path, std::istream& In, std::string& Text)
{
    constexpr size_t Chunk = 1 << 16;
    constexpr size_t Limit = MaxScriptBytes + 1;
    if (Path == StandardStream) {
        while (Text.size() < Limit && In) {
            // The text grows by a chunk, is read into, and is cut back to what arrived, so a short
            // last read leaves no zero bytes behind.
            const size_t Old = Text.size();
            Text.resize(Old + std::min(Chunk, Limit - Old));
            In.read(Text.data() + Old, static_cast<std::streamsize>(Text.size() - Old));
            Text.resize(Old + static_cast<size_t>(In.gcount()));
        }
        // Only bad() is an error: reaching the end of the input also sets the fail bit, when the
        // last chunk is not filled.
        if (In.bad()) return "<stdin>: " + std::string(std::strerror(errno ? errno : EIO));
        return std::nullopt;
    }
    const std::string Name(Path);
    const int Fd = open(Name.c_str(), O_RDONLY | O_CLOEXEC);
    if (Fd < 0) return files::ShowPath(Name) + ": " + std::strerror(errno);
    struct stat Info {};
    // Opening a folder for reading succeeds, so it is refused here under its own error.
    int Error = fstat(Fd, &Info) != 0 ? errno : S_ISDIR(Info.st_mode) ? EISDIR : 0;
    // Room for the last, empty read too, so that the text is not copied
    // to a buffer twice its size at the end.
    if (!Error && S_ISREG(Info.st_mode) && Info.st_size >= 0)
        Text.reserve(std::min(static_cast<size_t>(Info.st_size) + Chunk, Limit));
    while (!Error && Text.size() < Limit) {
        const size_t Old = Text.size();
        Text.resize(Old + std::min(Chunk, Limit - Old));
        const ssize_t Got = read(Fd, Text.data() + Old, Text.size() - Old);
        // A failed read returns -1, which counts as no bytes and brings the text back to its old
        // length. After EINTR the loop simply tries again.
        Text.resize(Old + static_cast<size_t>(std::max<ssize_t>(Got, 0)));
        if (Got < 0 && errno != EINTR) Error = errno;
        if (Got == 0) break;
    }
    // The error was saved in Error, so close may change errno without spoiling the message.
    close(Fd);
    if (Error) return files::ShowPath(Name) + ": " + std::strerror(Error);
    return std::nullopt;
}

// Returns Status, so that a caller can print the reason and leave in one statement.
int Fail(std::ostream& Err, const std::string& Message, int Status = 1)
{
    Err << Program << ": " << Message << '\n';
    Err.flush();
    return Status;
}

// "standard output: No space left on device" when a stream failed; errno
// is still the failed write's, nothing having run since.
std::optional<std::string> StreamFailure(const std::ostream& Stream, std::string_view Name)
{
    // Relies on the caller having set errno to 0 before writing; if the failure left no errno, EIO
    // is named instead.
    if (Stream) return std::nullopt;
    return std::string(Name) + ": " + std::strerror(errno ? errno : EIO);
}

// Whatever can be refused without drawing is refused first, and no output is prepared until the
// drawing has succeeded.
int Run(const TOptions& Options, std::istream& In, std::ostream& Out, std::ostream& Err)
{
    const std::string ScriptName = Options.Script == StandardStream ? "<stdin>" : files::ShowPath(Options.Script);
    std::string Text;
    // Caught here and not only in RenderMain, so that the message can name the script.
    try {
        if (auto Error = ReadScript(Options.Script, In, Text)) return Fail(Err, *Error);
    } catch (const std::bad_alloc&) {
        return Fail(Err, ScriptName + ": out of memory while reading the script");
    }
    const TSceneParse Script = TScene::FromScript(Text);
    Text = {};
    if (Script.Error) return Fail(Err, DescribeError(*Script.Error, ScriptName));
    const auto Ops = Script.Scene.Ops();
    // Without an output the run still has a purpose if the script prints; with neither it is
    // refused as a mistake in the command line.
    const bool Prints = std::any_of(Ops.begin(), Ops.end(), [](const TCommand& C) { return C.Op == TOp::Print; });
    if (Options.Outputs.empty() && !Prints)
        return Fail(Err, "nothing to do: no -o or --raw output and no print command in " + ScriptName, 2);
    // The outputs hold the window when there is one (a plane without a
    // window is drawn whole, as its sizes would be).
    const TRect Area = Options.Window.value_or(TRect{0, 0, Options.Plane ? Options.Plane->X : Script.FinalWidth,
                                                     Options.Plane ? Options.Plane->Y : Script.FinalHeight});
    // ReadOptions has already limited a window's area, but a plane's sides only one by one. The
    // product is taken in 64 bits: --plane 65536 65536 makes 2^32 pixels, more than an int32_t
    // holds. With a window the plane may be that large, since only the window is drawn.
    if (!Options.Window && Options.Plane && int64_t(Area.Right) * Area.Bottom > MaxSurfacePixels)
        return Fail(Err, "--plane " + std::to_string(Area.Right) + " x " + std::to_string(Area.Bottom) +
                             " is over 2^28 pixels to draw whole: give a --window of it", 2);
    for (const auto& Output : Options.Outputs)
        if (auto Error = CheckOutputSize(Output, Area.Right - Area.Left, Area.Bottom - Area.Top))
            return Fail(Err, *Error);

    // All warnings are gathered before any is printed, so --strict stops with the first one as its
    // error, before anything is drawn or written.
    std::vector<std::string> Warnings;
    for (const auto& Warning : ScriptWarnings(Ops)) Warnings.push_back(DescribeError(Warning, ScriptName));
    for (const auto& Output : Options.Outputs)
        if (Output.Path != StandardStream)
            if (auto Warning = FileNameWarning(Output.Path, Output.Kind == TFileKind::Png
                                                                ? FormatArticle(Output.Format).substr(2)
                                                                : "raw pixel words"))
                Warnings.push_back(*Warning);
    if (Options.Strict && !Warnings.empty()) return Fail(Err, Warnings.front() + " (an error with --strict)");
    for (const auto& Warning : Warnings) Err << Program << ": warning: " << Warning << '\n';
    Err.flush();

    TPendril Surface;
    // A plane without a window goes through DrawWindow too, with an Area that covers it all,
    // because Draw is not given the plane's size.
    TDrawResult Drawn = Options.Window || Options.Plane
                            ? DrawWindow(Script.Scene, Surface, Area, Options.Threads, Options.Plane)
                            : Draw(Script.Scene, Surface, Options.Threads);
    if (Drawn.Error) return Fail(Err, DescribeError(*Drawn.Error, ScriptName));
    const std::vector<std::string>& Lines = Drawn.Prints;

    // The calls must keep this order: Prepare, Commit, then Undo or Keep. Each early return before
    // Keep leaves the batch unconfirmed.
    TOutputBatch Batch;
    if (auto Error = Batch.Prepare(Surface, Options.Outputs, Options.Scale, Out)) return Fail(Err, *Error);
    if (auto Error = Batch.Commit()) return Fail(Err, *Error);
    // The print lines last, the renames still undone if they fail.
    const bool OutputOnStdout = std::any_of(Options.Outputs.begin(), Options.Outputs.end(),
                                            [](const TOutputFile& O) { return IsStandardOutput(O); });
    // When a picture goes to standard output, the print lines move to standard error, so that they
    // do not end up among its bytes.
    std::ostream& PrintTo = OutputOnStdout ? Err : Out;
    // Cleared so that a failure below is not blamed on an error left over from an earlier call.
    errno = 0;
    for (const auto& Line : Lines) PrintTo << Line << '\n';
    // Flushed before the test, because a full disk may only show when the buffered lines are
    // really written.
    PrintTo.flush();
    if (auto Error = StreamFailure(PrintTo, OutputOnStdout ? "standard error" : "standard output")) {
        // If undoing fails as well, that is added in brackets, and the first cause stays in front.
        if (auto Lost = Batch.Undo()) *Error += " (" + *Lost + ")";
        return Fail(Err, *Error);
    }
    // Only now, with the lines written, are the outputs final.
    Batch.Keep();
    return 0;
}

}  // namespace

// The outer catch covers memory running out anywhere in reading the options, drawing or encoding,
// and turns it into a message and status 1.
int RenderMain(std::span<const std::string_view> Args, std::istream& In, std::ostream& Out, std::ostream& Err)
{
    try {
        TOptions Options;
        if (auto Error = ReadOptions(Args, Options)) return Fail(Err, *Error + " (see --help)", 2);
        // Help and version are answered only once the whole command line has been read, so "--help
        // --bogus" is still an error. With both given, help wins.
        if (Options.Help || Options.Version) {
            errno = 0;
            if (Options.Help) Out << UsageText();
            else Out << Program << ' ' << pendril::Version() << '\n';
            Out.flush();
            const auto Error = StreamFailure(Out, "standard output");
            return Error ? Fail(Err, *Error) : 0;
        }
        // Done before Run opens the script or prepares an output, so a clash of names is refused
        // while every file is still untouched.
        if (auto Error = CheckDistinctFiles(Options.Outputs, Options.Script)) return Fail(Err, *Error, 2);
        return Run(Options, In, Out, Err);
    } catch (const std::bad_alloc&) {
        return Fail(Err, "out of memory");
    }
}

}  // namespace pendril::render
