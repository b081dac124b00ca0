// SPDX-License-Identifier: MIT
// pendril-conformance: renders every scene of the kit with pendril-render and
// compares the SHA-256 of its --raw pixels and of its print lines with the
// manifest. On a mismatch it names the first differing pixel (or print line)
// and writes the expected image, the actual image and a diff picture.
//
//   pendril-conformance --kit DIR --render PATH --work DIR [--launcher WORD]...
//                       [--jobs N] [--shard K/N] [--update] [SCENE...]
//
// --shard K/N checks only the scenes whose position in name order is K modulo
// N, so that N processes share the kit (CTest runs them side by side: an
// emulator may not run one threaded process that starts children).
// --update renders the scenes and rewrites the manifest and the expected
// outputs instead of checking them: only for a change of output that is
// intended and explained. The last print line of every scene must be
// "size W H" (its scripts end in `print size`), which gives the image's shape.
#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "image.h"
#include "manifest.h"
#include "pixel_mismatch.h"
#include "render_process.h"
#include "sha256.h"

namespace fs = std::filesystem;
using namespace pendril::conformance;

namespace {

constexpr std::string_view ManifestHeader =
    "# Conformance kit: SHA-256 of each scene's --raw pixels and of its print lines.\n"
    "# Regenerate only for an intended, explained change of output:\n"
    "#   cmake --build build --target conformance-update\n";

// The command line as main has checked it: Jobs is 1 to 64, Shard is below ShardCount, and the
// defaults 0 of 1 take every scene. An empty Only means no filter by name. The worker threads read
// it without a lock, so it must not change once they run.
struct Options {
    fs::path Kit;
    fs::path Work;
    RenderCommand Render;
    unsigned Jobs = 1;
    unsigned Shard = 0;
    unsigned ShardCount = 1;
    bool Update = false;
    std::vector<std::string> Only;
};

// Picture has meaning only while Failure is empty; Printed is filled in either way.
struct Rendered {
    std::string Failure;  // empty when the scene rendered and its output is usable
    Image Picture;
    std::string Printed;
};

// "size W H" as the last line of the print output.
bool LastSizeLine(const std::string& Printed, int32_t& Width, int32_t& Height)
{
    if (Printed.empty() || Printed.back() != '\n') return false;
    // The search starts before the final newline, to find the one that ends the line before it. In
    // "pen 3\\nsize 8 4\\n" it finds index 5 and the last line starts at 6. For a lone newline the
    // start position wraps to the end of the string, the search finds index 0, and the empty line
    // is refused below.
    const size_t Start = Printed.rfind('\n', Printed.size() - 2);
    std::istringstream Line(Printed.substr(Start == std::string::npos ? 0 : Start + 1));
    std::string Word, Extra;
    int64_t W = -1, H = -1;
    Line >> Word >> W >> H;
    // The numbers are read as 64 bits and checked before they are narrowed. The assignments come
    // last in the chain, so the caller's Width and Height change only when the whole line is
    // accepted; a further word after the height refuses it.
    return Word == "size" && !(Line >> Extra) && SizeIsPlausible(W, H) && ((Width = int32_t(W)), (Height = int32_t(H)), true);
}

// Runs on several threads at once, so it touches nothing shared but Opt, and each scene gets a
// scratch path under its own name. The first check that fails sets Failure and ends the work.
Rendered RenderOne(const Options& Opt, const std::string& Name)
{
    const fs::path Script = Opt.Kit / "scenes" / (Name + ".txt");
    const RenderResult Run = RenderScene(Opt.Render, Script.string(), (Opt.Work / "scratch" / Name).string());
    Rendered Out;
    Out.Printed = Run.Printed;
    if (!Run.Ran || Run.ExitCode != 0) {
        Out.Failure = "renderer failed (exit " + std::to_string(Run.ExitCode) + "): " + Run.Errors;
        return Out;
    }
    // The raw output is judged only with this size, so the print line has to be read first.
    int32_t Width = 0, Height = 0;
    if (!LastSizeLine(Run.Printed, Width, Height)) {
        Out.Failure = "the last print line is not \"size W H\": end the scene with `print size`";
        return Out;
    }
    auto Picture = ImageFromRaw(Run.Raw, Width, Height);
    if (!Picture) {
        Out.Failure = "raw output of " + std::to_string(Run.Raw.size()) + " bytes does not match size " +
                      std::to_string(Width) + " x " + std::to_string(Height);
        return Out;
    }
    Out.Picture = std::move(*Picture);
    return Out;
}

// Hashes the picture turned back into raw bytes. DescribeMismatch does the same with the kept
// expected picture, so the two results can be compared.
SceneHashes HashesOf(const Rendered& R) { return {Sha256Hex(RawFromImage(R.Picture)), Sha256Hex(R.Printed)}; }

std::string FirstLineDifference(const std::string& Expected, const std::string& Actual)
{
    std::istringstream E(Expected), A(Actual);
    std::string LE, LA;
    for (int Number = 1;; ++Number) {
        const bool HasE = static_cast<bool>(std::getline(E, LE));
        const bool HasA = static_cast<bool>(std::getline(A, LA));
        if (!HasE && !HasA) return "print lines differ only in line endings";
        if (!HasE || !HasA || LE != LA)
            return "first differing print line " + std::to_string(Number) + ": expected \"" +
                   (HasE ? LE : "<none>") + "\", got \"" + (HasA ? LA : "<none>") + "\"";
    }
}

// Explains a mismatch and leaves the pictures for a person to look at.
std::string DescribeMismatch(const Options& Opt, const std::string& Name, const SceneHashes& Want,
                             const SceneHashes& Got, const Rendered& Actual)
{
    std::string Report;
    const auto Kept = ReadFile((Opt.Kit / "expected" / (Name + ".expected")).string());
    const auto Expected = Kept ? DecodeExpected(*Kept) : std::nullopt;
    // The kept output is used only if its own hashes equal the manifest's. Otherwise it belongs to
    // some other state of the kit, and naming a first difference against it would mislead.
    const bool ExpectedMatches = Expected && SceneHashes{Sha256Hex(RawFromImage(Expected->Picture)),
                                                         Sha256Hex(Expected->Printed)} == Want;
    // Pixels and print lines are compared separately, so one report can hold both. Without a
    // matching expected picture a null pointer goes in its place.
    if (Want.Raw != Got.Raw)
        Report += DescribePixelMismatch(Opt.Work / "failures", Name, Actual.Picture,
                                        ExpectedMatches ? &Expected->Picture : nullptr);
    if (Want.Printed != Got.Printed)
        Report += "  " + (ExpectedMatches ? FirstLineDifference(Expected->Printed, Actual.Printed)
                                          : std::string("print lines differ")) + "\n";
    if (!ExpectedMatches) Report += "  (the kit keeps no expected output that matches the manifest)\n";
    return Report;
}

std::vector<std::string> SceneNames(const Options& Opt)
{
    std::vector<std::string> Names;
    for (const auto& Entry : fs::directory_iterator(Opt.Kit / "scenes"))
        if (Entry.is_regular_file() && Entry.path().extension() == ".txt") Names.push_back(Entry.path().stem().string());
    // A directory is listed in no fixed order. Shards are separate processes that must agree on
    // each scene's position, so the names are sorted before they are dealt out.
    std::sort(Names.begin(), Names.end());
    // The filter comes before the split, so shard positions count only the scenes that were asked
    // for.
    if (!Opt.Only.empty())
        std::erase_if(Names, [&](const std::string& N) { return std::find(Opt.Only.begin(), Opt.Only.end(), N) == Opt.Only.end(); });
    std::vector<std::string> Mine;
    // With 7 names, shard 1 of 3 takes positions 1 and 4. Over all shards each name is taken
    // exactly once.
    for (size_t I = Opt.Shard; I < Names.size(); I += Opt.ShardCount) Mine.push_back(Names[I]);
    return Mine;
}

// Runs Task(i) for every i below Count on Jobs threads.
template <typename F>
void ForEachParallel(size_t Count, unsigned Jobs, F Task)
{
    // The threads share only this counter. Next++ hands out each index once, and a slow scene
    // holds up its own thread while the others go on; each worker stops at the first number not
    // below Count.
    std::atomic<size_t> Next{0};
    auto Worker = [&] {
        for (size_t I; (I = Next++) < Count;) Task(I);
    };
    std::vector<std::thread> Threads;
    // Counts from 1 because the calling thread works too: with Jobs = 1 no thread is started.
    for (unsigned T = 1; T < Jobs; ++T) Threads.emplace_back(Worker);
    Worker();
    // After the joins every Task has finished, so the caller can read the results without a lock,
    // and the locals that Worker refers to are still alive until then.
    for (auto& T : Threads) T.join();
}

int Update(const Options& Opt, const std::vector<std::string>& Names)
{
    // Sized before the threads start and never resized, so each task can write its own element
    // without a lock.
    std::vector<Rendered> Results(Names.size());
    ForEachParallel(Names.size(), Opt.Jobs, [&](size_t I) { Results[I] = RenderOne(Opt, Names[I]); });
    int Failed = 0;
    for (size_t I = 0; I < Names.size(); ++I)
        if (!Results[I].Failure.empty()) {
            std::cerr << Names[I] << ": " << Results[I].Failure << "\n";
            ++Failed;
        }
    // Rendering comes first and writing second, so one failed scene leaves the manifest and the
    // expected outputs as they were.
    if (Failed) {
        std::cerr << "conformance: nothing updated, " << Failed << " scenes failed to render\n";
        return 1;
    }
    const fs::path ExpectedDir = Opt.Kit / "expected";
    fs::create_directories(ExpectedDir);
    Manifest Entries;
    for (size_t I = 0; I < Names.size(); ++I) {
        Entries[Names[I]] = HashesOf(Results[I]);
        WriteFile((ExpectedDir / (Names[I] + ".expected")).string(),
                  EncodeExpected({Results[I].Picture, Results[I].Printed}));
    }
    for (const auto& Entry : fs::directory_iterator(ExpectedDir))
        if (!Entries.contains(Entry.path().stem().string())) fs::remove(Entry.path());
    if (!WriteFile((Opt.Kit / "manifest.txt").string(), FormatManifest(Entries, ManifestHeader))) {
        std::cerr << "conformance: cannot write the manifest\n";
        return 1;
    }
    std::cout << "conformance: updated " << Entries.size() << " scenes\n";
    return 0;
}

int Check(const Options& Opt, const std::vector<std::string>& Names)
{
    const auto Text = ReadFile((Opt.Kit / "manifest.txt").string());
    // Set in advance for the case that the manifest cannot be read, when ParseManifest does not
    // run to report an error of its own.
    std::string Error = "cannot read " + (Opt.Kit / "manifest.txt").string();
    const auto Entries = Text ? ParseManifest(*Text, Error) : std::nullopt;
    if (!Entries) {
        std::cerr << "conformance: " << Error << "\n";
        return 1;
    }
    // One slot per scene, written only by the task that has its index; an empty report means that
    // the scene passed.
    std::vector<std::string> Reports(Names.size());
    ForEachParallel(Names.size(), Opt.Jobs, [&](size_t I) {
        const std::string& Name = Names[I];
        const Rendered Actual = RenderOne(Opt, Name);
        if (!Actual.Failure.empty()) {
            Reports[I] = "  " + Actual.Failure + "\n";
            return;
        }
        // The map is only searched while the threads run, which needs no lock.
        const auto Want = Entries->find(Name);
        if (Want == Entries->end()) {
            Reports[I] = "  not in the manifest: a new scene needs the regenerate command\n";
            return;
        }
        const SceneHashes Got = HashesOf(Actual);
        if (Got != Want->second) Reports[I] = DescribeMismatch(Opt, Name, Want->second, Got, Actual);
    });
    int Passed = 0, Failed = 0;
    // Printed after all threads are done, so the output is in name order whatever order the scenes
    // finished in.
    for (size_t I = 0; I < Names.size(); ++I) {
        if (Reports[I].empty()) {
            ++Passed;
            continue;
        }
        ++Failed;
        std::cout << "FAIL " << Names[I] << "\n" << Reports[I];
    }
    // Entries without a scene: reported once, by the first shard.
    if (Opt.Only.empty() && Opt.Shard == 0)
        for (const auto& [Name, Hashes] : *Entries)
            if (!fs::exists(Opt.Kit / "scenes" / (Name + ".txt"))) {
                // Counts as a failure like any other, so deleting a scene without updating the
                // manifest makes the exit code 1.
                ++Failed;
                std::cout << "FAIL " << Name << "\n  listed in the manifest but scenes/" << Name << ".txt is missing\n";
            }
    std::cout << "conformance: " << Passed << " passed, " << Failed << " failed\n";
    return Failed == 0 ? 0 : 1;
}

int Usage()
{
    std::cerr << "usage: pendril-conformance --kit DIR --render PATH --work DIR [--launcher WORD]... "
                 "[--jobs N] [--shard K/N] [--update] [SCENE...]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    Options Opt;
    for (int I = 1; I < argc; ++I) {
        const std::string Arg = argv[I];
        // An option at the end without its value matches none of the branches that need one, and
        // as it starts with '-' it ends in Usage().
        const bool HasValue = I + 1 < argc;
        if (Arg == "--kit" && HasValue) Opt.Kit = argv[++I];
        else if (Arg == "--render" && HasValue) Opt.Render.Renderer = argv[++I];
        else if (Arg == "--work" && HasValue) Opt.Work = argv[++I];
        else if (Arg == "--launcher" && HasValue) Opt.Render.Launcher.emplace_back(argv[++I]);
        else if (Arg == "--jobs" && HasValue) {
            const std::string_view V = argv[++I];
            auto [End, Err] = std::from_chars(V.data(), V.data() + V.size(), Opt.Jobs);
            // from_chars stops at the first character it cannot use, so the end is compared too:
            // "4x" is refused. The type is unsigned, so "-1" is refused as well.
            if (Err != std::errc() || End != V.data() + V.size() || Opt.Jobs == 0 || Opt.Jobs > 64) return Usage();
        } else if (Arg == "--shard" && HasValue) {
            const std::string_view V = argv[++I];
            const size_t Slash = V.find('/');
            if (Slash == std::string_view::npos) return Usage();
            auto [EndK, ErrK] = std::from_chars(V.data(), V.data() + Slash, Opt.Shard);
            auto [EndN, ErrN] = std::from_chars(V.data() + Slash + 1, V.data() + V.size(), Opt.ShardCount);
            // Both halves must be used up and K lies in 0 to N - 1: "0/3" to "2/3" are valid,
            // "3/3" is not.
            if (ErrK != std::errc() || ErrN != std::errc() || EndK != V.data() + Slash ||
                EndN != V.data() + V.size() || Opt.ShardCount == 0 || Opt.Shard >= Opt.ShardCount)
                return Usage();
        } else if (Arg == "--update") Opt.Update = true;
        else if (!Arg.empty() && Arg[0] != '-') Opt.Only.push_back(Arg);
        else return Usage();
    }
    if (Opt.Kit.empty() || Opt.Render.Renderer.empty() || Opt.Work.empty()) return Usage();
    if (Opt.Update && Opt.ShardCount != 1) return Usage();  // the manifest is written whole
    // The filesystem calls report errors by throwing, for example when the kit has no scenes
    // directory; here that becomes a message and exit code 1, while 2 is kept for a wrong command
    // line.
    try {
        // Pictures from an earlier run are removed first, so what is in failures afterwards
        // belongs to a current mismatch.
        fs::remove_all(Opt.Work / "failures");
        fs::create_directories(Opt.Work / "failures");
        fs::create_directories(Opt.Work / "scratch");
        const auto Names = SceneNames(Opt);
        return Opt.Update ? Update(Opt, Names) : Check(Opt, Names);
    } catch (const std::exception& E) {
        std::cerr << "conformance: " << E.what() << "\n";
        return 1;
    }
}
