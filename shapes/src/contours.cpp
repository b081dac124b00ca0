// SPDX-License-Identifier: MIT
// The contours of the shapes: ellipse vertices from a rational
// parametrisation, rounded rectangles from its quarters, arcs selected by
// exact cross products, Bezier curves flattened into a fixed number of
// pieces; every point rounded once to nearest, ties up.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "exact_math.h"
#include "pendril/shapes.h"

namespace pendril::shapes {

using exact::Int128;
using exact::RoundDiv;
using exact::Saturate32;

namespace {

struct TRel {
    int64_t X, Y;
    friend bool operator==(const TRel&, const TRel&) = default;
};

// Pieces per quarter of an ellipse of the larger radius R: ceil(sqrt(4 R)),
// keeping the curve within 1/8 pixel of its pieces, or R up to 32 where that
// is more, so that small circles have a vertex about every pixel and a half;
// at least 1.
int64_t QuarterPieces(int64_t RX, int64_t RY)
{
    const int64_t R = std::max(RX, RY);
    return std::max<int64_t>({1, exact::CeilSqrt(4 * R), std::min<int64_t>(R, 32)});
}

// The quarter from (RX, 0) to (0, RY): point k of M is
// (RX (M^2 - k^2), RY 2 k M) / (M^2 + k^2), each coordinate rounded.
std::vector<TRel> Quarter(int64_t RX, int64_t RY, int64_t M)
{
    std::vector<TRel> Q;
    Q.reserve(size_t(M + 1));
    for (int64_t K = 0; K <= M; ++K) {
        const Int128 D = Int128(M * M + K * K);
        Q.push_back({exact::ToInt64(RoundDiv(Int128(RX) * Int128(M * M - K * K), D)),
                     exact::ToInt64(RoundDiv(Int128(RY) * Int128(2 * K * M), D))});
    }
    return Q;
}

void PushDistinct(std::vector<TRel>& Out, TRel P)
{
    if (Out.empty() || !(Out.back() == P)) Out.push_back(P);
}

// The whole ellipse about (0, 0), clockwise on the screen from (RX, 0):
// the quarter, its mirror in the y axis walked back, its mirror through the
// centre, its mirror in the x axis walked back; repeated points dropped,
// also where the loop closes.
std::vector<TRel> EllipseLoop(int64_t RX, int64_t RY)
{
    const int64_t M = QuarterPieces(RX, RY);
    const std::vector<TRel> Q = Quarter(RX, RY, M);
    std::vector<TRel> Out;
    Out.reserve(size_t(4 * M));
    for (int64_t K = 0; K < M; ++K) PushDistinct(Out, Q[size_t(K)]);
    for (int64_t K = M; K > 0; --K) PushDistinct(Out, {-Q[size_t(K)].X, Q[size_t(K)].Y});
    for (int64_t K = 0; K < M; ++K) PushDistinct(Out, {-Q[size_t(K)].X, -Q[size_t(K)].Y});
    for (int64_t K = M; K > 0; --K) PushDistinct(Out, {Q[size_t(K)].X, -Q[size_t(K)].Y});
    while (Out.size() > 1 && Out.back() == Out.front()) Out.pop_back();
    return Out;
}

TPoint Absolute(TPoint C, TRel P) { return {Saturate32(C.X + P.X), Saturate32(C.Y + P.Y)}; }

void AppendDistinct(std::vector<TPoint>& Out, size_t From, TPoint P)
{
    if (Out.size() == From || !(Out.back() == P)) Out.push_back(P);
}

int64_t NonNegative(int32_t V) { return V < 0 ? 0 : V; }

// Angles measured clockwise on the screen from a reference direction U:
// Half 0 for [0, 180) degrees, 1 for [180, 360); within a half, A before B
// when cross(A, B) > 0.
struct TSweep {
    TRel U;

    Int128 Cross(TRel A, TRel B) const { return Int128(A.X) * Int128(B.Y) - Int128(A.Y) * Int128(B.X); }
    Int128 Dot(TRel A, TRel B) const { return Int128(A.X) * Int128(B.X) + Int128(A.Y) * Int128(B.Y); }
    int Half(TRel P) const
    {
        const Int128 C = Cross(U, P);
        return C > Int128(0) || (C == Int128(0) && Dot(U, P) > Int128(0)) ? 0 : 1;
    }
    bool IsZero(TRel P) const { return Cross(U, P) == Int128(0) && Dot(U, P) > Int128(0); }
    // Whether the angle of A is less than that of B.
    bool Less(TRel A, TRel B) const
    {
        const int HA = Half(A), HB = Half(B);
        return HA != HB ? HA < HB : Cross(A, B) > Int128(0);
    }
};

TRel Direction(TPoint V) { return V.X == 0 && V.Y == 0 ? TRel{1, 0} : TRel{V.X, V.Y}; }

// The index of the vertex of least angle above 0 from W (the first such in
// loop order); the loop has at least one vertex not in direction W unless
// all are, and then 0.
size_t FirstAfter(const std::vector<TRel>& Loop, TRel W)
{
    const TSweep S{W};
    size_t Best = Loop.size();
    for (size_t I = 0; I < Loop.size(); ++I) {
        if (S.IsZero(Loop[I]) || (Loop[I].X == 0 && Loop[I].Y == 0)) continue;
        if (Best == Loop.size() || S.Less(Loop[I], Loop[Best])) Best = I;
    }
    return Best == Loop.size() ? 0 : Best;
}

// Where the ray from the centre in direction W meets the side from the
// vertex before J to vertex J: A + t (B - A) with t = cross(A, W) /
// cross(D, W)... held to 0 <= t <= 1, each coordinate rounded; the side's
// start A when the ray runs along it.
TRel RayPoint(const std::vector<TRel>& Loop, size_t J, TRel W)
{
    const TRel A = Loop[J == 0 ? Loop.size() - 1 : J - 1], B = Loop[J];
    const TRel D{B.X - A.X, B.Y - A.Y};
    const TSweep S{W};
    Int128 Num = S.Cross(A, W), Den = S.Cross(W, D);
    // A + t D on the ray: cross(W, A + t D) = 0, so t = cross(A, W) / cross(W, D).
    if (Den == Int128(0)) return A;
    if (Den < Int128(0)) {
        Num = -Num;
        Den = -Den;
    }
    if (Num <= Int128(0)) return A;
    if (Num >= Den) return B;
    return {A.X + exact::ToInt64(RoundDiv(Num * Int128(D.X), Den)), A.Y + exact::ToInt64(RoundDiv(Num * Int128(D.Y), Den))};
}

// The curve pieces: Count from a squared bound, at most 65,536.
int64_t Pieces(int64_t Squared) { return std::clamp<int64_t>(exact::CeilSqrt(Squared), 1, 65536); }

int64_t Norm1(int64_t X, int64_t Y) { return (X < 0 ? -X : X) + (Y < 0 ? -Y : Y); }

}  // namespace

void AppendEllipse(std::vector<TPoint>& Out, TPoint Centre, int32_t RX, int32_t RY)
{
    const size_t From = Out.size();
    for (const TRel P : EllipseLoop(NonNegative(RX), NonNegative(RY))) AppendDistinct(Out, From, Absolute(Centre, P));
    while (Out.size() > From + 1 && Out.back() == Out[From]) Out.pop_back();
}

void AppendRoundRect(std::vector<TPoint>& Out, int64_t Left, int64_t Top, int64_t Right, int64_t Bottom, int32_t RX,
                     int32_t RY)
{
    const size_t From = Out.size();
    const int64_t W = Right - Left, H = Bottom - Top;
    const int64_t AX = std::min(NonNegative(RX), W / 2), AY = std::min(NonNegative(RY), H / 2);
    const std::vector<TRel> Q = Quarter(AX, AY, QuarterPieces(AX, AY));
    const int64_t M = int64_t(Q.size()) - 1;
    // Top left (mirror through the centre), top right (mirror in x, walked
    // back), bottom right (the quarter), bottom left (mirror in y, walked back).
    const auto Put = [&](int64_t CX, int64_t CY, int64_t SX, int64_t SY, bool Back) {
        for (int64_t K = 0; K <= M; ++K) {
            const TRel P = Q[size_t(Back ? M - K : K)];
            AppendDistinct(Out, From, {Saturate32(CX + SX * P.X), Saturate32(CY + SY * P.Y)});
        }
    };
    Put(Left + AX, Top + AY, -1, -1, false);
    Put(Right - AX, Top + AY, 1, -1, true);
    Put(Right - AX, Bottom - AY, 1, 1, false);
    Put(Left + AX, Bottom - AY, -1, 1, true);
    while (Out.size() > From + 1 && Out.back() == Out[From]) Out.pop_back();
}

void AppendArc(std::vector<TPoint>& Out, TPoint Centre, int32_t RX, int32_t RY, TPoint From, TPoint To, int Kind)
{
    const size_t Start = Out.size();
    const std::vector<TRel> Loop = EllipseLoop(NonNegative(RX), NonNegative(RY));
    const TRel U = Direction(From), V = Direction(To);
    const TSweep S{U};
    const bool Whole = S.IsZero(V);
    const size_t First = FirstAfter(Loop, U);
    if (Kind == 1) Out.push_back(Centre);
    AppendDistinct(Out, Start, Absolute(Centre, RayPoint(Loop, First, U)));
    for (size_t K = 0; K < Loop.size(); ++K) {
        const TRel P = Loop[(First + K) % Loop.size()];
        if (S.IsZero(P) || (P.X == 0 && P.Y == 0)) continue;
        if (Whole || S.Less(P, V)) AppendDistinct(Out, Start, Absolute(Centre, P));
    }
    AppendDistinct(Out, Start, Absolute(Centre, RayPoint(Loop, FirstAfter(Loop, V), V)));
}

int64_t QuadPieces(TPoint P0, TPoint P1, TPoint P2)
{
    return Pieces(Norm1(int64_t(P0.X) - 2 * int64_t(P1.X) + P2.X, int64_t(P0.Y) - 2 * int64_t(P1.Y) + P2.Y));
}

int64_t CubicPieces(TPoint P0, TPoint P1, TPoint P2, TPoint P3)
{
    const int64_t M = std::max(Norm1(int64_t(P0.X) - 2 * int64_t(P1.X) + P2.X, int64_t(P0.Y) - 2 * int64_t(P1.Y) + P2.Y),
                               Norm1(int64_t(P1.X) - 2 * int64_t(P2.X) + P3.X, int64_t(P1.Y) - 2 * int64_t(P2.Y) + P3.Y));
    return Pieces(3 * M);
}

void AppendQuad(std::vector<TPoint>& Out, TPoint P0, TPoint P1, TPoint P2)
{
    const int64_t N = QuadPieces(P0, P1, P2);
    const Int128 D(N * N);
    for (int64_t K = 0; K <= N; ++K) {
        const Int128 A((N - K) * (N - K)), B(2 * K * (N - K)), C(K * K);
        const auto At = [&](int64_t V0, int64_t V1, int64_t V2) {
            return Saturate32(exact::ToInt64(RoundDiv(A * Int128(V0) + B * Int128(V1) + C * Int128(V2), D)));
        };
        Out.push_back({At(P0.X, P1.X, P2.X), At(P0.Y, P1.Y, P2.Y)});
    }
}

void AppendCubic(std::vector<TPoint>& Out, TPoint P0, TPoint P1, TPoint P2, TPoint P3)
{
    const int64_t N = CubicPieces(P0, P1, P2, P3);
    const Int128 D = Int128(N * N) * Int128(N);
    for (int64_t K = 0; K <= N; ++K) {
        const int64_t J = N - K;
        const Int128 A = Int128(J * J) * Int128(J), B = Int128(3 * K * J) * Int128(J), C = Int128(3 * K * K) * Int128(J),
                     E = Int128(K * K) * Int128(K);
        const auto At = [&](int64_t V0, int64_t V1, int64_t V2, int64_t V3) {
            return Saturate32(exact::ToInt64(
                RoundDiv(A * Int128(V0) + B * Int128(V1) + C * Int128(V2) + E * Int128(V3), D)));
        };
        Out.push_back({At(P0.X, P1.X, P2.X, P3.X), At(P0.Y, P1.Y, P2.Y, P3.Y)});
    }
}

namespace {
// 10^6 cos(d degrees) rounded to nearest, d = 0 .. 90.
constexpr std::array<int32_t, 91> CosineTable = {
    1000000, 999848, 999391, 998630, 997564, 996195, 994522, 992546, 990268, 987688, 984808, 981627, 978148,
    974370,  970296, 965926, 961262, 956305, 951057, 945519, 939693, 933580, 927184, 920505, 913545, 906308,
    898794,  891007, 882948, 874620, 866025, 857167, 848048, 838671, 829038, 819152, 809017, 798636, 788011,
    777146,  766044, 754710, 743145, 731354, 719340, 707107, 694658, 681998, 669131, 656059, 642788, 629320,
    615661,  601815, 587785, 573576, 559193, 544639, 529919, 515038, 500000, 484810, 469472, 453990, 438371,
    422618,  406737, 390731, 374607, 358368, 342020, 325568, 309017, 292372, 275637, 258819, 241922, 224951,
    207912,  190809, 173648, 156434, 139173, 121869, 104528, 87156,  69756,  52336,  34899,  17452,  0};
}  // namespace

TPoint DirectionFromDegrees(int64_t Degrees)
{
    const int64_t D = ((Degrees % 360) + 360) % 360;
    const int32_t R = int32_t(D % 90);
    const int32_t C = CosineTable[size_t(R)], S = CosineTable[size_t(90 - R)];
    switch (D / 90) {
    case 0: return {C, S};
    case 1: return {-S, C};
    case 2: return {-C, -S};
    default: return {S, -C};
    }
}

}  // namespace pendril::shapes
