// SPDX-License-Identifier: MIT
#include "literal_contours.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "literal_wide.h"

namespace pendril::reference {

namespace {


// round(N / D) = floor((2 N + D) / (2 D)), D > 0.
int64_t Round(Wide N, Wide D) { return static_cast<int64_t>(FloorDivide(Wide(2) * N + D, Wide(2) * D)); }

// Smallest S with S * S >= V, or 0 when V <= 0. A step is taken only while the square it lands on,
// or S + 1, does not pass the answer, so S can't overshoot. For V = 10, S goes 0, 2, 3, 4.
int64_t CeilSqrt(int64_t V)
{
    int64_t S = 0;
    while (S * S < V) {
        // Big steps first, then one at a time.
        int64_t Step = 1;
        while ((S + 2 * Step) * (S + 2 * Step) < V) Step *= 2;
        S += Step;
    }
    return S;
}

int32_t Saturate(int64_t V) { return int32_t(std::clamp<int64_t>(V, INT32_MIN, INT32_MAX)); }

struct P64 {
    int64_t X, Y;
    bool operator==(const P64&) const = default;
};

// The larger radius R sets the count: min(R, 32) leads up to R = 256, and the square root beyond.
// R = 10 gives 10 pieces, R = 100 gives 32, R = 400 gives 40. The floor of 1 keeps QuarterPoints
// from dividing by zero when both radii are 0.
int64_t PiecesPerQuarter(int64_t A, int64_t B)
{
    const int64_t R = std::max(A, B);
    return std::max<int64_t>({1, CeilSqrt(4 * R), std::min<int64_t>(R, 32)});
}

// M + 1 points from (A, 0) to (0, B), using the rational form of the circle with t = K / M, so no
// sine or root is needed. With A = B = M = 10 and K = 5 the point is (10 * 75 / 125, 10 * 100 /
// 125) = (6, 8).
std::vector<P64> QuarterPoints(int64_t A, int64_t B)
{
    const int64_t M = PiecesPerQuarter(A, B);
    std::vector<P64> Q;
    for (int64_t K = 0; K <= M; ++K)
        Q.push_back({Round(Wide(A) * Wide(M * M - K * K), Wide(M * M + K * K)),
                     Round(Wide(B) * Wide(2 * K * M), Wide(M * M + K * K))});
    return Q;
}

// Section 6's loop about (0, 0).
std::vector<P64> Loop(int64_t A, int64_t B)
{
    const std::vector<P64> Q = QuarterPoints(A, B);
    const int64_t M = int64_t(Q.size()) - 1;
    std::vector<P64> Raw;
    // Each of the four runs leaves out its last point, because the next run starts there. The
    // second and fourth walk Q backwards so that the angle keeps growing through the mirrored
    // quarters.
    for (int64_t K = 0; K <= M - 1; ++K) Raw.push_back(Q[size_t(K)]);
    for (int64_t K = M; K >= 1; --K) Raw.push_back({-Q[size_t(K)].X, Q[size_t(K)].Y});
    for (int64_t K = 0; K <= M - 1; ++K) Raw.push_back({-Q[size_t(K)].X, -Q[size_t(K)].Y});
    for (int64_t K = M; K >= 1; --K) Raw.push_back({Q[size_t(K)].X, -Q[size_t(K)].Y});
    // Rounding or a zero radius can make neighbours equal. Two zero radii leave the single point
    // (0, 0), so the result is not empty.
    std::vector<P64> Out;
    for (const P64& P : Raw)
        if (Out.empty() || !(Out.back() == P)) Out.push_back(P);
    while (Out.size() > 1 && Out.back() == Out.front()) Out.pop_back();
    return Out;
}

void PushDistinct(std::vector<TPoint>& Out, TPoint P)
{
    if (Out.empty() || !(Out.back() == P)) Out.push_back(P);
}

void DropClosingRepeats(std::vector<TPoint>& Out)
{
    while (Out.size() > 1 && Out.back() == Out.front()) Out.pop_back();
}

// The sums are made in 64 bits and clamped afterwards. Clamping can make different points equal,
// which is why callers pass the result through PushDistinct again.
TPoint Moved(TPoint C, P64 P) { return {Saturate(C.X + P.X), Saturate(C.Y + P.Y)}; }

// Section 7's angles from U.
struct Angles {
    P64 U;
    Wide Cross(P64 A, P64 B) const { return Wide(A.X) * Wide(B.Y) - Wide(A.Y) * Wide(B.X); }
    // On the ray of U: parallel to it and pointing the same way. The opposite direction fails the
    // dot product test and lands in half 1.
    bool Zero(P64 P) const
    {
        return Cross(U, P) == Wide(0) && Wide(U.X) * Wide(P.X) + Wide(U.Y) * Wide(P.Y) > Wide(0);
    }
    int Half(P64 P) const { return Cross(U, P) > Wide(0) || Zero(P) ? 0 : 1; }
    // Halves are compared first, since Cross orders two directions only within half a turn. With U
    // = (1, 0), the points (0, 1) and (0, -1) have Cross 0, yet the first lies in half 0 and the
    // second in half 1.
    bool Less(P64 P, P64 Q) const { return Half(P) != Half(Q) ? Half(P) < Half(Q) : Cross(P, Q) > Wide(0); }
};

// Index of the point with the smallest angle strictly past W. The origin has no angle and is
// skipped; if nothing qualifies the result is 0.
size_t First(const std::vector<P64>& L, P64 W)
{
    const Angles A{W};
    bool Found = false;
    size_t Best = 0;
    for (size_t I = 0; I < L.size(); ++I) {
        if ((L[I].X == 0 && L[I].Y == 0) || A.Zero(L[I])) continue;
        if (!Found || A.Less(L[I], L[Best])) Best = I, Found = true;
    }
    return Best;
}

// Where the ray W meets the loop's segment from A to B, at A + D * Num / Den. For A = (10, 0), B =
// (0, 10) and W = (1, 1), Num is 10 and Den is 20, giving (5, 5).
P64 RayPoint(const std::vector<P64>& L, P64 W)
{
    const size_t J = First(L, W);
    const P64 A = L[(J + L.size() - 1) % L.size()], B = L[J];
    const P64 D{B.X - A.X, B.Y - A.Y};
    const Angles G{W};
    Wide Num = G.Cross(A, W), Den = G.Cross(W, D);
    if (Den == Wide(0)) return A;
    // Round needs a positive divisor, and so do the two range tests below, which hold the result
    // between A and B.
    if (Den < Wide(0)) Num = -Num, Den = -Den;
    if (Num <= Wide(0)) return A;
    if (Num >= Den) return B;
    return {A.X + Round(Num * Wide(D.X), Den), A.Y + Round(Num * Wide(D.Y), Den)};
}

}  // namespace

std::vector<TPoint> LiteralEllipse(TPoint Centre, int32_t RX, int32_t RY)
{
    std::vector<TPoint> Out;
    for (const P64& P : Loop(std::max(RX, 0), std::max(RY, 0))) PushDistinct(Out, Moved(Centre, P));
    DropClosingRepeats(Out);
    return Out;
}

std::vector<TPoint> LiteralRoundRect(int64_t Left, int64_t Top, int64_t Right, int64_t Bottom, int32_t RX, int32_t RY)
{
    // A radius is cut to half the side: width 15 with RX 10 gives A = 7.
    const int64_t A = std::min<int64_t>(std::max(RX, 0), (Right - Left) / 2);
    const int64_t B = std::min<int64_t>(std::max(RY, 0), (Bottom - Top) / 2);
    const std::vector<P64> Q = QuarterPoints(A, B);
    const int64_t M = int64_t(Q.size()) - 1;
    std::vector<TPoint> Out;
    const auto Put = [&](int64_t X, int64_t Y) { PushDistinct(Out, {Saturate(X), Saturate(Y)}); };
    // Corners go top left, top right, bottom right, bottom left. Both ends of each quarter are
    // kept, as the straight sides join them; where a side has no length, PushDistinct merges the
    // two.
    for (int64_t K = 0; K <= M; ++K) Put(Left + A - Q[size_t(K)].X, Top + B - Q[size_t(K)].Y);
    for (int64_t K = M; K >= 0; --K) Put(Right - A + Q[size_t(K)].X, Top + B - Q[size_t(K)].Y);
    for (int64_t K = 0; K <= M; ++K) Put(Right - A + Q[size_t(K)].X, Bottom - B + Q[size_t(K)].Y);
    for (int64_t K = M; K >= 0; --K) Put(Left + A - Q[size_t(K)].X, Bottom - B + Q[size_t(K)].Y);
    DropClosingRepeats(Out);
    return Out;
}

std::vector<TPoint> LiteralArc(TPoint Centre, int32_t RX, int32_t RY, TPoint From, TPoint To, int Kind)
{
    const std::vector<P64> L = Loop(std::max(RX, 0), std::max(RY, 0));
    // From and To are directions seen from the centre, not points on the ellipse. A zero direction
    // counts as (1, 0).
    const P64 U = From.X == 0 && From.Y == 0 ? P64{1, 0} : P64{From.X, From.Y};
    const P64 V = To.X == 0 && To.Y == 0 ? P64{1, 0} : P64{To.X, To.Y};
    const Angles G{U};
    // Equal directions mean a full turn, not an empty arc.
    const bool Whole = G.Zero(V);
    std::vector<TPoint> Out;
    if (Kind == 1) Out.push_back(Centre);
    PushDistinct(Out, Moved(Centre, RayPoint(L, U)));
    const size_t S = First(L, U);
    for (size_t K = 0; K < L.size(); ++K) {
        const P64 P = L[(S + K) % L.size()];
        if ((P.X == 0 && P.Y == 0) || G.Zero(P)) continue;
        // Starting at S, points come in growing angle from U, and those before V are kept. The
        // exact ray points are added separately around this loop.
        if (Whole || G.Less(P, V)) PushDistinct(Out, Moved(Centre, P));
    }
    PushDistinct(Out, Moved(Centre, RayPoint(L, V)));
    return Out;
}

std::vector<TPoint> LiteralQuad(TPoint P0, TPoint P1, TPoint P2)
{
    // The second difference is 0 for evenly spaced points on a straight line, giving one piece.
    // (0, 0), (50, 100), (100, 0) gives 200, so 15 pieces.
    const int64_t M = std::llabs(int64_t(P0.X) - 2 * int64_t(P1.X) + P2.X) + std::llabs(int64_t(P0.Y) - 2 * int64_t(P1.Y) + P2.Y);
    const int64_t N = std::clamp<int64_t>(CeilSqrt(M), 1, 65536);
    std::vector<TPoint> Out;
    for (int64_t K = 0; K <= N; ++K) {
        const auto C = [&](int64_t A, int64_t B, int64_t D) {
            return Saturate(Round(Wide((N - K) * (N - K)) * Wide(A) + Wide(2 * K * (N - K)) * Wide(B) + Wide(K * K) * Wide(D),
                                  Wide(N * N)));
        };
        Out.push_back({C(P0.X, P1.X, P2.X), C(P0.Y, P1.Y, P2.Y)});
    }
    return Out;
}

std::vector<TPoint> LiteralCubic(TPoint P0, TPoint P1, TPoint P2, TPoint P3)
{
    const auto Bend = [](TPoint A, TPoint B, TPoint C) {
        return std::llabs(int64_t(A.X) - 2 * int64_t(B.X) + C.X) + std::llabs(int64_t(A.Y) - 2 * int64_t(B.Y) + C.Y);
    };
    const int64_t M = std::max(Bend(P0, P1, P2), Bend(P1, P2, P3));
    const int64_t N = std::clamp<int64_t>(CeilSqrt(3 * M), 1, 65536);
    std::vector<TPoint> Out;
    for (int64_t K = 0; K <= N; ++K) {
        const int64_t J = N - K;
        const auto C = [&](int64_t A, int64_t B, int64_t D, int64_t E) {
            // The four weights add up to N cubed, so K = 0 and K = N give P0 and P3 exactly. At N
            // = 65536 a weight reaches 2^48, and its product with a coordinate needs more than 64
            // bits.
            const Wide Sum = Wide(J * J) * Wide(J) * Wide(A) + Wide(3 * K * J) * Wide(J) * Wide(B) +
                             Wide(3 * K * K) * Wide(J) * Wide(D) + Wide(K * K) * Wide(K) * Wide(E);
            return Saturate(Round(Sum, Wide(N * N) * Wide(N)));
        };
        Out.push_back({C(P0.X, P1.X, P2.X, P3.X), C(P0.Y, P1.Y, P2.Y, P3.Y)});
    }
    return Out;
}

}  // namespace pendril::reference
