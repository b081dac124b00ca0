// The unit against its literal form on seeded random scenes: lines and plain
// lines inside, across and outside the surface, dots and spans, every width
// and pattern, both row orders and thin surfaces.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "literal_pendril.h"
#include "pendril/pendril_unit.h"
#include "test_support.h"

namespace pendril {
namespace {

using reference::LiteralPendril;

struct Scene {
    std::mt19937 Rng;
    explicit Scene(uint32_t Seed) : Rng(Seed) {}
    int Between(int Lo, int Hi) { return std::uniform_int_distribution<int>(Lo, Hi)(Rng); }

    // Mostly near the surface, sometimes far off, within the data model.
    int Coordinate(int Size)
    {
        switch (Between(0, 5)) {
        case 0: return Between(-20, 20);
        case 1: return Size + Between(-20, 20);
        case 2: return Between(-3000, 3000);
        case 3: return Between(-30000, 30000);
        default: return Between(-5, Size + 5);
        }
    }

    template <typename Surface>
    void Draw(Surface& S, uint32_t Seed)
    {
        Rng.seed(Seed);
        const int W = Between(0, 3) == 0 ? Between(1, 3) : Between(4, 80);
        const int H = Between(0, 3) == 0 ? Between(1, 3) : Between(4, 60);
        S.SetWidth(W);
        S.SetHeight(H);
        testing::FillAll(S, 0x00FFFFFF);
        for (int Op = 0, Ops = Between(1, 12); Op < Ops; ++Op) {
            switch (Between(0, 9)) {
            case 0: S.SetPenWidth(uint8_t(Between(0, 20))); break;
            case 1: S.SetLinePattern(uint8_t(Between(0, 17))); break;
            case 2: S.SetColorTag(uint8_t(Between(0, 255))); S.SetPenColor(TColor(Rng() & 0x00FFFFFF)); break;
            case 3: S.Dot(Coordinate(W), Coordinate(H)); break;
            case 4: S.HorzSpan(Coordinate(W), Coordinate(H), Coordinate(W), Rng()); break;
            case 5: S.PlainLine(Coordinate(W), Coordinate(H), Coordinate(W), Coordinate(H)); break;
            default: S.Line(Coordinate(W), Coordinate(H), Coordinate(W), Coordinate(H)); break;
            }
        }
    }
};

class DifferentialTest : public ::testing::TestWithParam<TRowOrder> {};

TEST_P(DifferentialTest, RandomScenesMatchTheLiteralForm)
{
    for (uint32_t Seed = 1; Seed <= 6000; ++Seed) {
        TPendril S(GetParam());
        LiteralPendril L(GetParam());
        Scene(Seed).Draw(S, Seed);
        Scene(Seed).Draw(L, Seed);
        ASSERT_TRUE(testing::SamePixels(S, L)) << "seed " << Seed;
        ASSERT_EQ(S.DrawRect(), L.DrawRect()) << "seed " << Seed;
        ASSERT_EQ(S.PatternLength(), L.PatternLength()) << "seed " << Seed;
        ASSERT_EQ(S.PenColor(), L.PenColor()) << "seed " << Seed;
    }
}

INSTANTIATE_TEST_SUITE_P(RowOrders, DifferentialTest, testing::AllRowOrders, testing::RowOrderName);

}  // namespace
}  // namespace pendril
