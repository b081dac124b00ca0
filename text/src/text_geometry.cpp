// SPDX-License-Identifier: MIT
#include "text_geometry.h"

namespace pendril::text::detail {

namespace {

// floor(sqrt(N)), digit by digit in base 4: exact for every 64-bit N.
uint64_t IntegerSqrt(uint64_t N)
{
    uint64_t Root = 0;
    uint64_t Bit = uint64_t(1) << 62;
    while (Bit > N) Bit >>= 2;
    while (Bit != 0) {
        if (N >= Root + Bit) {
            N -= Root + Bit;
            Root = (Root >> 1) + Bit;
        } else {
            Root >>= 1;
        }
        Bit >>= 2;
    }
    return Root;
}

// floor(M / sqrt(L2)) for L2 > 0 and |M| <= 2^31, exactly.
int64_t FloorOverRoot(int64_t M, uint64_t L2)
{
    const uint64_t Magnitude = uint64_t(M < 0 ? -M : M);
    const uint64_t Square = Magnitude * Magnitude;
    const uint64_t Q = IntegerSqrt(Square / L2);  // floor(|M| / sqrt(L2))
    if (M >= 0) return int64_t(Q);
    return Q * Q * L2 == Square ? -int64_t(Q) : -int64_t(Q) - 1;
}

// Nearest integer to N / sqrt(L2), ties upward: floor((floor(2N / sqrt(L2)) + 1) / 2).
int64_t RoundOverRoot(int64_t N, uint64_t L2) { return FloorDiv(FloorOverRoot(2 * N, L2) + 1, 2); }

}  // namespace

TDirection UnitDirection(int32_t DX, int32_t DY)
{
    int64_t X = DX;
    int64_t Y = DY;
    if (X == 0 && Y == 0) return {};
    while (X > 32768 || X < -32768 || Y > 32768 || Y < -32768) {
        X /= 2;  // toward zero
        Y /= 2;
    }
    const uint64_t L2 = uint64_t(X * X + Y * Y);
    return {RoundOverRoot(X * UnitScale, L2), RoundOverRoot(Y * UnitScale, L2)};
}

}  // namespace pendril::text::detail
