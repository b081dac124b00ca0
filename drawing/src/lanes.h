// SPDX-License-Identifier: MIT
// Lanes: a few numbers of one type side by side, with the operations the
// vector tests use, so that each test is written once for any lane type.
// Three sets: TPlain (arrays, on every target: the plain form of each test is
// the same code on these), sse2:: (the x86 baseline) and avx2:: (twice as
// wide). Comparisons give each lane all ones or all zeros, as the vector
// registers do; Bits() gathers each lane's top bit, lane k into bit k.
//
// The avx2:: operations are built for AVX2 and always inlined: they may be
// used only within code built for AVX2, which the region between
// PENDRIL_AVX2_BEGIN and PENDRIL_AVX2_END is (its functions run only where
// the CPU has AVX2).
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#define PENDRIL_LANE_OP [[gnu::always_inline]] inline

namespace pendril::lanes {

// The signed integer as wide as T: the type of a comparison's lanes.
template <typename T>
using TMaskLane = std::conditional_t<sizeof(T) == 1, int8_t,
                                     std::conditional_t<sizeof(T) == 2, int16_t,
                                                        std::conditional_t<sizeof(T) == 4, int32_t, int64_t>>>;

// N lanes of T in an array. Integer sums wrap (as in the vector registers).
template <typename T, int N>
struct TPlain {
    static constexpr int Lanes = N;
    std::array<T, N> V;

    template <typename F>
    PENDRIL_LANE_OP static auto Map(F Op, const TPlain& A, const TPlain& B)
    {
        TPlain<decltype(Op(A.V[0], B.V[0])), N> Out;
        for (size_t I = 0; I < size_t(N); ++I) Out.V[I] = Op(A.V[I], B.V[I]);
        return Out;
    }
    // All ones where the lanes' Test holds.
    template <typename F>
    PENDRIL_LANE_OP static TPlain<TMaskLane<T>, N> Where(F Test, const TPlain& A, const TPlain& B)
    {
        return Map([&](T X, T Y) { return TMaskLane<T>(Test(X, Y) ? -1 : 0); }, A, B);
    }

    PENDRIL_LANE_OP static TPlain Splat(T X)
    {
        TPlain Out;
        Out.V.fill(X);
        return Out;
    }
    PENDRIL_LANE_OP static TPlain Load(const T* At)
    {
        TPlain Out;
        std::memcpy(Out.V.data(), At, sizeof Out.V);
        return Out;
    }
    // N 32-bit integers, each made a T.
    PENDRIL_LANE_OP static TPlain FromInt32(const int32_t* At)
    {
        TPlain Out;
        for (size_t I = 0; I < size_t(N); ++I) Out.V[I] = T(At[I]);
        return Out;
    }
    PENDRIL_LANE_OP void Store(T* At) const { std::memcpy(At, V.data(), sizeof V); }
    // Lane k's top bit into bit k.
    PENDRIL_LANE_OP uint32_t Bits() const
    {
        uint32_t Out = 0;
        for (size_t I = 0; I < size_t(N); ++I) Out |= uint32_t(V[I] < 0) << I;
        return Out;
    }

    // Lanes 1 .. N - 1 of A, then lane 0 of B.
    PENDRIL_LANE_OP friend TPlain Follow(const TPlain& A, const TPlain& B)
    {
        TPlain Out;
        for (size_t I = 0; I + 1 < size_t(N); ++I) Out.V[I] = A.V[I + 1];
        Out.V[size_t(N - 1)] = B.V[0];
        return Out;
    }

    PENDRIL_LANE_OP friend TPlain operator+(const TPlain& A, const TPlain& B)
    {
        return Map([](T X, T Y) { return T(X + Y); }, A, B);
    }
    PENDRIL_LANE_OP friend TPlain operator-(const TPlain& A, const TPlain& B)
    {
        return Map([](T X, T Y) { return T(X - Y); }, A, B);
    }
    PENDRIL_LANE_OP friend TPlain operator*(const TPlain& A, const TPlain& B)
    {
        return Map([](T X, T Y) { return T(X * Y); }, A, B);
    }
    PENDRIL_LANE_OP friend TPlain operator&(const TPlain& A, const TPlain& B)
    {
        return Map([](T X, T Y) { return T(X & Y); }, A, B);
    }
    PENDRIL_LANE_OP friend TPlain operator|(const TPlain& A, const TPlain& B)
    {
        return Map([](T X, T Y) { return T(X | Y); }, A, B);
    }
    PENDRIL_LANE_OP friend TPlain Min(const TPlain& A, const TPlain& B)
    {
        return Map([](T X, T Y) { return Y < X ? Y : X; }, A, B);
    }
    PENDRIL_LANE_OP friend TPlain Max(const TPlain& A, const TPlain& B)
    {
        return Map([](T X, T Y) { return X < Y ? Y : X; }, A, B);
    }
    // |A|, and A with its sign flipped where S's sign bit is set: sign-bit
    // operations, as the registers' and-not and xor are.
    PENDRIL_LANE_OP friend TPlain Abs(const TPlain& A)
    {
        return Map([](T X, T) { return std::abs(X); }, A, A);
    }
    PENDRIL_LANE_OP friend TPlain FlipSign(const TPlain& A, const TPlain& S)
    {
        return Map([](T X, T Y) { return std::signbit(Y) ? -X : X; }, A, S);
    }

    using TMask = TPlain<TMaskLane<T>, N>;
    PENDRIL_LANE_OP friend TMask operator==(const TPlain& A, const TPlain& B)
    {
        return Where([](T X, T Y) { return X == Y; }, A, B);
    }
    PENDRIL_LANE_OP friend TMask operator!=(const TPlain& A, const TPlain& B)
    {
        return Where([](T X, T Y) { return X != Y; }, A, B);
    }
    PENDRIL_LANE_OP friend TMask operator>(const TPlain& A, const TPlain& B)
    {
        return Where([](T X, T Y) { return X > Y; }, A, B);
    }
    PENDRIL_LANE_OP friend TMask operator>=(const TPlain& A, const TPlain& B)
    {
        return Where([](T X, T Y) { return X >= Y; }, A, B);
    }
    PENDRIL_LANE_OP friend TMask operator<=(const TPlain& A, const TPlain& B)
    {
        return Where([](T X, T Y) { return X <= Y; }, A, B);
    }
};

#if defined(__SSE2__)

namespace sse2 {

// Four 32-bit integers. Load's address is a multiple of 16.
struct TI32 {
    static constexpr int Lanes = 4;
    __m128i V;
    PENDRIL_LANE_OP static TI32 Splat(int32_t X) { return {_mm_set1_epi32(X)}; }
    PENDRIL_LANE_OP static TI32 Load(const int32_t* At) { return {_mm_load_si128(reinterpret_cast<const __m128i*>(At))}; }
    PENDRIL_LANE_OP uint32_t Bits() const { return uint32_t(_mm_movemask_ps(_mm_castsi128_ps(V))); }
    PENDRIL_LANE_OP friend TI32 operator>(TI32 A, TI32 B) { return {_mm_cmpgt_epi32(A.V, B.V)}; }
    PENDRIL_LANE_OP friend TI32 operator|(TI32 A, TI32 B) { return {_mm_or_si128(A.V, B.V)}; }
};

// Two doubles.
struct TF64 {
    static constexpr int Lanes = 2;
    __m128d V;
    PENDRIL_LANE_OP static TF64 Splat(double X) { return {_mm_set1_pd(X)}; }
    PENDRIL_LANE_OP static TF64 FromInt32(const int32_t* At)
    {
        return {_mm_cvtepi32_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(At)))};
    }
    PENDRIL_LANE_OP uint32_t Bits() const { return uint32_t(_mm_movemask_pd(V)); }
    PENDRIL_LANE_OP friend TF64 Follow(TF64 A, TF64 B) { return {_mm_shuffle_pd(A.V, B.V, 1)}; }
    PENDRIL_LANE_OP friend TF64 operator-(TF64 A, TF64 B) { return {_mm_sub_pd(A.V, B.V)}; }
    PENDRIL_LANE_OP friend TF64 operator*(TF64 A, TF64 B) { return {_mm_mul_pd(A.V, B.V)}; }
    PENDRIL_LANE_OP friend TF64 operator&(TF64 A, TF64 B) { return {_mm_and_pd(A.V, B.V)}; }
    PENDRIL_LANE_OP friend TF64 Abs(TF64 A) { return {_mm_andnot_pd(_mm_set1_pd(-0.0), A.V)}; }
    PENDRIL_LANE_OP friend TF64 FlipSign(TF64 A, TF64 S) { return {_mm_xor_pd(A.V, _mm_and_pd(S.V, _mm_set1_pd(-0.0)))}; }
    PENDRIL_LANE_OP friend TF64 operator!=(TF64 A, TF64 B) { return {_mm_cmpneq_pd(A.V, B.V)}; }
    PENDRIL_LANE_OP friend TF64 operator>=(TF64 A, TF64 B) { return {_mm_cmpge_pd(A.V, B.V)}; }
    PENDRIL_LANE_OP friend TF64 operator<=(TF64 A, TF64 B) { return {_mm_cmple_pd(A.V, B.V)}; }
};

// Eight 16-bit integers, at any address.
struct TI16 {
    static constexpr int Lanes = 8;
    __m128i V;
    PENDRIL_LANE_OP static TI16 Splat(int16_t X) { return {_mm_set1_epi16(X)}; }
    PENDRIL_LANE_OP static TI16 Load(const int16_t* At) { return {_mm_loadu_si128(reinterpret_cast<const __m128i*>(At))}; }
    PENDRIL_LANE_OP void Store(int16_t* At) const { _mm_storeu_si128(reinterpret_cast<__m128i*>(At), V); }
    PENDRIL_LANE_OP friend TI16 operator+(TI16 A, TI16 B) { return {_mm_add_epi16(A.V, B.V)}; }
    PENDRIL_LANE_OP friend TI16 Min(TI16 A, TI16 B) { return {_mm_min_epi16(A.V, B.V)}; }
    PENDRIL_LANE_OP friend TI16 Max(TI16 A, TI16 B) { return {_mm_max_epi16(A.V, B.V)}; }
};

// Sixteen bytes, at any address.
struct TU8 {
    static constexpr int Lanes = 16;
    __m128i V;
    PENDRIL_LANE_OP static TU8 Splat(uint8_t X) { return {_mm_set1_epi8(static_cast<char>(X))}; }
    PENDRIL_LANE_OP static TU8 Load(const uint8_t* At) { return {_mm_loadu_si128(reinterpret_cast<const __m128i*>(At))}; }
    PENDRIL_LANE_OP uint32_t Bits() const { return uint32_t(_mm_movemask_epi8(V)); }
    PENDRIL_LANE_OP friend TU8 operator==(TU8 A, TU8 B) { return {_mm_cmpeq_epi8(A.V, B.V)}; }
};

}  // namespace sse2

#define PENDRIL_AVX2_OP [[gnu::always_inline, gnu::target("avx2")]] inline

namespace avx2 {

// Eight 32-bit integers, at any address.
struct TI32 {
    static constexpr int Lanes = 8;
    __m256i V;
    PENDRIL_AVX2_OP static TI32 Splat(int32_t X) { return {_mm256_set1_epi32(X)}; }
    PENDRIL_AVX2_OP static TI32 Load(const int32_t* At)
    {
        return {_mm256_loadu_si256(reinterpret_cast<const __m256i*>(At))};
    }
    PENDRIL_AVX2_OP uint32_t Bits() const { return uint32_t(_mm256_movemask_ps(_mm256_castsi256_ps(V))); }
    PENDRIL_AVX2_OP friend TI32 operator>(TI32 A, TI32 B) { return {_mm256_cmpgt_epi32(A.V, B.V)}; }
    PENDRIL_AVX2_OP friend TI32 operator|(TI32 A, TI32 B) { return {_mm256_or_si256(A.V, B.V)}; }
};

// Four doubles.
struct TF64 {
    static constexpr int Lanes = 4;
    __m256d V;
    PENDRIL_AVX2_OP static TF64 Splat(double X) { return {_mm256_set1_pd(X)}; }
    PENDRIL_AVX2_OP static TF64 FromInt32(const int32_t* At)
    {
        return {_mm256_cvtepi32_pd(_mm_loadu_si128(reinterpret_cast<const __m128i*>(At)))};
    }
    PENDRIL_AVX2_OP uint32_t Bits() const { return uint32_t(_mm256_movemask_pd(V)); }
    PENDRIL_AVX2_OP friend TF64 Follow(TF64 A, TF64 B)
    {
        return {_mm256_shuffle_pd(A.V, _mm256_permute2f128_pd(A.V, B.V, 0x21), 0x5)};
    }
    PENDRIL_AVX2_OP friend TF64 operator-(TF64 A, TF64 B) { return {_mm256_sub_pd(A.V, B.V)}; }
    PENDRIL_AVX2_OP friend TF64 operator*(TF64 A, TF64 B) { return {_mm256_mul_pd(A.V, B.V)}; }
    PENDRIL_AVX2_OP friend TF64 operator&(TF64 A, TF64 B) { return {_mm256_and_pd(A.V, B.V)}; }
    PENDRIL_AVX2_OP friend TF64 Abs(TF64 A) { return {_mm256_andnot_pd(_mm256_set1_pd(-0.0), A.V)}; }
    PENDRIL_AVX2_OP friend TF64 FlipSign(TF64 A, TF64 S)
    {
        return {_mm256_xor_pd(A.V, _mm256_and_pd(S.V, _mm256_set1_pd(-0.0)))};
    }
    PENDRIL_AVX2_OP friend TF64 operator!=(TF64 A, TF64 B) { return {_mm256_cmp_pd(A.V, B.V, _CMP_NEQ_OQ)}; }
    PENDRIL_AVX2_OP friend TF64 operator>=(TF64 A, TF64 B) { return {_mm256_cmp_pd(A.V, B.V, _CMP_GE_OQ)}; }
    PENDRIL_AVX2_OP friend TF64 operator<=(TF64 A, TF64 B) { return {_mm256_cmp_pd(A.V, B.V, _CMP_LE_OQ)}; }
};

}  // namespace avx2

#undef PENDRIL_AVX2_OP

// Functions defined between these are built for AVX2; templates defined
// before keep their own target wherever they are used.
#if defined(__clang__)
#define PENDRIL_AVX2_BEGIN _Pragma("clang attribute push (__attribute__((target(\"avx2\"))), apply_to = function)")
#define PENDRIL_AVX2_END _Pragma("clang attribute pop")
#else
#define PENDRIL_AVX2_BEGIN _Pragma("GCC push_options") _Pragma("GCC target(\"avx2\")")
#define PENDRIL_AVX2_END _Pragma("GCC pop_options")
#endif

#endif  // __SSE2__

}  // namespace pendril::lanes

#undef PENDRIL_LANE_OP
