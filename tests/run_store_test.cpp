// SPDX-License-Identifier: MIT
// The run writer's block stores in every form the CPU runs (the baseline
// blocks, the AVX2 and the AVX-512 ones) and the spans' choice between them,
// against a plain loop, at every start alignment and around the run lengths
// where the blocks change; the block scheme in its plain form, which holds
// the AVX-512 form's blocks and masks to the run on every CPU; and whole
// pictures (lines of every width, polygons, the canvas's rows and columns)
// drawn in each form and in the baseline one, pixel for pixel.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../drawing/src/run_writer.h"
#include "pendril/pendril_unit.h"
#include "seeded_random.h"
#include "store_forms.h"
#include "test_support.h"

namespace pendril {
namespace {

using TStore = void (*)(uint32_t*, size_t, uint32_t);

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

struct TStorePath {
    const char* Name;
    TStore Store;
};

// The chosen form's own store for every count (the AVX2 blocks from eight
// pixels on, the baseline ones below), and the spans' store, which takes it
// for long runs.
std::vector<TStorePath> StorePaths(store::TForm Form)
{
    TStorePath Own{"own", TRunWriter::Store};
#if PENDRIL_X86_STORES
    if (Form == store::TForm::Avx2)
        Own.Store = [](uint32_t* F, size_t C, uint32_t V) {
            if (C >= 8)
                store::StoreAvx2(F, C, V);
            else
                TRunWriter::Store(F, C, V);
        };
    if (Form == store::TForm::Avx512) Own.Store = store::StoreAvx512;
#endif
    return {Own, {"span", TRunWriter::StoreSpan}};
}

class RunStoreFormTest : public ::testing::TestWithParam<store::TForm> {
protected:
    void SetUp() override { Choice.Choose(GetParam()); }

    testing::TStoreFormChoice Choice;
};

TEST_P(RunStoreFormTest, EveryAlignmentAndShortLengthStoresExactlyTheRun)
{
    // Offsets cover every position of a 64-byte line; lengths cover one to
    // three single stores, the two four-blocks, one store under a mask, one
    // to several blocks with the aligned stores starting before and after
    // the tail, and the spans' change to the long-run store.
    for (const TStorePath& Path : StorePaths(GetParam())) {
        SCOPED_TRACE(Path.Name);
        for (size_t Offset = 0; Offset < 16; ++Offset)
            for (size_t Count = 0; Count <= store::LongRun + 40; ++Count)
                ASSERT_TRUE(StoresExactly(Path.Store, Offset, Count));
    }
}

TEST_P(RunStoreFormTest, LongRunsAtRandomOffsetsStoreExactlyTheRun)
{
    TSeededRandom Rng(15);
    for (const TStorePath& Path : StorePaths(GetParam())) {
        SCOPED_TRACE(Path.Name);
        for (int Case = 0; Case < 3000; ++Case) {
            const size_t Offset = Rng.Next() % 64;
            ASSERT_TRUE(StoresExactly(Path.Store, Offset, Rng.Next() % 4100));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, RunStoreFormTest, testing::AllStoreForms, testing::StoreFormName);

// The block scheme in its plain form: every block stored pixel by pixel, and
// checked: each pixel it stores lies in the run (Begin .. End), each aligned
// block on its boundary.
template <size_t W>
struct TCheckedBlocks {
    using TValue = uint32_t;
    static constexpr size_t Width = W;
    static inline uintptr_t Begin = 0, End = 0;
    static inline std::string Faults;

    static void Pixel(uint32_t* P, uint32_t V)
    {
        const uintptr_t At = reinterpret_cast<uintptr_t>(P);
        if (At < Begin || At >= End)
            Faults += "a pixel outside the run; ";
        else
            *P = V;
    }
    static void Store(uint32_t* First, const uint32_t& V)
    {
        for (size_t I = 0; I < W; ++I) Pixel(First + I, V);
    }
    static void StoreAligned(uint32_t* First, const uint32_t& V)
    {
        if (reinterpret_cast<uintptr_t>(First) % (W * sizeof(uint32_t)) != 0)
            Faults += "an aligned block off its boundary; ";
        Store(First, V);
    }
    static void StoreMasked(uint32_t* First, uint16_t Mask, const uint32_t& V)
    {
        for (size_t I = 0; I < 16; ++I)
            if (Mask >> I & 1) Pixel(First + I, V);
    }

    template <void (*Scheme)(uint32_t*, size_t, const uint32_t&)>
    static void Run(uint32_t* First, size_t Count, uint32_t Value)
    {
        Begin = reinterpret_cast<uintptr_t>(First);
        End = reinterpret_cast<uintptr_t>(First + Count);
        Scheme(First, Count, Value);
    }
};

TEST(RunStoreTest, TheBlockSchemeInItsPlainFormStoresExactlyTheRunInAlignedBlocks)
{
    // The eight-pixel blocks of the baseline and AVX2 forms from one block
    // on, and the AVX-512 form's sixteen-pixel blocks and masks for every
    // length: every offset of two 64-byte lines, lengths from none to past
    // several aligned blocks and the long runs.
    using TEights = TCheckedBlocks<8>;
    using TSixteens = TCheckedBlocks<16>;
    const struct {
        const char* Name;
        TStore Store;
        size_t Shortest;
        std::string& Faults;
    } Schemes[] = {
        {"eight-pixel blocks", TEights::Run<store::EndAndAlignedBlocks<TEights>>, 8, TEights::Faults},
        {"sixteen-pixel blocks", TSixteens::Run<store::StoreSixteens<TSixteens>>, 0, TSixteens::Faults},
    };
    for (const auto& Scheme : Schemes) {
        SCOPED_TRACE(Scheme.Name);
        for (size_t Offset = 0; Offset < 32; ++Offset)
            for (size_t Count = Scheme.Shortest; Count <= store::LongRun + 100; ++Count) {
                ASSERT_TRUE(StoresExactly(Scheme.Store, Offset, Count));
                ASSERT_EQ(Scheme.Faults, "") << "offset " << Offset << ", count " << Count;
            }
    }
}

TEST(RunStoreTest, TheEnvironmentCapsTheFormAndNeverWidensIt)
{
    using store::TForm;
    const struct {
        TForm Widest;
        const char* Cap;
        TForm Chosen;
    } Cases[] = {
        {TForm::Avx512, nullptr, TForm::Avx512},      {TForm::Avx512, "avx2", TForm::Avx2},
        {TForm::Avx512, "baseline", TForm::Baseline}, {TForm::Avx512, "avx512", TForm::Avx512},
        {TForm::Avx2, "avx512", TForm::Avx2},         {TForm::Baseline, "avx2", TForm::Baseline},
        {TForm::Avx2, "AVX2 ", TForm::Avx2},          {TForm::Avx2, "", TForm::Avx2},
        {TForm::Avx512, "sse2", TForm::Avx512},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(store::CappedForm(C.Widest, C.Cap), C.Chosen)
            << store::FormName(C.Widest) << " capped by " << (C.Cap ? C.Cap : "nothing");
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

// The vector forms against the baseline one.
class RunStorePicturesTest : public ::testing::TestWithParam<store::TForm> {
protected:
    void SetUp() override { Choice.Choose(GetParam()); }

    testing::TStoreFormChoice Choice;
};

TEST_P(RunStorePicturesTest, PicturesAreTheSameAsInTheBaselineForm)
{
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
        store::Form = GetParam();
        DrawScene(Vector, Seed);
        store::Form = store::TForm::Baseline;
        DrawScene(Baseline, Seed);
        ASSERT_TRUE(testing::SamePixels(Vector, Baseline)) << "seed " << Seed << ", " << W << " x " << H;
    }
}

INSTANTIATE_TEST_SUITE_P(VectorForms, RunStorePicturesTest,
                         ::testing::Values(store::TForm::Avx2, store::TForm::Avx512), testing::StoreFormName);

}  // namespace
}  // namespace pendril
