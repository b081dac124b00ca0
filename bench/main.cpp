// SPDX-License-Identifier: MIT
// pendril-bench: every workload, each drawn by four engines in one process,
// in rounds: each round runs every workload on every engine, the engine that
// goes first turning from one round and workload to the next, so that load
// on the machine falls on all engines alike. Names are
// WORKLOAD/ENGINE/rROUND; one iteration draws the whole workload. Counters:
// ns_per_primitive, and pixels_per_second counting each primitive's distinct
// pixels (those it changes when drawn alone on a cleared surface). Times are
// the benchmark thread's CPU time: every engine runs on one thread, and on a
// shared machine the time others hold the core is not the engine's.
//
//   pendril-bench [--rounds=N] [benchmark options]   timed rounds (5 by default)
//   pendril-bench --pixel-counts                     pixels each engine changes
//   pendril-bench --machine                          the machine and each engine's vector forms
//
// Timed rounds start with the machine's lines (machine_report.h); the pixel
// counts are the same on every machine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "literal_pendril.h"
#include "machine_report.h"
#include "pendril/pendril_unit.h"
#include "unit_engine.h"
#include "workloads.h"
#include "write_limit.h"
#ifdef PENDRIL_BENCH_CAIRO
#include "cairo_engine.h"
#include "pixel_counts.h"
#endif

namespace pendril::bench {
namespace {

const std::vector<TWorkload>& Workloads()
{
    static const std::vector<TWorkload> All = AllWorkloads();
    return All;
}

// Built on first use, outside the timed loop, and shared by every engine's
// counters.
const TWriteLimit& LimitOf(const TWorkload& W)
{
    static std::map<std::string, std::unique_ptr<TWriteLimit>> Cache;
    auto& Entry = Cache[W.Name];
    if (!Entry) {
        Entry = std::make_unique<TWriteLimit>(W);
        std::fprintf(stderr, "%s: limit store loop: %s\n", W.Name.c_str(), Entry->LoopName());
    }
    return *Entry;
}

#ifdef PENDRIL_BENCH_CAIRO
const TPixelCounts& CountsOf(const TWorkload& W)
{
    static std::map<std::string, TPixelCounts> Cache;
    const auto It = Cache.find(W.Name);
    if (It != Cache.end()) return It->second;
    const TPixelCounts& C = Cache[W.Name] = CountPixels(W);
    std::fprintf(stderr, "%s: cairo tolerance %.1f (%llu pixels differ at %.1f)\n", W.Name.c_str(), C.Tolerance,
                 static_cast<unsigned long long>(C.ToleranceDiffers), CairoCoarseTolerance);
    return C;
}
#endif

void SetCounters(benchmark::State& State, const TWorkload& W)
{
    const double Primitives = double(W.PrimitiveCount());
    State.counters["ns_per_primitive"] =
        benchmark::Counter(Primitives * 1e-9, benchmark::Counter::kIsIterationInvariantRate |
                                                  benchmark::Counter::kInvert);
    State.counters["pixels_per_second"] =
        benchmark::Counter(double(LimitOf(W).DistinctPixels()), benchmark::Counter::kIsIterationInvariantRate);
}

template <typename Surface>
void RunUnit(benchmark::State& State, const TWorkload& W)
{
    if (W.Kind == TWorkloadKind::Polygons && !CanFillPolygons<Surface>) {
        State.SkipWithError("this engine has no FillPolygon");
        return;
    }
    if (W.Kind == TWorkloadKind::Shapes && !CanDrawShapes<Surface>) {
        State.SkipWithError("the shapes' literal form is compared in the tests, not timed");
        return;
    }
    SetCounters(State, W);
    Surface S(TRowOrder::BottomUp);
    PrepareUnitSurface(S, W);
    const size_t Count = W.PrimitiveCount();
    for (auto _ : State) {
        for (size_t I = 0; I < Count; ++I) {
            DrawUnitPrimitive(S, W, I);
            if constexpr (requires { S.StampLog.clear(); }) S.StampLog.clear();
        }
        benchmark::DoNotOptimize(S.ScanLine(0));
        benchmark::ClobberMemory();
    }
}

#ifdef PENDRIL_BENCH_CAIRO
void RunCairo(benchmark::State& State, const TWorkload& W)
{
    if (W.Hatched) {
        State.SkipWithError("the cairo engine fills solid only");
        return;
    }
    SetCounters(State, W);
    TCairoEngine Engine(W, CountsOf(W).Tolerance);
    const size_t Count = W.PrimitiveCount();
    for (auto _ : State) {
        for (size_t I = 0; I < Count; ++I) Engine.DrawPrimitive(I);
        Engine.Flush();
        benchmark::ClobberMemory();
    }
}
#endif

void RunLimit(benchmark::State& State, const TWorkload& W)
{
    SetCounters(State, W);
    const TWriteLimit& Limit = LimitOf(W);
    std::vector<uint32_t> Pixels(size_t(W.Width) * size_t(W.Height), ClearPixel);
    for (auto _ : State) {
        Limit.Draw(Pixels.data());
        benchmark::DoNotOptimize(Pixels.data());
        benchmark::ClobberMemory();
    }
}

struct TEngine {
    const char* Name;
    void (*Run)(benchmark::State&, const TWorkload&);
    bool DrawsShapes = true;  // an engine that does not is not registered for shape workloads
};

void RegisterAll(int Rounds)
{
    const std::vector<TEngine> Engines{
        {"pendril", RunUnit<TPendril>},
        // The shapes' literal form is compared in the tests, not timed: a
        // run without counters among the others stops the CSV report.
        {"literal", RunUnit<reference::LiteralPendril>, false},
#ifdef PENDRIL_BENCH_CAIRO
        {"cairo", RunCairo},
#endif
        {"limit", RunLimit},
    };
    for (int Round = 0; Round < Rounds; ++Round)
        for (size_t K = 0; K < Workloads().size(); ++K) {
            const TWorkload* W = &Workloads()[K];
            for (size_t E = 0; E < Engines.size(); ++E) {
                const TEngine& Engine = Engines[(E + K + size_t(Round)) % Engines.size()];
                if (W->Kind == TWorkloadKind::Shapes && !Engine.DrawsShapes) continue;
                const auto Run = Engine.Run;
                benchmark::RegisterBenchmark(
                    (W->Name + "/" + Engine.Name + "/r" + std::to_string(Round)).c_str(),
                    [W, Run](benchmark::State& S) { Run(S, *W); })
                    ->Unit(benchmark::kMillisecond);
            }
        }
}

#ifdef PENDRIL_BENCH_CAIRO
// A table of the pixels each engine changes, primitive by primitive.
void PrintPixelCounts()
{
    std::printf("| Workload | primitives counted | pendril pixels | cairo pixels | more | cairo tolerance | "
                "pixels differing at 1.0 |\n|---|---:|---:|---:|---|---:|---:|\n");
    for (const TWorkload& W : Workloads()) {
        if (W.Hatched) continue;  // the cairo engine fills solid only
        const TPixelCounts& C = CountsOf(W);
        const char* More = C.Unit == C.Cairo ? "same" : C.Unit > C.Cairo ? "pendril" : "cairo";
        std::printf("| `%s` | %zu | %llu | %llu | %s (%+.2f%%) | %.1f | %llu |\n", W.Name.c_str(), C.Primitives,
                    static_cast<unsigned long long>(C.Unit), static_cast<unsigned long long>(C.Cairo), More,
                    100.0 * (double(C.Unit) - double(C.Cairo)) / double(C.Cairo ? C.Cairo : 1), C.Tolerance,
                    static_cast<unsigned long long>(C.ToleranceDiffers));
    }
}
#endif

// The machine's lines for this program's engines.
void PrintMachineLines()
{
    std::string Limit = "fastest per workload of";
    const char* Separator = ": ";
    for (const TStoreLoop& L : AvailableStoreLoops()) {
        (Limit += Separator) += L.Name;
        Separator = "; ";
    }
    PrintMachine(stdout, {{"pendril", UnitVectors()},
                          {"literal", LiteralVectors()},
#ifdef PENDRIL_BENCH_CAIRO
                          {"cairo", CairoVectors()},
#endif
                          {"limit", Limit}});
    std::printf("\n");
    std::fflush(stdout);
}

// Takes --rounds=N, --pixel-counts and --machine out of the arguments.
int TakeRounds(int& Argc, char** Argv, bool& PixelCounts, bool& MachineOnly)
{
    int Rounds = 5;
    int Out = 1;
    for (int I = 1; I < Argc; ++I) {
        if (std::strncmp(Argv[I], "--rounds=", 9) == 0)
            Rounds = std::max(1, std::atoi(Argv[I] + 9));
        else if (std::strcmp(Argv[I], "--pixel-counts") == 0)
            PixelCounts = true;
        else if (std::strcmp(Argv[I], "--machine") == 0)
            MachineOnly = true;
        else
            Argv[Out++] = Argv[I];
    }
    Argc = Out;
    return Rounds;
}

}  // namespace
}  // namespace pendril::bench

int main(int argc, char** argv)
{
#ifndef PENDRIL_BENCH_CAIRO
    std::fprintf(stderr, "pendril-bench: built without Cairo; the cairo engine is skipped\n");
#endif
    bool PixelCounts = false;
    bool MachineOnly = false;
    const int Rounds = pendril::bench::TakeRounds(argc, argv, PixelCounts, MachineOnly);
    if (PixelCounts) {  // the same on every machine: no machine's lines
#ifdef PENDRIL_BENCH_CAIRO
        pendril::bench::PrintPixelCounts();
        return 0;
#else
        return 1;
#endif
    }
    pendril::bench::PrintMachineLines();
    if (MachineOnly) return 0;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    pendril::bench::RegisterAll(Rounds);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
