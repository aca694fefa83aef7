#pragma once

#include <cstdint>
#include <functional>

namespace services {

// The game's shared random generator (xoshiro256**, seeded through
// splitmix64): the same seed gives the same sequence on every machine.
class Random {
public:
    explicit Random(std::uint64_t seed);

    // A seed from the clock, different on every run.
    static std::uint64_t clock_seed();

    // Restarts the sequence for this seed.
    void seed(std::uint64_t);

    // Uniform in [0, 1], both ends possible: one of the 2^24 + 1 steps
    // k / 2^24, each exactly representable as a float.
    float value();
    // Uniform over [min, max_exclusive); min when max_exclusive <= min.
    int range(int min, int max_exclusive);
    // Uniform over [min, max], both ends possible (min * (1 - t) + max * t).
    float range(float min, float max);
    // The next raw 64 bits.
    std::uint64_t next();

    // Tests only: a generator that takes its raw 64-bit words from `source`
    // instead, so a test can drive value() to exact ends.
    static Random with_source_for_tests(std::function<std::uint64_t()> source);

private:
    std::uint64_t m_state[4] {};
    std::function<std::uint64_t()> m_test_source {};
};

}
