/*
 * Checks the bounds of integer and float ranges, the spread of the unit draw, and repeatability by
 * seed and by engine. The generator is shared state behind static calls, so a draw changes what
 * the next caller gets; tests that need a known sequence call InitState first. The two range tests
 * run once for each pair of bounds in their tables.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "tests/unit/core/recorder.h"

namespace marbo::test {
namespace {

struct IntRange {
    int min, max;
};

class RandomInt : public CoreTest, public ::testing::WithParamInterface<IntRange> {};

TEST_P(RandomInt, DrawsCoverTheRangeAndNeverReachTheUpperBound) {
    const auto [lo, hi] = GetParam();
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // The upper bound is excluded: {-3, 4} allows the 7 values -3 to 3, and {5, 6} only 5.
        // With 2000 draws, missing one of so few values by chance is practically impossible.
        const int v = Random::Range(lo, hi);
        ASSERT_GE(v, lo);
        ASSERT_LT(v, hi);
        seen.insert(v);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), hi - lo);
}

INSTANTIATE_TEST_SUITE_P(Core, RandomInt, ::testing::Values(IntRange{0, 2}, IntRange{-3, 4}, IntRange{5, 6}));

TEST_F(CoreTest, EmptyIntegerRangeGivesItsLowerBound) {
    // With equal or reversed bounds no value fits lo <= v < hi, so the call gives its first
    // argument.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(7, 3), 7);
}

struct FloatRange {
    float min, max;
};

class RandomFloat : public CoreTest, public ::testing::WithParamInterface<FloatRange> {};

TEST_P(RandomFloat, DrawsStayWithinBothBounds) {
    const auto [lo, hi] = GetParam();
    for (uint32_t seed = 0; seed < 50; ++seed) {
        Random::InitState(seed);
        for (int i = 0; i < 2000; ++i) {
            const float v = Random::Range(lo, hi);
            ASSERT_GE(v, lo);
            // Unlike the integer overload, the float one may return its upper bound; {2, 2} relies
            // on that.
            ASSERT_LE(v, hi);
        }
    }
}

// Bounds whose difference does not add back exactly in float.
INSTANTIATE_TEST_SUITE_P(Core, RandomFloat,
                         ::testing::Values(FloatRange{0.f, 1.f}, FloatRange{-0.1f, 0.3f},
                                           FloatRange{0.7f, 0.9f}, FloatRange{-1e-3f, 1e7f},
                                           FloatRange{2.f, 2.f}));

TEST_F(CoreTest, TopDrawStaysAtTheUpperBoundWhereFloatSumsOvershoot) {
    // With this seed the first 24-bit draw is all ones, so value() is exactly 1; and for these bounds
    // min + (max - min) rounds above max.
    constexpr uint32_t kSeedOfTopDraw = 14784396;
    Random::InitState(kSeedOfTopDraw);
    EXPECT_EQ(Random::value(), 1.f);
    // The value() call used up the top draw, so seeding again hands the same draw to Range.
    Random::InitState(kSeedOfTopDraw);
    EXPECT_LE(Random::Range(-82.9911575f, 65.9206696f), 65.9206696f);
}

TEST_F(CoreTest, UnitDrawReachesBothEnds) {
    // value() is 24 random bits over 2^24 - 1: both 0 and 1 are possible; check the spread instead.
    float lo = 1, hi = 0;
    for (int i = 0; i < 100000; ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // About 100 of the 100000 draws should fall in each outer thousandth, so an even spread won't
    // miss either end.
    EXPECT_LT(lo, 1e-3f);
    EXPECT_GT(hi, 1.f - 1e-3f);
}

TEST_F(CoreTest, SameSeedGivesTheSameSequence) {
    auto draw = [](uint32_t seed) {
        Random::InitState(seed);
        std::vector<float> out;
        for (int i = 0; i < 20; ++i) out.push_back(i % 2 ? Random::value() : float(Random::Range(0, 1000)));
        return out;
    };
    // The second draw(7) finds the generator already moved on by the first, so InitState has to
    // reset it fully.
    EXPECT_EQ(draw(7), draw(7));
    EXPECT_NE(draw(7), draw(8));
}

// A plain TEST, because CoreTest would already hold an engine. Each engine here is gone before the
// next is built, and no seed is set between them.
TEST(Random, EachEngineStartsFromTheSameState) {
    std::vector<int> first, second;
    {
        Engine e;
        for (int i = 0; i < 10; ++i) first.push_back(Random::Range(0, 1 << 20));
    }
    {
        Engine e;
        for (int i = 0; i < 10; ++i) second.push_back(Random::Range(0, 1 << 20));
    }
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace marbo::test
