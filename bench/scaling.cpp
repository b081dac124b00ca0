// SPDX-License-Identifier: MIT
// pendril-scaling: how the unit's cost grows, so that growth is watched, not
// assumed. Lines of 10 to 10,000 pixels at widths 1, 3 and 15; star polygons
// of 4 to 40 vertices; and a polygon built to make the ear search work hard:
// a concave chain whose every vertex but the last is reflex, so each pass
// turns down every candidate up to the far end, each of them only after its
// continuation has been tested against every edge up to the last ones.
// And one line of a wide pen on surfaces 60,000 to 300,000 pixels wide, whose
// cost should not depend on the surface's width; and lines whose first 1,000
// to 65,000 steps lie off a small surface.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "machine_report.h"
#include "pendril/pendril_unit.h"
#include "workloads.h"

namespace pendril::bench {
namespace {

constexpr int32_t LineSurfaceWidth = 10048;
constexpr int32_t LineSurfaceHeight = 700;
constexpr int LinesPerLength = 16;

// Per primitive, and per pixel of length (lines) or vertex (polygons).
void SetCounters(benchmark::State& State, double Primitives, double PixelsEach)
{
    State.counters["ns_per_primitive"] =
        benchmark::Counter(Primitives * 1e-9, benchmark::Counter::kIsIterationInvariantRate |
                                                  benchmark::Counter::kInvert);
    State.counters["ns_per_pixel_or_vertex"] = benchmark::Counter(
        Primitives * PixelsEach * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Lines of the given length along x, rising one pixel in sixteen, from
// spread-out starts.
void Lines(benchmark::State& State, int Length, uint8_t Width)
{
    TPendril S(TRowOrder::BottomUp);
    S.SetWidth(LineSurfaceWidth);
    S.SetHeight(LineSurfaceHeight);
    S.SetPenWidth(Width);
    TWorkloadRandom R(uint32_t(Length) * 16 + Width);
    std::vector<TPoint> Starts;
    for (int K = 0; K < LinesPerLength; ++K)
        Starts.push_back({R.Uniform(16, LineSurfaceWidth - 16 - Length),
                          R.Uniform(16, LineSurfaceHeight - 16 - Length / 16)});
    SetCounters(State, LinesPerLength, Length);
    for (auto _ : State) {
        for (const TPoint& P : Starts) S.Line(P.X, P.Y, P.X + Length, P.Y + Length / 16);
        benchmark::DoNotOptimize(S.ScanLine(0));
        benchmark::ClobberMemory();
    }
}

// A width-14 line 60,000 pixels long, rising one row, whose stamps graze
// the bottom two rows of a surface Width x 16 at its right end.
void WideSurfaceLine(benchmark::State& State, int32_t Width)
{
    constexpr int32_t Length = 60000;
    TPendril S(TRowOrder::BottomUp);
    S.SetWidth(Width);
    S.SetHeight(16);
    S.SetPenWidth(14);
    SetCounters(State, 1, Length);
    for (auto _ : State) {
        S.Line(Width - 1 - Length, 20, Width - 1, 21);
        benchmark::DoNotOptimize(S.ScanLine(0));
        benchmark::ClobberMemory();
    }
}

// A line from Before columns left of a 64 x 64 surface, rising a quarter as
// many rows, to its right edge: the steps before the first visible one are
// walked without a pixel.
void FarStartLine(benchmark::State& State, int32_t Before, uint8_t Width)
{
    TPendril S(TRowOrder::BottomUp);
    S.SetWidth(64);
    S.SetHeight(64);
    S.SetPenWidth(Width);
    SetCounters(State, 1, Before);
    for (auto _ : State) {
        S.Line(-Before, 32 - Before / 4, 63, 32);
        benchmark::DoNotOptimize(S.ScanLine(0));
        benchmark::ClobberMemory();
    }
}

// Polygons drawn on a 1024 x 1024 surface, one after another.
void Polygons(benchmark::State& State, const std::vector<std::vector<TPoint>>& Shapes)
{
    TPendril S(TRowOrder::BottomUp);
    S.SetWidth(1024);
    S.SetHeight(1024);
    S.SetFillColor(FillPixel);
    SetCounters(State, double(Shapes.size()), double(Shapes.front().size()));
    for (auto _ : State) {
        for (const std::vector<TPoint>& P : Shapes) S.FillPolygon(P);
        benchmark::DoNotOptimize(S.ScanLine(0));
        benchmark::ClobberMemory();
    }
}

// Stars of N vertices as in polygons-40: radii alternating 60..90 and 20..40.
std::vector<std::vector<TPoint>> Stars(int N)
{
    TWorkloadRandom R{uint32_t(N)};
    std::vector<std::vector<TPoint>> Shapes(64);
    for (std::vector<TPoint>& P : Shapes) {
        const int32_t CX = R.Uniform(100, 923), CY = R.Uniform(100, 923);
        for (int V = 0; V < N; ++V) {
            const int32_t Radius = V % 2 == 0 ? R.Uniform(60, 90) : R.Uniform(20, 40);
            const double Angle = V * 2.0 * std::numbers::pi / N;
            P.push_back({int32_t(std::lround(CX + Radius * std::cos(Angle))),
                         int32_t(std::lround(CY + Radius * std::sin(Angle)))});
        }
    }
    return Shapes;
}

// N - 2 vertices on a chain that sags into the polygon from (0, 0) to
// (160, 0), then the two bottom corners, numbered last: every chain vertex is
// reflex, and the continuation of each chain edge meets the bottom edge only.
// Small, so that the search rather than the filled pixels sets the cost.
std::vector<std::vector<TPoint>> ReflexChains(int N)
{
    std::vector<std::vector<TPoint>> Shapes(16);
    for (size_t K = 0; K < Shapes.size(); ++K) {
        const int32_t X0 = 100 + int32_t(K) * 13, Y0 = 100 + int32_t(K) * 29;
        std::vector<TPoint>& P = Shapes[K];
        for (int V = 0; V < N - 2; ++V) {
            const double T = double(V) / (N - 3);
            P.push_back({X0 + int32_t(std::lround(160 * T)),
                         Y0 + int32_t(std::lround(60 * std::sin(std::numbers::pi * T)))});
        }
        P.push_back({X0 + 160, Y0 + 80});
        P.push_back({X0, Y0 + 80});
    }
    return Shapes;
}

void RegisterAll()
{
    for (uint8_t Width : {1, 3, 15})
        for (int Length : {10, 30, 100, 300, 1000, 3000, 10000})
            benchmark::RegisterBenchmark(
                ("line/w" + std::to_string(Width) + "/length:" + std::to_string(Length)).c_str(),
                [=](benchmark::State& S) { Lines(S, Length, Width); });
    for (int32_t Width : {60000, 65505, 65506, 65536, 131072, 300000})
        benchmark::RegisterBenchmark(("wide-surface/w14/surface-width:" + std::to_string(Width)).c_str(),
                                     [=](benchmark::State& S) { WideSurfaceLine(S, Width); });
    for (uint8_t Width : {1, 14})
        for (int32_t Before : {1000, 10000, 65000})
            benchmark::RegisterBenchmark(
                ("far-start/w" + std::to_string(Width) + "/steps-before:" + std::to_string(Before)).c_str(),
                [=](benchmark::State& S) { FarStartLine(S, Before, Width); });
    for (int N = 4; N <= 40; N += 4) {
        const auto StarShapes = Stars(N);
        benchmark::RegisterBenchmark(("star/vertices:" + std::to_string(N)).c_str(),
                                     [=](benchmark::State& S) { Polygons(S, StarShapes); });
    }
    for (int N = 4; N <= 40; N += 4) {
        const auto Chains = ReflexChains(N);
        benchmark::RegisterBenchmark(("reflex-chain/vertices:" + std::to_string(N)).c_str(),
                                     [=](benchmark::State& S) { Polygons(S, Chains); });
    }
}

}  // namespace
}  // namespace pendril::bench

int main(int argc, char** argv)
{
    // --machine: the machine's lines alone, which bench/scaling.sh prints
    // above its tables.
    if (argc == 2 && std::strcmp(argv[1], "--machine") == 0) {
        pendril::bench::PrintMachine(stdout, {{"pendril", pendril::bench::UnitVectors()}});
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    pendril::bench::RegisterAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
