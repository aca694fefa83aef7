#include "services/Random.h"

#include <chrono>
#include <random>

namespace services {

namespace {

std::uint64_t splitmix64(std::uint64_t& x)
{
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k)
{
    return (x << k) | (x >> (64 - k));
}

constexpr std::uint64_t unit_steps = std::uint64_t(1) << 24;

}

Random::Random(std::uint64_t seed)
{
    this->seed(seed);
}

std::uint64_t Random::clock_seed()
{
    auto ticks = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    auto steady = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::uint64_t x = ticks ^ rotl(steady, 32);
    return splitmix64(x);
}

void Random::seed(std::uint64_t seed)
{
    // splitmix64 never yields four zero words in a row, so the state is
    // never the all-zero one xoshiro cannot leave.
    for (auto& word : m_state)
        word = splitmix64(seed);
}

std::uint64_t Random::next()
{
    if (m_test_source)
        return m_test_source();
    auto& s = m_state;
    std::uint64_t result = rotl(s[1] * 5, 7) * 9;
    std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return result;
}

float Random::value()
{
    // The top 25 bits give 0 .. 2^25 - 1; keeping only 0 .. 2^24 (just over
    // half of them) and drawing again otherwise gives each of the 2^24 + 1
    // steps the same chance, ends included.
    for (;;) {
        auto step = next() >> 39;
        if (step <= unit_steps)
            return static_cast<float>(step) / static_cast<float>(unit_steps);
    }
}

int Random::range(int min, int max_exclusive)
{
    if (max_exclusive <= min)
        return min;
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max_exclusive) - min);
    // Lemire's multiply-and-reject: unbiased without a division per draw.
    for (;;) {
        auto product = static_cast<unsigned __int128>(next()) * span;
        auto low = static_cast<std::uint64_t>(product);
        if (low >= span || low >= (-span) % span)
            return static_cast<int>(min + static_cast<std::int64_t>(product >> 64));
    }
}

float Random::range(float min, float max)
{
    float t = value();
    return min * (1.0f - t) + max * t;
}

Random Random::with_source_for_tests(std::function<std::uint64_t()> source)
{
    Random random(0);
    random.m_test_source = std::move(source);
    return random;
}

}
