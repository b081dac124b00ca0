// SPDX-License-Identifier: MIT
// Drawing allocates nothing: every global allocation function of this program
// is replaced by one that counts its calls while a drawing loop runs. The
// replacements forward to malloc and free, which sanitizer builds intercept,
// so the count holds in the AddressSanitizer build too.
//
// The replaced operators pair with malloc and free by design; GCC, which
// sees a free of memory from operator new, is told so.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include "pendril/pendril_unit.h"
#include "seeded_random.h"

namespace {

bool Counting = false;
size_t Allocations = 0;
bool FailNext = false;  // the next allocation throws std::bad_alloc

void* CountedAllocation(size_t Size, size_t Alignment)
{
    if (FailNext) {
        FailNext = false;
        throw std::bad_alloc();
    }
    if (Counting) ++Allocations;
    if (Size == 0) Size = 1;
    void* P = Alignment > alignof(std::max_align_t) ? std::aligned_alloc(Alignment, (Size + Alignment - 1) / Alignment * Alignment)
                                                     : std::malloc(Size);
    if (P == nullptr) throw std::bad_alloc();
    return P;
}

}  // namespace

void* operator new(size_t Size) { return CountedAllocation(Size, 0); }
void* operator new[](size_t Size) { return CountedAllocation(Size, 0); }
void* operator new(size_t Size, std::align_val_t A) { return CountedAllocation(Size, size_t(A)); }
void* operator new[](size_t Size, std::align_val_t A) { return CountedAllocation(Size, size_t(A)); }
void* operator new(size_t Size, const std::nothrow_t&) noexcept
{
    try {
        return CountedAllocation(Size, 0);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](size_t Size, const std::nothrow_t& Tag) noexcept { return operator new(Size, Tag); }
void operator delete(void* P) noexcept { std::free(P); }
void operator delete[](void* P) noexcept { std::free(P); }
void operator delete(void* P, size_t) noexcept { std::free(P); }
void operator delete[](void* P, size_t) noexcept { std::free(P); }
void operator delete(void* P, std::align_val_t) noexcept { std::free(P); }
void operator delete[](void* P, std::align_val_t) noexcept { std::free(P); }
void operator delete(void* P, size_t, std::align_val_t) noexcept { std::free(P); }
void operator delete[](void* P, size_t, std::align_val_t) noexcept { std::free(P); }

namespace pendril {
namespace {

// Counts the allocations made while Body runs.
template <typename F>
size_t AllocationsDuring(F&& Body)
{
    Allocations = 0;
    Counting = true;
    Body();
    Counting = false;
    return Allocations;
}

TEST(AllocationTest, TheCounterSeesAnAllocation)
{
    const size_t Seen = AllocationsDuring([] { std::vector<int> V(100); });
    EXPECT_EQ(Seen, 1u);
}

TEST(AllocationTest, DrawingAllocatesNothing)
{
    TPendril S;
    S.SetWidth(300);
    S.SetHeight(200);
    TSeededRandom Rng(5);
    std::vector<TPoint> Star(40);
    const size_t Seen = AllocationsDuring([&] {
        for (int K = 0; K < 3000; ++K) {
            S.SetPenWidth(uint8_t(Rng.Uniform(1, 16)));
            S.SetLinePattern(uint8_t(Rng.Uniform(0, 16)));
            S.SetLineEnds(uint8_t(Rng.Uniform(0, 255)));
            S.SetHatch(uint8_t(Rng.Uniform(0, 17)));
            S.SetPenColor(TColor(Rng.Uniform(0, 0xFFFFFF)));
            const int X1 = Rng.Uniform(-400, 700), Y1 = Rng.Uniform(-400, 600);
            const int X2 = Rng.Uniform(-400, 700), Y2 = Rng.Uniform(-400, 600);
            switch (K % 6) {
            case 0: S.Dot(X1, Y1); break;
            case 1: S.PlainLine(X1, Y1, X2, Y2); break;
            case 2: S.HorzSpan(X1, Y1 % 200, X2, 0x123456u); break;
            case 3: {
                const int Far = Rng.Uniform(-70000, 70000);
                S.Line(X1, Y1, X1 + Far, Y1 + Rng.Uniform(-70000, 70000));
                break;
            }
            case 4:
                for (TPoint& P : Star) P = {Rng.Uniform(-50, 350), Rng.Uniform(-50, 250)};
                S.FillPolygon(Star.data(), int8_t(Rng.Uniform(2, 39)));
                break;
            default: S.Line(X1, Y1, X2, Y2); break;
            }
        }
    });
    EXPECT_EQ(Seen, 0u);
}

// A resize whose allocation fails throws std::bad_alloc and leaves a surface
// that has pixels as it was: its size, its pixels, and (for the drawing
// surface) the row cache and clip rectangle that drawing goes through.
TEST(AllocationTest, AFailedResizeLeavesASurfaceWithPixelsAsItWas)
{
    for (const TRowOrder Order : {TRowOrder::BottomUp, TRowOrder::TopDown}) {
        TPendril S(Order);
        S.SetWidth(4);
        S.SetHeight(3);
        for (int32_t Y = 0; Y < 3; ++Y)
            for (int32_t X = 0; X < 4; ++X) S.ScanLine(Y)[X] = uint32_t(10 * Y + X);
        FailNext = true;
        EXPECT_THROW(S.SetWidth(6), std::bad_alloc);
        FailNext = true;
        EXPECT_THROW(S.SetHeight(5), std::bad_alloc);
        ASSERT_EQ(S.Width(), 4);
        ASSERT_EQ(S.Height(), 3);
        for (int32_t Y = 0; Y < 3; ++Y)
            for (int32_t X = 0; X < 4; ++X) EXPECT_EQ(S.ScanLine(Y)[X], uint32_t(10 * Y + X)) << X << "," << Y;
        EXPECT_TRUE(S.ClipRect() == (TRect{0, 0, 4, 3}));
        S.SetPenColor(TColor(0x00563412));
        S.Line(-5, 2, 10, 2);  // row 2 whole, nothing beyond it
        for (int32_t X = 0; X < 4; ++X) EXPECT_EQ(S.ScanLine(2)[X], 0x00123456u) << X;
        EXPECT_EQ(S.ScanLine(1)[3], 13u);
    }
}

}  // namespace
}  // namespace pendril
