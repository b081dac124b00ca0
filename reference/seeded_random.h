// SPDX-License-Identifier: MIT
// The one seeded generator of the tests and the benchmarks: a 32-bit linear
// congruential generator, so that every platform and standard library draws
// the same numbers from the same seed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

namespace pendril {

class TSeededRandom {
public:
    explicit TSeededRandom(uint32_t Seed) : FState(Seed) {}

    // 24 bits.
    uint32_t Next()
    {
        FState = FState * 1664525u + 1013904223u;
        return FState >> 8;
    }

    // Lo .. Hi inclusive, for Hi - Lo below 2^24.
    int32_t Uniform(int32_t Lo, int32_t Hi) { return Lo + int32_t(Next() % uint32_t(Hi - Lo + 1)); }

    // 32 bits from two draws.
    uint32_t Word()
    {
        const uint32_t High = Next();
        return (High << 16) ^ Next();
    }

    // Lo .. Hi inclusive for any range of 32 bits.
    int32_t WideUniform(int32_t Lo, int32_t Hi)
    {
        return int32_t(uint32_t(Lo) + Word() % (uint32_t(Hi) - uint32_t(Lo) + 1u));
    }

    // The elements of [First, First + Count) in an order drawn here.
    template <typename T>
    void Shuffle(T* First, size_t Count)
    {
        for (size_t K = Count; K > 1; --K) std::swap(First[K - 1], First[size_t(Next() % K)]);
    }

private:
    uint32_t FState;
};

}  // namespace pendril
