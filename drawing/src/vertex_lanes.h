// SPDX-License-Identifier: MIT
// The ear search's vertices as two coordinate arrays, so that the tests of
// every vertex against one ear or one line run a few lanes at a time, each
// giving one bit per vertex or edge. With SSE2 (every x86-64) the lanes are
// vector registers; elsewhere the plain loops, which are also the forms the
// vector ones are tested against. Lanes past the polygon's last vertex hold
// stale coordinates; their bits are cleared.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "pendril/pendril_unit.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace pendril {

#if defined(__SSE2__)
// Whether the line and box tests take AVX2 lanes (four doubles, eight
// integers) instead of SSE2 ones: set once at start-up from the CPU's
// features (the tests call both forms directly).
extern bool WideVertexLanes;
#endif

// Room for a 40-gon's vertices, the closing copy of vertex 0, and the sides
// up to the lane after the last group of four.
inline constexpr int32_t MaxLaneVertices = 40;
inline constexpr int32_t VertexLaneCapacity = 48;

// Entries At + 1 .. Count - 1 of each of the Lanes (Count <= MaxLaneVertices)
// one place down, a group at a time in rising order, the arrays in one loop:
// each group is read before the next group's store, and the last read, from
// entry Count - 2 + Group at most, stays within the capacity. Entries from
// Count - 1 on take stale values.
template <typename T, typename... More>
inline void MoveDown(int32_t At, int32_t Count, std::array<T, VertexLaneCapacity>& Lanes,
                     std::array<More, VertexLaneCapacity>&... Others)
{
    static_assert((std::is_same_v<T, More> && ...));
    constexpr int32_t Group = sizeof(T) == 1 ? 8 : int32_t(16 / sizeof(T));
    static_assert(MaxLaneVertices - 2 + Group < VertexLaneCapacity);
    const auto MoveGroup = [](std::array<T, VertexLaneCapacity>& A, int32_t K) {
        T Moved[Group];
        std::memcpy(Moved, A.data() + K + 1, sizeof Moved);
        std::memcpy(A.data() + K, Moved, sizeof Moved);
    };
    for (int32_t K = At; K < Count - 1; K += Group) {
        MoveGroup(Lanes, K);
        (MoveGroup(Others, K), ...);
    }
}

// The current polygon's vertices in order; entry Count repeats entry 0, so
// that the vertex after every vertex is the next entry.
struct TVertexLanes {
    alignas(16) std::array<int32_t, VertexLaneCapacity> X{};
    alignas(16) std::array<int32_t, VertexLaneCapacity> Y{};

    // Precondition: 3 <= Count <= 40.
    void Assign(const TPoint* Points, int32_t Count)
    {
        for (int32_t K = 0; K < Count; ++K) {
            X[size_t(K)] = Points[K].X;
            Y[size_t(K)] = Points[K].Y;
        }
        X[size_t(Count)] = Points[0].X;
        Y[size_t(Count)] = Points[0].Y;
    }

    // Removes entry At of Count (0-based): the later ones move down one, and
    // entry Count - 1 becomes the copy of entry 0.
    void Remove(int32_t At, int32_t Count)
    {
        MoveDown(At, Count, X, Y);
        X[size_t(Count - 1)] = X[0];
        Y[size_t(Count - 1)] = Y[0];
    }

};

// One byte per vertex id.
using TLaneBytes = std::array<uint8_t, VertexLaneCapacity>;

inline uint64_t LowBits(int32_t Count)
{
    return (uint64_t{1} << Count) - 1;  // Count <= 40
}

// The box of each edge k (0-based, from vertex k to vertex k + 1), its ends
// included, for the entries up to Count rounded up to a group of four.
struct TEdgeBoxes {
    alignas(16) std::array<int32_t, VertexLaneCapacity> Left, Top, Right, Bottom;

    void Assign(const TVertexLanes& V, int32_t Count)
    {
        for (int32_t K = 0; K < (Count + 3) / 4 * 4; ++K) {
            const size_t From = size_t(K), To = size_t(K + 1);
            Left[From] = std::min(V.X[From], V.X[To]);
            Right[From] = std::max(V.X[From], V.X[To]);
            Top[From] = std::min(V.Y[From], V.Y[To]);
            Bottom[From] = std::max(V.Y[From], V.Y[To]);
        }
    }
};

// Bit k for each edge k of A + 1 .. Count - 1 whose box meets edge A's,
// sides included: each pair of edges once.
inline uint64_t LaterBits(int32_t A)
{
    return ~((uint64_t{2} << A) - 1);  // A < 40
}

inline uint64_t LaterBoxesMeetingPlain(const TEdgeBoxes& B, int32_t Count, int32_t A)
{
    const size_t At = size_t(A);
    uint64_t Bits = 0;
    const int32_t Left = B.Left[At], Top = B.Top[At], Right = B.Right[At], Bottom = B.Bottom[At];
    for (size_t K = At + 1; K < size_t(Count); ++K) {
        const int32_t L = B.Left[K], T = B.Top[K], R = B.Right[K], Bo = B.Bottom[K];
        Bits |= uint64_t((L <= Right) & (Left <= R) & (T <= Bottom) & (Top <= Bo)) << K;
    }
    return Bits;
}

// Bit k for each edge k of the Count whose box is a single point: its two
// ends are equal.
inline uint64_t EdgesWithoutLengthPlain(const TEdgeBoxes& B, int32_t Count)
{
    uint64_t Bits = 0;
    for (size_t K = 0; K < size_t(Count); ++K)
        Bits |= uint64_t((B.Left[K] == B.Right[K]) & (B.Top[K] == B.Bottom[K])) << K;
    return Bits;
}

// Bit k for each of the Count vertices within the box, its sides included.
inline uint64_t VerticesInBoxPlain(const TVertexLanes& V, int32_t Count, int32_t Left, int32_t Top, int32_t Right,
                                   int32_t Bottom)
{
    uint64_t Bits = 0;
    for (int32_t K = 0; K < Count; ++K) {
        const int32_t X = V.X[size_t(K)], Y = V.Y[size_t(K)];
        Bits |= uint64_t((Left <= X) & (X <= Right) & (Top <= Y) & (Y <= Bottom)) << K;
    }
    return Bits;
}

// Bit k - 1 for each edge k from vertex k - 1 to vertex k (1-based, edge
// Count closing the polygon) whose crossing with the line through A has
// Det <> 0 and UNum / Det not surely outside 0 .. 1 (SurelyOutsideUnit of
// exact_crossing.h), with Det and UNum made positive together: the edges that
// can meet A's line within their ends. Precondition: every coordinate of the
// polygon and of A's ends within 2^20 of the origin. Then each difference of
// coordinates lies within 2^21, each vertex's side of the line (an integer
// product difference, as SideOf) within 2^43, the difference of two sides
// within 2^44: all exact in double, as is Det * 2^-20. With Raw = Start -
// End (the sides of the edge's ends), Det = |Raw|, the positive UNum is Start
// with Raw's sign and UNum - Det is End with Raw's sign; for that whole
// number N, N > floor(Det / 2^20) exactly when N > Det / 2^20, so the test
// is SurelyAboveOne's.
inline constexpr double NearLineSlack = 0x1p-20;  // 2^-numeric::CrossingSlackBits

inline double SideOfLine(int32_t X, int32_t Y, const TPolyEdge& A)
{
    return (double(X) - A.X) * double(A.DY) - (double(Y) - A.Y) * double(A.DX);
}

inline uint64_t EdgesNearLinePlain(const TVertexLanes& V, int32_t Count, const TPolyEdge& A)
{
    uint64_t Bits = 0;
    double Start = SideOfLine(V.X[0], V.Y[0], A);
    for (int32_t K = 0; K < Count; ++K) {
        const double End = SideOfLine(V.X[size_t(K + 1)], V.Y[size_t(K + 1)], A);
        const double Raw = Start - End;
        const double Det = Raw < 0 ? -Raw : Raw;
        const double UNum = Raw < 0 ? -Start : Start;
        const double Beyond = Raw < 0 ? -End : End;
        Bits |= uint64_t((Det != 0) & (UNum >= 0) & (Beyond <= Det * NearLineSlack)) << K;
        Start = End;
    }
    return Bits;
}

// Bit k for each byte k equal to Value.
inline uint64_t LaneBytesEqualPlain(const TLaneBytes& Bytes, uint8_t Value)
{
    uint64_t Bits = 0;
    for (int32_t K = 0; K < VertexLaneCapacity; ++K) Bits |= uint64_t(Bytes[size_t(K)] == Value) << K;
    return Bits;
}

#if defined(__SSE2__)

inline uint64_t LaneBytesEqual(const TLaneBytes& Bytes, uint8_t Value)
{
    static_assert(VertexLaneCapacity % 16 == 0);
    const __m128i V = _mm_set1_epi8(static_cast<char>(Value));
    uint64_t Bits = 0;
    for (int32_t K = 0; K < VertexLaneCapacity; K += 16) {
        const __m128i B = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Bytes.data() + K));
        Bits |= uint64_t(uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(B, V)))) << K;
    }
    return Bits;
}

inline uint64_t LaterBoxesMeeting(const TEdgeBoxes& B, int32_t Count, int32_t A)
{
    const size_t At = size_t(A);
    const __m128i L = _mm_set1_epi32(B.Left[At]), T = _mm_set1_epi32(B.Top[At]);
    const __m128i R = _mm_set1_epi32(B.Right[At]), Bo = _mm_set1_epi32(B.Bottom[At]);
    const auto Load = [](const std::array<int32_t, VertexLaneCapacity>& Lanes, int32_t K) {
        return _mm_load_si128(reinterpret_cast<const __m128i*>(Lanes.data() + K));
    };
    uint64_t Apart = 0;
    for (int32_t K = (A + 1) & ~3; K < Count; K += 4) {
        const __m128i Out = _mm_or_si128(_mm_or_si128(_mm_cmpgt_epi32(Load(B.Left, K), R), _mm_cmpgt_epi32(L, Load(B.Right, K))),
                                         _mm_or_si128(_mm_cmpgt_epi32(Load(B.Top, K), Bo), _mm_cmpgt_epi32(T, Load(B.Bottom, K))));
        Apart |= uint64_t(_mm_movemask_ps(_mm_castsi128_ps(Out))) << K;
    }
    return ~Apart & LowBits(Count) & LaterBits(A);
}

inline uint64_t EdgesWithoutLength(const TEdgeBoxes& B, int32_t Count)
{
    const auto Load = [](const std::array<int32_t, VertexLaneCapacity>& Lanes, int32_t K) {
        return _mm_load_si128(reinterpret_cast<const __m128i*>(Lanes.data() + K));
    };
    uint64_t Bits = 0;
    for (int32_t K = 0; K < Count; K += 4) {
        const __m128i Point = _mm_and_si128(_mm_cmpeq_epi32(Load(B.Left, K), Load(B.Right, K)),
                                            _mm_cmpeq_epi32(Load(B.Top, K), Load(B.Bottom, K)));
        Bits |= uint64_t(_mm_movemask_ps(_mm_castsi128_ps(Point))) << K;
    }
    return Bits & LowBits(Count);
}

inline uint64_t VerticesInBoxSse2(const TVertexLanes& V, int32_t Count, int32_t Left, int32_t Top, int32_t Right,
                                  int32_t Bottom)
{
    const __m128i L = _mm_set1_epi32(Left), T = _mm_set1_epi32(Top);
    const __m128i R = _mm_set1_epi32(Right), B = _mm_set1_epi32(Bottom);
    uint64_t Outside = 0;
    for (int32_t K = 0; K < Count; K += 4) {
        const __m128i X = _mm_load_si128(reinterpret_cast<const __m128i*>(V.X.data() + K));
        const __m128i Y = _mm_load_si128(reinterpret_cast<const __m128i*>(V.Y.data() + K));
        const __m128i Out = _mm_or_si128(_mm_or_si128(_mm_cmpgt_epi32(L, X), _mm_cmpgt_epi32(X, R)),
                                         _mm_or_si128(_mm_cmpgt_epi32(T, Y), _mm_cmpgt_epi32(Y, B)));
        Outside |= uint64_t(_mm_movemask_ps(_mm_castsi128_ps(Out))) << K;
    }
    return ~Outside & LowBits(Count);
}

// The same, eight lanes at a time: the last group read ends within the
// capacity (entry 39 + 7 at most).
[[gnu::target("avx2")]] inline uint64_t VerticesInBoxAvx2(const TVertexLanes& V, int32_t Count, int32_t Left,
                                                          int32_t Top, int32_t Right, int32_t Bottom)
{
    static_assert(MaxLaneVertices + 7 <= VertexLaneCapacity);
    const __m256i L = _mm256_set1_epi32(Left), T = _mm256_set1_epi32(Top);
    const __m256i R = _mm256_set1_epi32(Right), B = _mm256_set1_epi32(Bottom);
    uint64_t Outside = 0;
    for (int32_t K = 0; K < Count; K += 8) {
        const __m256i X = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(V.X.data() + K));
        const __m256i Y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(V.Y.data() + K));
        const __m256i Out = _mm256_or_si256(_mm256_or_si256(_mm256_cmpgt_epi32(L, X), _mm256_cmpgt_epi32(X, R)),
                                            _mm256_or_si256(_mm256_cmpgt_epi32(T, Y), _mm256_cmpgt_epi32(Y, B)));
        Outside |= uint64_t(uint32_t(_mm256_movemask_ps(_mm256_castsi256_ps(Out)))) << K;
    }
    return ~Outside & LowBits(Count);
}

inline uint64_t VerticesInBox(const TVertexLanes& V, int32_t Count, int32_t Left, int32_t Top, int32_t Right,
                              int32_t Bottom)
{
    return WideVertexLanes ? VerticesInBoxAvx2(V, Count, Left, Top, Right, Bottom)
                           : VerticesInBoxSse2(V, Count, Left, Top, Right, Bottom);
}

inline uint64_t EdgesNearLineSse2(const TVertexLanes& V, int32_t Count, const TPolyEdge& A)
{
    alignas(16) double Side[VertexLaneCapacity];
    const __m128d AX = _mm_set1_pd(A.X), AY = _mm_set1_pd(A.Y);
    const __m128d ADX = _mm_set1_pd(double(A.DX)), ADY = _mm_set1_pd(double(A.DY));
    const int32_t Sides = (Count + 3) / 4 * 4 + 2;  // through Side[Count rounded up to 4]
    for (int32_t K = 0; K < Sides; K += 2) {
        const __m128d X = _mm_cvtepi32_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(V.X.data() + K)));
        const __m128d Y = _mm_cvtepi32_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(V.Y.data() + K)));
        _mm_store_pd(Side + K, _mm_sub_pd(_mm_mul_pd(_mm_sub_pd(X, AX), ADY), _mm_mul_pd(_mm_sub_pd(Y, AY), ADX)));
    }
    const __m128d SignBit = _mm_set1_pd(-0.0), Zero = _mm_setzero_pd(), Slack = _mm_set1_pd(NearLineSlack);
    uint64_t Bits = 0;
    for (int32_t K = 0; K < Count; K += 2) {
        const __m128d Start = _mm_load_pd(Side + K), End = _mm_loadu_pd(Side + K + 1);
        const __m128d Raw = _mm_sub_pd(Start, End);
        const __m128d Sign = _mm_and_pd(Raw, SignBit);
        const __m128d Det = _mm_andnot_pd(SignBit, Raw);
        const __m128d UNum = _mm_xor_pd(Start, Sign), Beyond = _mm_xor_pd(End, Sign);
        const __m128d Near = _mm_and_pd(_mm_and_pd(_mm_cmpneq_pd(Det, Zero), _mm_cmpge_pd(UNum, Zero)),
                                        _mm_cmple_pd(Beyond, _mm_mul_pd(Det, Slack)));
        Bits |= uint64_t(_mm_movemask_pd(Near)) << K;
    }
    return Bits & LowBits(Count);
}

// The same, four lanes at a time, each group's sides formed once.
[[gnu::target("avx2")]] inline uint64_t EdgesNearLineAvx2(const TVertexLanes& V, int32_t Count, const TPolyEdge& A)
{
    const __m256d AX = _mm256_set1_pd(A.X), AY = _mm256_set1_pd(A.Y);
    const __m256d ADX = _mm256_set1_pd(double(A.DX)), ADY = _mm256_set1_pd(double(A.DY));
    const __m256d SignBit = _mm256_set1_pd(-0.0), Zero = _mm256_setzero_pd();
    const __m256d Slack = _mm256_set1_pd(NearLineSlack);
    uint64_t Bits = 0;
    __m256d Start = Zero;
    // Each pass forms the sides of vertices K + 4 .. K + 7 and tests edges
    // K + 1 .. K + 4, whose ends are vertices K .. K + 4.
    for (int32_t K = -4; K < Count; K += 4) {
        const int32_t N = K + 4;
        const __m256d X = _mm256_cvtepi32_pd(_mm_load_si128(reinterpret_cast<const __m128i*>(V.X.data() + N)));
        const __m256d Y = _mm256_cvtepi32_pd(_mm_load_si128(reinterpret_cast<const __m128i*>(V.Y.data() + N)));
        const __m256d Next =
            _mm256_sub_pd(_mm256_mul_pd(_mm256_sub_pd(X, AX), ADY), _mm256_mul_pd(_mm256_sub_pd(Y, AY), ADX));
        if (K >= 0) {
            // The sides of vertices K + 1 .. K + 4.
            const __m256d End = _mm256_shuffle_pd(Start, _mm256_permute2f128_pd(Start, Next, 0x21), 0x5);
            const __m256d Raw = _mm256_sub_pd(Start, End);
            const __m256d Sign = _mm256_and_pd(Raw, SignBit);
            const __m256d Det = _mm256_andnot_pd(SignBit, Raw);
            const __m256d UNum = _mm256_xor_pd(Start, Sign), Beyond = _mm256_xor_pd(End, Sign);
            const __m256d Near = _mm256_and_pd(
                _mm256_and_pd(_mm256_cmp_pd(Det, Zero, _CMP_NEQ_OQ), _mm256_cmp_pd(UNum, Zero, _CMP_GE_OQ)),
                _mm256_cmp_pd(Beyond, _mm256_mul_pd(Det, Slack), _CMP_LE_OQ));
            Bits |= uint64_t(_mm256_movemask_pd(Near)) << K;
        }
        Start = Next;
    }
    return Bits & LowBits(Count);
}

inline uint64_t EdgesNearLine(const TVertexLanes& V, int32_t Count, const TPolyEdge& A)
{
    return WideVertexLanes ? EdgesNearLineAvx2(V, Count, A) : EdgesNearLineSse2(V, Count, A);
}

#else

inline uint64_t EdgesWithoutLength(const TEdgeBoxes& B, int32_t Count)
{
    return EdgesWithoutLengthPlain(B, Count);
}

inline uint64_t LaterBoxesMeeting(const TEdgeBoxes& B, int32_t Count, int32_t A)
{
    return LaterBoxesMeetingPlain(B, Count, A);
}

inline uint64_t LaneBytesEqual(const TLaneBytes& Bytes, uint8_t Value)
{
    return LaneBytesEqualPlain(Bytes, Value);
}

inline uint64_t VerticesInBox(const TVertexLanes& V, int32_t Count, int32_t Left, int32_t Top, int32_t Right,
                              int32_t Bottom)
{
    return VerticesInBoxPlain(V, Count, Left, Top, Right, Bottom);
}

inline uint64_t EdgesNearLine(const TVertexLanes& V, int32_t Count, const TPolyEdge& A)
{
    return EdgesNearLinePlain(V, Count, A);
}

#endif

}  // namespace pendril
