// SPDX-License-Identifier: MIT
// The portable 128-bit integer: each operation the drawing code uses, against
// the compiler's own 128-bit integer where there is one, and against worked
// values everywhere.
#include "portable_int128.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "seeded_random.h"

namespace pendril::wide {
namespace {

using P = TPortableInt128;

constexpr P Words(uint64_t Hi, uint64_t Lo)
{
    return P::FromWords(Hi, Lo);
}

bool Same(P A, P B)
{
    return A.HighWord() == B.HighWord() && A.LowWord() == B.LowWord();
}

TEST(PortableInt128, WorkedValues)
{
    constexpr int64_t Big = int64_t{1} << 33;
    // (2^33)^2 - (-(2^33))(2^33) = 2^67.
    EXPECT_TRUE(Same(P(Big) * Big - P(-Big) * Big, Words(8, 0)));
    EXPECT_TRUE(Same(P(-1) * P(-1), P(1)));
    EXPECT_TRUE(Same(P(INT64_MIN) * P(INT64_MIN), Words(uint64_t{1} << 62, 0)));
    EXPECT_TRUE(Same(-P(INT64_MIN), Words(0, uint64_t{1} << 63)));
    EXPECT_TRUE(Same(Words(8, 0) >> 20, Words(0, uint64_t{1} << 47)));
    EXPECT_TRUE(Same(P(-5) >> 1, P(-3)));
    EXPECT_TRUE(Same(Words(uint64_t{1} << 63, 0) >> 127, P(-1)));
    EXPECT_TRUE(Same(P(-7) / P(2), P(-3)));
    EXPECT_TRUE(Same(P(-7) % P(2), P(-1)));
    EXPECT_TRUE(Same(P(7) / P(-2), P(-3)));
    EXPECT_TRUE(Same(Words(8, 0) / P(3), Words(2, 0xAAAAAAAAAAAAAAAAu)));
    EXPECT_TRUE(Same(Words(8, 0) % P(3), P(2)));
    EXPECT_TRUE(P(-1) < P(0) && P(0) < Words(1, 0) && Words(0, ~uint64_t{0}) < Words(1, 0));
    EXPECT_TRUE(Words(~uint64_t{0}, 0) < P(-1));
    EXPECT_EQ(int64_t(Words(5, uint64_t(-9))), -9);

    // Conversion to double: exact below 2^53, then round to nearest, ties to
    // even, with the bits below the top 64 deciding ties.
    EXPECT_EQ(double(Words(8, 0)), std::ldexp(1.0, 67));
    EXPECT_EQ(double(-Words(8, 0)), -std::ldexp(1.0, 67));
    EXPECT_EQ(double(P(INT64_MIN)), -std::ldexp(1.0, 63));
    EXPECT_EQ(double(Words(uint64_t{1} << 63, 0)), -std::ldexp(1.0, 127));
    // 2^64 + 2^11: a tie between 2^64 and 2^64 + 2^12, to even (2^64).
    EXPECT_EQ(double(Words(1, uint64_t{1} << 11)), std::ldexp(1.0, 64));
    // The same tie broken upward by a bit below the top 64.
    EXPECT_EQ(double(Words(1, (uint64_t{1} << 11) + 1)), std::ldexp(1.0, 64) + std::ldexp(1.0, 12));
    // 2^100 + 2^47 + 1: the set lowest bit lies far below the top 64 bits.
    EXPECT_EQ(double(Words(uint64_t{1} << 36, (uint64_t{1} << 47) + 1)),
              std::ldexp(1.0, 100) + std::ldexp(1.0, 48));
    EXPECT_EQ(double(Words(uint64_t{1} << 36, uint64_t{1} << 47)), std::ldexp(1.0, 100));
}

#if defined(__SIZEOF_INT128__)
__extension__ typedef __int128 Native;
__extension__ typedef unsigned __int128 UNative;

P FromNative(Native V)
{
    return Words(static_cast<uint64_t>(static_cast<UNative>(V) >> 64), static_cast<uint64_t>(V));
}

// Operands of the drawing code's sizes (up to 34 bits, their products and
// differences) and of every other size, signs mixed.
Native RandomOperand(TSeededRandom& Rng)
{
    const int Bits = static_cast<int>(Rng.Next() % 127) + 1;
    UNative Raw = 0;
    for (int K = 0; K < 4; ++K) Raw = (Raw << 32) | Rng.Word();
    const Native V = static_cast<Native>(Raw >> (128 - Bits));
    return (Rng.Next() & 1) ? -V : V;
}

TEST(PortableInt128, MatchesTheBuiltInIntegerOnRandomOperands)
{
    TSeededRandom Rng(20261222);
    for (int K = 0; K < 200000; ++K) {
        const Native A = RandomOperand(Rng), B = RandomOperand(Rng);
        const P PA = FromNative(A), PB = FromNative(B);
        const auto Wrap = [](UNative V) { return static_cast<Native>(V); };
        ASSERT_TRUE(Same(PA + PB, FromNative(Wrap(static_cast<UNative>(A) + B)))) << K;
        ASSERT_TRUE(Same(PA - PB, FromNative(Wrap(static_cast<UNative>(A) - B)))) << K;
        ASSERT_TRUE(Same(PA * PB, FromNative(Wrap(static_cast<UNative>(A) * B)))) << K;
        ASSERT_TRUE(Same(PA ^ PB, FromNative(A ^ B))) << K;
        if (B != 0) {
            ASSERT_TRUE(Same(PA / PB, FromNative(A / B))) << K;
            ASSERT_TRUE(Same(PA % PB, FromNative(A % B))) << K;
        }
        const int Shift = static_cast<int>(Rng.Next() % 128);
        ASSERT_TRUE(Same(PA >> Shift, FromNative(A >> Shift))) << K << " >> " << Shift;
        ASSERT_EQ(PA < PB, A < B) << K;
        ASSERT_EQ(PA <= PB, A <= B) << K;
        ASSERT_EQ(PA == PB, A == B) << K;
        ASSERT_EQ(double(PA), static_cast<double>(A)) << K;
        ASSERT_EQ(int64_t(PA), static_cast<int64_t>(A)) << K;
    }
}
#endif

}  // namespace
}  // namespace pendril::wide
