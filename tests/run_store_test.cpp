// SPDX-License-Identifier: MIT
// The run writer's block stores (the baseline blocks, the 32-byte vector
// stores the CPU may offer, and the spans' choice between them) against a
// plain loop, at every start alignment and around the run lengths where the
// blocks change; and whole pictures (lines of every width, polygons, the
// canvas's rows and columns) drawn once on each path, pixel for pixel.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../drawing/src/run_writer.h"
#include "pendril/pendril_unit.h"
#include "seeded_random.h"
#include "test_support.h"

namespace pendril {
namespace {

using TStore = void (*)(uint32_t*, size_t, uint32_t);

struct TStorePath {
    const char* Name;
    TStore Store;
};

std::vector<TStorePath> StorePaths()
{
    std::vector<TStorePath> Paths{{"baseline", TRunWriter::Store},
                                  {"span, as detected", TRunWriter::StoreSpan},
                                  {"span, baseline", [](uint32_t* F, size_t C, uint32_t V) {
                                       const bool Detected = store::VectorBlocks;
                                       store::VectorBlocks = false;
                                       TRunWriter::StoreSpan(F, C, V);
                                       store::VectorBlocks = Detected;
                                   }}};
#if PENDRIL_X86_STORES
    if (__builtin_cpu_supports("avx2"))
        Paths.push_back({"avx2", [](uint32_t* F, size_t C, uint32_t V) {
                             if (C >= 8) store::StoreAvx2(F, C, V);
                             else TRunWriter::Store(F, C, V);
                         }});
#endif
    return Paths;
}

// Stores Count pixels at Offset into a guarded buffer and checks that exactly
// those pixels changed.
::testing::AssertionResult StoresExactly(TStore Store, size_t Offset, size_t Count)
{
    constexpr uint32_t Old = 0xA5A5A5A5u, New = 0x00123456u;
    std::vector<uint32_t> Buffer(Offset + Count + 64, Old);
    Store(Buffer.data() + Offset, Count, New);
    for (size_t I = 0; I < Buffer.size(); ++I) {
        const bool Inside = I >= Offset && I < Offset + Count;
        if (Buffer[I] != (Inside ? New : Old))
            return ::testing::AssertionFailure()
                   << "offset " << Offset << ", count " << Count << ": pixel " << I << " is wrong";
    }
    return ::testing::AssertionSuccess();
}

TEST(RunStoreTest, EveryAlignmentAndShortLengthStoresExactlyTheRun)
{
    // Offsets cover every position of a 32-byte line; lengths cover one to
    // three single stores, the two four-blocks, one to several eight-blocks
    // with the aligned stores starting before and after the tail, and the
    // spans' change to the long-run store.
    for (const TStorePath& Path : StorePaths()) {
        SCOPED_TRACE(Path.Name);
        for (size_t Offset = 0; Offset < 16; ++Offset)
            for (size_t Count = 0; Count <= store::LongRun + 16; ++Count) ASSERT_TRUE(StoresExactly(Path.Store, Offset, Count));
    }
}

TEST(RunStoreTest, LongRunsAtRandomOffsetsStoreExactlyTheRun)
{
    TSeededRandom Rng(15);
    for (const TStorePath& Path : StorePaths()) {
        SCOPED_TRACE(Path.Name);
        for (int Case = 0; Case < 3000; ++Case)
            {
            const size_t Offset = Rng.Next() % 64;
            ASSERT_TRUE(StoresExactly(Path.Store, Offset, Rng.Next() % 4100));
        }
    }
}

// A seeded picture: canvas rectangles, rows, columns and slanted lines, then
// lines of random width, pattern and heads, and polygons, partly off the
// surface.
void DrawScene(TPendril& S, uint32_t Seed)
{
    TSeededRandom Rng(Seed);
    const int W = S.Width(), H = S.Height();
    const auto X = [&] { return Rng.Uniform(-40, W + 40); };
    const auto Y = [&] { return Rng.Uniform(-40, H + 40); };
    TCanvas& C = S.Canvas();
    C.Brush.Color = TColor(Rng.Next());
    C.FillRect({X(), Y(), X(), Y()});
    for (int K = 0; K < 6; ++K) {
        C.Pen.Color = TColor(Rng.Next());
        const int32_t X1 = X(), Y1 = Y();
        C.MoveTo(X1, Y1);
        switch (K % 3) {
        case 0: C.LineTo(X(), Y1); break;
        case 1: C.LineTo(X1, Y()); break;
        default: {
            const int32_t X2 = X();
            C.LineTo(X2, Y());
            break;
        }
        }
    }
    S.SetFillColor(Rng.Next());
    for (int K = 0; K < 4; ++K) {
        S.SetPenColor(TColor(Rng.Next()));
        S.SetPenWidth(uint8_t(Rng.Uniform(1, 15)));
        S.SetLinePattern(uint8_t(Rng.Uniform(0, 15)));
        S.SetLineEnds(uint8_t(Rng.Uniform(0, 2) == 0 ? Rng.Next() : 0));
        const TPoint From{X(), Y()}, To{X(), Y()};
        S.Line(From.X, From.Y, To.X, To.Y);
    }
    S.SetPenWidth(1);
    TPoint Points[12];
    const int Count = Rng.Uniform(3, 12);
    for (int K = 0; K < Count; ++K) Points[K] = {X(), Y()};
    S.FillPolygon(Points, int8_t(Count - 1));
}

TEST(RunStoreTest, PicturesAreTheSameOnBothStorePaths)
{
    const bool Detected = store::VectorBlocks;
    TSeededRandom Sizes(3);
    for (uint32_t Seed = 1; Seed <= 1500; ++Seed) {
        const int W = 1 + int(Sizes.Next() % 300), H = 1 + int(Sizes.Next() % 120);
        const TRowOrder Order = Seed % 2 ? TRowOrder::BottomUp : TRowOrder::TopDown;
        TPendril Vector(Order), Baseline(Order);
        for (TPendril* S : {&Vector, &Baseline}) {
            S->SetWidth(W);
            S->SetHeight(H);
            testing::FillAll(*S, 0x00FFFFFF);
        }
        store::VectorBlocks = Detected;
        DrawScene(Vector, Seed);
        store::VectorBlocks = false;
        DrawScene(Baseline, Seed);
        store::VectorBlocks = Detected;
        ASSERT_TRUE(testing::SamePixels(Vector, Baseline)) << "seed " << Seed << ", " << W << " x " << H;
    }
}

}  // namespace
}  // namespace pendril
