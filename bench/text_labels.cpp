// SPDX-License-Identifier: MIT
// pendril-text-bench: the text-labels workload, 200 labels of 10 to 40
// characters at cap heights 8 to 40 pixels, pen widths 1 and 2 alternating,
// on a 1024 x 1024 surface. Engines, in interleaved rounds (the order turns
// each round): "text" draws the labels with DrawText; "lines" draws the very
// segments DrawText strokes, taken beforehand, with Line directly; "cairo"
// draws the same strings with Cairo's own text path (cairo_show_text, a
// sans face at the same cap height, no anti-aliasing), whose pixels differ:
// filled outlines, not strokes. Prints the median time per label and the
// ratios' medians with their spread over the rounds.
//
//   pendril-text-bench [ROUNDS] [ITERATIONS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "literal_text.h"
#include "machine_report.h"
#include "pendril/pendril_unit.h"
#include "pendril/text.h"
#include "seeded_random.h"

#ifdef PENDRIL_BENCH_CAIRO
#include <cairo.h>
#endif

namespace pendril::bench {
namespace {

constexpr int32_t Side = 1024;

struct TLabel {
    std::string Text;
    int32_t X, Y;
    int Size;
    int PenWidth;
    std::vector<reference::TTextSegment> Segments;
};

std::vector<TLabel> Labels()
{
    static const char Alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789     .,-()";
    TSeededRandom Rng(24);
    std::vector<TLabel> Out;
    for (int K = 0; K < 200; ++K) {
        TLabel L;
        const int Length = Rng.Uniform(10, 40);
        for (int C = 0; C < Length; ++C) L.Text += Alphabet[Rng.Uniform(0, int(sizeof Alphabet) - 2)];
        L.Size = Rng.Uniform(8, 40);
        L.X = Rng.Uniform(0, 600);
        L.Y = Rng.Uniform(40, Side - 20);
        L.PenWidth = 1 + K % 2;
        L.Segments = reference::LiteralText(L.PenWidth, L.X, L.Y, L.Text, {.Size = L.Size}).Segments;
        Out.push_back(std::move(L));
    }
    return Out;
}

struct TEngine {
    const char* Name;
    std::function<void()> DrawAll;
};

double Median(std::vector<double> V)
{
    std::sort(V.begin(), V.end());
    const size_t N = V.size();
    return N % 2 ? V[N / 2] : (V[N / 2 - 1] + V[N / 2]) / 2;
}

// One table row: the median and the spread, with Digits decimals.
void PrintSummary(const std::string& What, const std::vector<double>& V, int Digits)
{
    std::printf("| %s | %.*f (%.*f..%.*f) |\n", What.c_str(), Digits, Median(V), Digits,
                *std::min_element(V.begin(), V.end()), Digits, *std::max_element(V.begin(), V.end()));
}

}  // namespace
}  // namespace pendril::bench

int main(int Argc, char** Argv)
{
    using namespace pendril;
    using namespace pendril::bench;
    const int Rounds = Argc > 1 ? std::max(1, std::atoi(Argv[1])) : 11;
    const int Iterations = Argc > 2 ? std::max(1, std::atoi(Argv[2])) : 20;
    const std::vector<TLabel> All = Labels();
    size_t Segments = 0;
    for (const TLabel& L : All) Segments += L.Segments.size();

    TPendril Surface(TRowOrder::TopDown);
    Surface.SetWidth(Side);
    Surface.SetHeight(Side);
    Surface.SetPenColor(clBlack);
    std::vector<TEngine> Engines{
        {"text",
         [&] {
             for (const TLabel& L : All) {
                 Surface.SetPenWidth(L.PenWidth);
                 text::DrawText(Surface, L.X, L.Y, L.Text, {.Size = L.Size});
             }
         }},
        {"lines",
         [&] {
             for (const TLabel& L : All) {
                 Surface.SetPenWidth(L.PenWidth);
                 for (const auto& S : L.Segments) Surface.Line(S.X1, S.Y1, S.X2, S.Y2);
             }
         }},
    };
#ifdef PENDRIL_BENCH_CAIRO
    cairo_surface_t* CairoSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, Side, Side);
    cairo_t* Cr = cairo_create(CairoSurface);
    cairo_font_options_t* Options = cairo_font_options_create();
    cairo_font_options_set_antialias(Options, CAIRO_ANTIALIAS_NONE);
    cairo_set_font_options(Cr, Options);
    cairo_select_font_face(Cr, "sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_source_rgb(Cr, 0, 0, 0);
    constexpr double CapHeightPerEm = 0.729;  // DejaVu Sans, Debian's default sans face
    Engines.push_back({"cairo", [&] {
                           for (const TLabel& L : All) {
                               cairo_set_font_size(Cr, L.Size / CapHeightPerEm);
                               cairo_move_to(Cr, L.X, L.Y);
                               cairo_show_text(Cr, L.Text.c_str());
                           }
                           cairo_surface_flush(CairoSurface);
                       }});
#endif
    // Pixels each engine changes drawing the labels once on a cleared surface.
    const auto Changed = [](const uint32_t* Row0, size_t Stride, uint32_t Clear) {
        size_t N = 0;
        for (int32_t Y = 0; Y < Side; ++Y)
            for (int32_t X = 0; X < Side; ++X) N += (Row0[size_t(Y) * Stride + size_t(X)] & 0xFFFFFFu) != Clear;
        return N;
    };
    Surface.Canvas().Brush.Color = clWhite;
    Surface.Canvas().FillRect({0, 0, Side, Side});
    Engines[0].DrawAll();
    std::vector<std::pair<const char*, size_t>> Pixels{{"text", Changed(Surface.ScanLine(0), Side, 0xFFFFFF)}};
#ifdef PENDRIL_BENCH_CAIRO
    cairo_set_source_rgb(Cr, 1, 1, 1);
    cairo_paint(Cr);
    cairo_set_source_rgb(Cr, 0, 0, 0);
    Engines[2].DrawAll();
    Pixels.push_back({"cairo", Changed(reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(CairoSurface)),
                                       size_t(cairo_image_surface_get_stride(CairoSurface)) / 4, 0xFFFFFF)});
#endif
    for (auto& E : Engines) E.DrawAll();  // warm caches, glyph caches included

    std::vector<std::vector<double>> Ns(Engines.size());
    for (int Round = 0; Round < Rounds; ++Round)
        for (size_t K = 0; K < Engines.size(); ++K) {
            const size_t E = (K + size_t(Round)) % Engines.size();
            const auto Start = std::chrono::steady_clock::now();
            for (int I = 0; I < Iterations; ++I) Engines[E].DrawAll();
            const std::chrono::duration<double, std::nano> Took = std::chrono::steady_clock::now() - Start;
            Ns[E].push_back(Took.count() / (double(Iterations) * double(All.size())));
        }

    PrintMachine(stdout, {{"text and lines", UnitVectors()},
#ifdef PENDRIL_BENCH_CAIRO
                          {"cairo", CairoVectors()}
#endif
                         });
    std::printf("\ntext-labels: %zu labels, %zu segments, %d rounds of %d iterations\n\n", All.size(), Segments, Rounds,
                Iterations);
    std::printf("| Figure | median (lowest..highest round) |\n|---|---:|\n");
    for (size_t E = 0; E < Engines.size(); ++E) PrintSummary(std::string(Engines[E].Name) + " ns per label", Ns[E], 0);
    for (size_t E = 1; E < Engines.size(); ++E) {
        std::vector<double> Ratio;
        for (int R = 0; R < Rounds; ++R) Ratio.push_back(Ns[0][size_t(R)] / Ns[E][size_t(R)]);
        PrintSummary(std::string("text / ") + Engines[E].Name, Ratio, 3);
    }
    std::printf("\nPixels changed drawing the labels once on a white surface (the engines draw different glyphs):");
    for (const auto& [Name, N] : Pixels) std::printf(" %s %zu", Name, N);
    std::printf("\n");
#ifdef PENDRIL_BENCH_CAIRO
    cairo_font_options_destroy(Options);
    cairo_destroy(Cr);
    cairo_surface_destroy(CairoSurface);
#else
    std::printf("(built without Cairo: no cairo engine)\n");
#endif
    return 0;
}
