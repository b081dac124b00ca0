// The ear search's integer shortcuts (deciding most crossing tests from the
// exact numerators without dividing) against the literal form, which divides
// for every test: seeded polygons whose vertices sit on coarse lattices, so
// that quotients land exactly on 0, 1/2, 1 and 2 and vertices touch edges,
// stars that fill partly or wholly, in both row orders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "literal_pendril.h"
#include "pendril/pendril_unit.h"
#include "test_support.h"

namespace pendril {
namespace {

using reference::LiteralPendril;

#ifdef PENDRIL_FEWER_CASES
constexpr uint32_t CaseScale = 10;
#else
constexpr uint32_t CaseScale = 1;
#endif

std::vector<TPoint> LatticePolygon(uint32_t Seed)
{
    std::mt19937 Rng(Seed);
    const auto Between = [&](int Lo, int Hi) { return std::uniform_int_distribution<int>(Lo, Hi)(Rng); };
    const int N = Between(3, 40);
    const int Step = Between(1, 4);
    std::vector<TPoint> P;
    if (Seed % 2 == 0) {  // a star around a centre, rounded to the lattice
        const int CX = Between(8, 40), CY = Between(8, 30);
        const double Outer = Between(6, 24), Inner = Outer * Between(2, 9) / 10.0;
        for (int K = 0; K < N; ++K) {
            const double R = K % 2 == 0 ? Outer : Inner;
            const double A = 6.283185307179586 * K / N;
            P.push_back({CX + Step * int(std::lround(R * std::cos(A) / Step)),
                         CY + Step * int(std::lround(R * std::sin(A) / Step))});
        }
    } else {  // anywhere on the lattice: crossings, touches, repeats
        const int Spread = Between(2, 8);
        for (int K = 0; K < N; ++K) P.push_back({Step * Between(0, Spread), Step * Between(0, Spread)});
    }
    if (Between(0, 1) == 0) std::reverse(P.begin(), P.end());
    return P;
}

class FastPolygonDifferentialTest : public ::testing::TestWithParam<TRowOrder> {};

TEST_P(FastPolygonDifferentialTest, LatticePolygonsMatchTheLiteralForm)
{
    for (uint32_t Seed = 1; Seed <= 20000 / CaseScale; ++Seed) {
        TPendril S(GetParam());
        LiteralPendril L(GetParam());
        for (TBitmap* B : {static_cast<TBitmap*>(&S), static_cast<TBitmap*>(&L)}) {
            B->SetWidth(60);
            B->SetHeight(48);
            testing::FillAll(*B, 0x00FFFFFF);
        }
        S.SetFillColor(0x00808080);
        L.SetFillColor(0x00808080);
        const std::vector<TPoint> P = LatticePolygon(Seed);
        S.FillPolygon(P.data(), int8_t(P.size() - 1));
        L.FillPolygon(P.data(), int8_t(P.size() - 1));
        ASSERT_TRUE(testing::SamePixels(S, L)) << "seed " << Seed;
    }
}

INSTANTIATE_TEST_SUITE_P(RowOrders, FastPolygonDifferentialTest, testing::AllRowOrders, testing::RowOrderName);

}  // namespace
}  // namespace pendril
