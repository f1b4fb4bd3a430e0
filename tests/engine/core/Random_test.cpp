// The seedable random source: ranges and replay.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"

namespace {

using engine::RandomGenerator;

// Checks that a seed fixes the sequence and where the ranges end: an integer maximum is left out,
// while both float ends are allowed. The range tests draw many values from a fixed seed, so they
// give the same result on each run.
TEST(RandomTest, TheSameSeedReplaysTheSameSequence) {
    RandomGenerator a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const float x = a.Value();
        EXPECT_EQ(x, b.Value());
        // One difference in 100 draws is enough; single values may coincide.
        differs |= x != c.Value();
    }
    EXPECT_TRUE(differs);
}

TEST(RandomTest, IntRangesExcludeTheMaximumAndReachEveryOtherValue) {
    RandomGenerator random(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = random.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    // The values -2, -1, 0, 1 and 2.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(random.Range(4, 4), 4);
    // An empty or reversed range returns its first argument.
    EXPECT_EQ(random.Range(5, 2), 5);
}

TEST(RandomTest, FloatRangesIncludeBothEnds) {
    RandomGenerator random(3);
    // Each starts at the opposite end, so the draws have to move it.
    float low = 1.0f, high = 0.0f;
    for (int i = 0; i < 200000; ++i) {
        const float v = random.Range(0.0f, 1.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    EXPECT_LT(low, 1e-4f);
    EXPECT_GT(high, 1.0f - 1e-4f);
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

}  // namespace
