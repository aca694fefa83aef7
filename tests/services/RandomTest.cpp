#include "services/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <deque>
#include <set>

using services::Random;

namespace {

// A generator whose raw words come from a list, then repeat the last one.
Random scripted(std::deque<std::uint64_t> words)
{
    return Random::with_source_for_tests([words]() mutable {
        auto w = words.front();
        if (words.size() > 1)
            words.pop_front();
        return w;
    });
}

constexpr std::uint64_t top_step = std::uint64_t(1) << 63; // 2^24 in the top 25 bits

}

TEST(Random, TheSameSeedGivesTheSameSequence)
{
    Random a(1234);
    Random b(1234);
    Random other(1235);
    bool differs = false;
    std::vector<float> first;
    for (int i = 0; i < 200; ++i) {
        auto v = a.value();
        first.push_back(v);
        EXPECT_EQ(v, b.value());
        EXPECT_EQ(a.range(-50, 50), b.range(-50, 50));
        EXPECT_EQ(a.range(2.0f, 3.0f), b.range(2.0f, 3.0f));
        differs |= other.value() != v;
        (void)other.range(-50, 50);
        (void)other.range(2.0f, 3.0f);
    }
    EXPECT_TRUE(differs);

    a.seed(1234);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(a.value(), first[i]) << "seed() must restart the sequence, at draw " << i;
        (void)a.range(-50, 50);
        (void)a.range(2.0f, 3.0f);
    }
}

TEST(Random, ValueReachesBothEndsExactly)
{
    EXPECT_EQ(scripted({ 0 }).value(), 0.0f);
    EXPECT_EQ(scripted({ top_step }).value(), 1.0f);
    // Words past the top step are drawn again rather than folded onto it.
    EXPECT_EQ(scripted({ UINT64_MAX, top_step + (std::uint64_t(1) << 39), 0 }).value(), 0.0f);
    EXPECT_EQ(scripted({ std::uint64_t(1) << 62 }).value(), 0.5f);

    EXPECT_EQ(scripted({ 0 }).range(0.1f, 0.7f), 0.1f);
    EXPECT_EQ(scripted({ top_step }).range(0.1f, 0.7f), 0.7f);
    EXPECT_EQ(scripted({ top_step }).range(-3.3f, 1e7f), 1e7f);
}

TEST(Random, ValuesStayOnTheGridInsideTheRange)
{
    Random random(7);
    double sum = 0;
    int const draws = 20000;
    for (int i = 0; i < draws; ++i) {
        float v = random.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        float scaled = v * 16777216.0f;
        ASSERT_EQ(scaled, std::floor(scaled)) << "not a multiple of 2^-24: " << v;
        sum += v;
        float r = random.range(-2.5f, 4.0f);
        ASSERT_GE(r, -2.5f);
        ASSERT_LE(r, 4.0f);
    }
    EXPECT_NEAR(sum / draws, 0.5, 0.01);
}

TEST(Random, IntegerRangeCoversEveryValueAndOnlyThose)
{
    Random random(99);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = random.range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int> { -2, -1, 0, 1, 2 }));

    for (int i = 0; i < 1000; ++i) {
        int v = random.range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
    EXPECT_EQ(random.range(5, 5), 5);
    EXPECT_EQ(random.range(5, -10), 5);
    EXPECT_EQ(random.range(INT_MAX - 1, INT_MAX), INT_MAX - 1);
}

TEST(Random, ClockSeedsDifferBetweenCalls)
{
    EXPECT_NE(Random::clock_seed(), Random::clock_seed());
}
