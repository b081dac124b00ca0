// SPDX-License-Identifier: MIT
// pendril-scene-bench: a scene drawn in bands on 1, 2, 4, 8 and all cores'
// threads, and the same primitives drawn by Cairo. Engines take turns in
// every round; each figure is the median of the rounds with its spread.
//
//   scene-large  20,000 mixed lines, arrow lines and polygons on 4096 x 4096
//   scene-small  the tester's redraw (561 x 61), at the renderer's default
//                thread count against one thread
//   threshold    banded (2 threads, forced) against one thread for scenes of
//                growing work, which sets MinBandedWork
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "machine_report.h"
#include "pendril/scene.h"
#include "workloads.h"
#ifdef PENDRIL_BENCH_CAIRO
#include "cairo_engine.h"
#endif

namespace pendril::bench {
namespace {

using TClock = std::chrono::steady_clock;

struct TEngine {
    std::string Name;
    std::function<void()> Run;
    std::vector<double> Ms;
};

double Median(std::vector<double> V)
{
    std::sort(V.begin(), V.end());
    return V.size() % 2 ? V[V.size() / 2] : (V[V.size() / 2 - 1] + V[V.size() / 2]) / 2;
}

void RunRounds(std::vector<TEngine>& Engines, int Rounds)
{
    for (auto& E : Engines) E.Run();  // warm-up: memory touched, code paged in
    for (int R = 0; R < Rounds; ++R)
        for (auto& E : Engines) {
            const auto T0 = TClock::now();
            E.Run();
            E.Ms.push_back(std::chrono::duration<double, std::milli>(TClock::now() - T0).count());
        }
}

void Report(const char* Workload, const std::vector<TEngine>& Engines, size_t BaseIndex)
{
    const double Base = Median(Engines[BaseIndex].Ms);
    std::printf("%s\n%-14s %10s %10s %10s %8s\n", Workload, "engine", "median ms", "min", "max", "speed-up");
    for (const auto& E : Engines) {
        const auto [Lo, Hi] = std::minmax_element(E.Ms.begin(), E.Ms.end());
        std::printf("%-14s %10.3f %10.3f %10.3f %8.2f\n", E.Name.c_str(), Median(E.Ms), *Lo, *Hi,
                    Base / Median(E.Ms));
    }
    std::printf("\n");
}

// The large scene's primitives, as workloads that Cairo draws too: lines of
// every width and pattern (a third of them with arrow heads) and polygons of
// 3 to 12 vertices, each within a few hundred pixels, as on a map or a sheet.
struct TLargeScene {
    TWorkload Lines, Polygons;
    TScene Scene;
};

TLargeScene LargeScene(int32_t Side, int Count)
{
    TLargeScene L;
    for (TWorkload* W : {&L.Lines, &L.Polygons}) {
        W->Width = Side;
        W->Height = Side;
    }
    L.Lines.Kind = TWorkloadKind::Lines;
    L.Polygons.Kind = TWorkloadKind::Polygons;
    TWorkloadRandom R(2028);
    L.Scene.Size(Side, Side).Clear(0xFFFFFF).PenColor(0).FillColor(FillPixel);
    for (int I = 0; I < Count; ++I) {
        const int32_t CX = R.Uniform(0, Side - 1), CY = R.Uniform(0, Side - 1);
        if (I % 10 < 7) {
            TLineCase C{CX, CY, CX + R.Uniform(-200, 200), CY + R.Uniform(-200, 200), uint8_t(R.Uniform(1, 6)),
                        uint8_t(R.Uniform(0, 15)), uint8_t(I % 3 == 0 ? 0xC0 | R.Uniform(0, 15) : 0)};
            L.Lines.Lines.push_back(C);
            L.Scene.PenWidth(C.Width).Pattern(C.Pattern).LineEnds(C.LineEnds).Line(C.X1, C.Y1, C.X2, C.Y2);
        } else {
            const int N = R.Uniform(3, 12);
            TPolygonCase P{uint32_t(L.Polygons.Points.size()), uint8_t(N)};
            std::vector<TPoint> Points;
            for (int K = 0; K < N; ++K) Points.push_back({CX + R.Uniform(-60, 60), CY + R.Uniform(-60, 60)});
            L.Polygons.Points.insert(L.Polygons.Points.end(), Points.begin(), Points.end());
            L.Polygons.Polygons.push_back(P);
            L.Scene.PenWidth(1).Pattern(0).LineEnds(0).Polygon(Points);
        }
    }
    return L;
}

TScene TesterScene()
{
    TScene S;
    S.Size(561, 61).Clear(0xFFFFFF);
    for (int32_t X = 0; X < 561; X += TesterGridStep) S.CanvasLine(0xF0F0FF, X, 0, X, 61);
    for (int32_t Y = 0; Y < 61; Y += TesterGridStep) S.CanvasLine(0xF0F0FF, 0, Y, 561, Y);
    return S.PenColor(0).PenWidth(3).Pattern(1).Line(15, 30, 545, 30);
}

std::function<void()> Banded(const TScene& Scene, unsigned Threads)
{
    return [&Scene, Threads] {
        static TPendril S;
        Draw(Scene, S, Threads);
    };
}

void SceneLarge(int Rounds)
{
    static const TLargeScene L = LargeScene(4096, 20000);
    const unsigned All = std::max(1u, std::thread::hardware_concurrency());
    std::vector<TEngine> Engines;
    for (unsigned T : {1u, 2u, 4u, 8u, All})
        Engines.push_back({"threads " + std::to_string(T), Banded(L.Scene, T), {}});
#ifdef PENDRIL_BENCH_CAIRO
    static TCairoEngine Lines(L.Lines, CairoCoarseTolerance);
    static TCairoEngine Polygons(L.Polygons, CairoCoarseTolerance);
    // Cairo draws the lines and then the polygons onto one surface each;
    // both clears are its own fastest path.
    Engines.push_back({"cairo", [] {
                           Lines.Unflush();
                           for (size_t I = 0; I < L.Lines.Lines.size(); ++I) Lines.DrawPrimitive(I);
                           Lines.Flush();
                           Polygons.Unflush();
                           for (size_t I = 0; I < L.Polygons.Polygons.size(); ++I) Polygons.DrawPrimitive(I);
                           Polygons.Flush();
                       },
                       {}});
#endif
    RunRounds(Engines, Rounds);
    Report("scene-large: 20,000 lines, arrow lines and polygons on 4096 x 4096", Engines, 0);
}

void SceneSmall(int Rounds)
{
    static const TScene S = TesterScene();
    std::vector<TEngine> Engines{{"threads 1", Banded(S, 1), {}},
                                 {"default (0)", Banded(S, 0), {}},
                                 {"forced 2", [] {
                                      static TPendril P;
                                      const int32_t Bands[] = {31, 30};
                                      DrawInBands(S, P, Bands);
                                  },
                                  {}}};
    for (auto& E : Engines) E.Run = [Run = E.Run] { for (int I = 0; I < 100; ++I) Run(); };
    RunRounds(Engines, Rounds);
    Report("scene-small: the tester's redraw, 100 per sample", Engines, 0);
}

// One thread against two forced bands for random line scenes of growing
// operation count on a 1024-row surface: where the bands start to pay.
void Threshold(int Rounds)
{
    std::printf("threshold: 2 forced bands against 1 thread, lines on 1024 x 1024\n%10s %12s %10s\n", "ops",
                "ops x rows", "speed-up");
    for (int Ops : {4, 16, 64, 256, 1024, 4096}) {
        static std::vector<TScene> Keep;
        TWorkloadRandom R{uint32_t(Ops)};
        TScene S;
        S.Size(1024, 1024);
        for (int I = 0; I < Ops; ++I)
            S.Line(R.Uniform(0, 1023), R.Uniform(0, 1023), R.Uniform(0, 1023), R.Uniform(0, 1023));
        Keep.push_back(S);
        const TScene& Scene = Keep.back();
        std::vector<TEngine> Engines{{"1", Banded(Scene, 1), {}},
                                     {"2", [&Scene] {
                                          static TPendril P;
                                          const int32_t Bands[] = {512, 512};
                                          DrawInBands(Scene, P, Bands);
                                      },
                                      {}}};
        RunRounds(Engines, Rounds);
        std::printf("%10d %12lld %10.2f\n", Ops, (long long)Ops * 1024, Median(Engines[0].Ms) / Median(Engines[1].Ms));
    }
    std::printf("\n");
}

}  // namespace
}  // namespace pendril::bench

int main(int Argc, char** Argv)
{
    const int Rounds = Argc > 1 ? std::max(1, std::atoi(Argv[1])) : 9;
    pendril::bench::PrintMachine(stdout, {{"pendril", pendril::bench::UnitVectors()},
#ifdef PENDRIL_BENCH_CAIRO
                                          {"cairo", pendril::bench::CairoVectors()}
#endif
                                         });
    std::printf("\ncores: %u, rounds: %d\n\n", std::thread::hardware_concurrency(), Rounds);
    pendril::bench::SceneSmall(Rounds);
    pendril::bench::Threshold(Rounds);
    pendril::bench::SceneLarge(Rounds);
}
