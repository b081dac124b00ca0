// SPDX-License-Identifier: MIT
// pendril-bench: every workload, each drawn by four engines in one process.
// Names are WORKLOAD/ENGINE; one iteration draws the whole workload. Counters:
// ns_per_primitive, and pixels_per_second counting each primitive's distinct
// pixels (those it changes when drawn alone on a cleared surface).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "literal_pendril.h"
#include "pendril/pendril_unit.h"
#include "unit_engine.h"
#include "workloads.h"
#include "write_limit.h"
#ifdef PENDRIL_BENCH_CAIRO
#include "cairo_engine.h"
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
    if (!Entry) Entry = std::make_unique<TWriteLimit>(W);
    return *Entry;
}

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
    TCairoEngine Engine(W);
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

void RegisterAll()
{
    for (const TWorkload& W : Workloads()) {
        const TWorkload* P = &W;
        const auto Add = [&](const char* Engine, void (*Run)(benchmark::State&, const TWorkload&)) {
            benchmark::RegisterBenchmark((W.Name + "/" + Engine).c_str(),
                                         [P, Run](benchmark::State& S) { Run(S, *P); })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        };
        Add("pendril", RunUnit<TPendril>);
        Add("literal", RunUnit<reference::LiteralPendril>);
#ifdef PENDRIL_BENCH_CAIRO
        Add("cairo", RunCairo);
#endif
        Add("limit", RunLimit);
    }
}

}  // namespace
}  // namespace pendril::bench

int main(int argc, char** argv)
{
#ifndef PENDRIL_BENCH_CAIRO
    std::fprintf(stderr, "pendril-bench: built without Cairo; the cairo engine is skipped\n");
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    pendril::bench::RegisterAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
