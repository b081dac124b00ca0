// SPDX-License-Identifier: MIT
// The ear search's vertices as two coordinate arrays, so that the tests of
// every vertex against one ear or one line run a few lanes at a time, each
// giving one bit per vertex or edge. The tests are written once
// (vertex_lane_tests.inc) on the lane types of lanes.h: plain_lanes (every
// target), sse2_lanes (every x86) and avx2_lanes (where the CPU has AVX2,
// chosen at start-up). Lanes past the polygon's last vertex hold stale
// coordinates; their bits are cleared.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "lanes.h"
#include "pendril/pendril_unit.h"

namespace pendril {

#if defined(__SSE2__)
// Whether the line and box tests take AVX2 lanes (four doubles, eight
// integers) instead of SSE2 ones: set once at start-up from the CPU's
// features (the tests call every form directly).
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
// included, for the entries up to Count rounded up to a group of eight.
struct TEdgeBoxes {
    alignas(16) std::array<int32_t, VertexLaneCapacity> Left, Top, Right, Bottom;

    void Assign(const TVertexLanes& V, int32_t Count)
    {
        for (int32_t K = 0; K < (Count + 7) / 8 * 8; ++K) {
            const size_t From = size_t(K), To = size_t(K + 1);
            Left[From] = std::min(V.X[From], V.X[To]);
            Right[From] = std::max(V.X[From], V.X[To]);
            Top[From] = std::min(V.Y[From], V.Y[To]);
            Bottom[From] = std::max(V.Y[From], V.Y[To]);
        }
    }
};

// Bits A + 1 and up.
inline uint64_t LaterBits(int32_t A)
{
    return ~((uint64_t{2} << A) - 1);  // A < 40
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

// The tests once per lane set. A template cannot be built for AVX2 for one
// lane type alone, and code built for the baseline cannot inline AVX2
// operations, so each set's tests are their own functions, the AVX2 ones
// defined within PENDRIL_AVX2_BEGIN .. PENDRIL_AVX2_END.
namespace plain_lanes {
using I32 = lanes::TPlain<int32_t, 4>;
using F64 = lanes::TPlain<double, 2>;
using U8 = lanes::TPlain<uint8_t, 16>;
#include "vertex_lane_tests.inc"
}  // namespace plain_lanes

#if defined(__SSE2__)

namespace sse2_lanes {
using I32 = lanes::sse2::TI32;
using F64 = lanes::sse2::TF64;
using U8 = lanes::sse2::TU8;
#include "vertex_lane_tests.inc"
}  // namespace sse2_lanes

PENDRIL_AVX2_BEGIN
namespace avx2_lanes {
using I32 = lanes::avx2::TI32;
using F64 = lanes::avx2::TF64;
using U8 = lanes::sse2::TU8;
#include "vertex_lane_tests.inc"
}  // namespace avx2_lanes
PENDRIL_AVX2_END

inline uint64_t VerticesInBox(const TVertexLanes& V, int32_t Count, int32_t Left, int32_t Top, int32_t Right,
                              int32_t Bottom)
{
    return WideVertexLanes ? avx2_lanes::VerticesInBox(V, Count, Left, Top, Right, Bottom)
                           : sse2_lanes::VerticesInBox(V, Count, Left, Top, Right, Bottom);
}

inline uint64_t EdgesNearLine(const TVertexLanes& V, int32_t Count, const TPolyEdge& A)
{
    return WideVertexLanes ? avx2_lanes::EdgesNearLine(V, Count, A) : sse2_lanes::EdgesNearLine(V, Count, A);
}

// Four lanes serve these two as well as eight.
using sse2_lanes::LaneBytesEqual;
using sse2_lanes::LaterBoxesMeeting;

#else

using plain_lanes::EdgesNearLine;
using plain_lanes::LaneBytesEqual;
using plain_lanes::LaterBoxesMeeting;
using plain_lanes::VerticesInBox;

#endif

}  // namespace pendril
