/*
 * Checks that reseeding makes the shared random streams repeat. All draws go through RandomSeed's
 * static functions, so each test seeds first and compares only the draws made since then.
 */
#include "rules/core/RandomSeed.hpp"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using engine_kiro::core::RandomSeed;

std::vector<unsigned> draws(int n) {
    std::vector<unsigned> out;
    for (int i = 0; i < n; ++i) {
        out.push_back(static_cast<unsigned>(RandomSeed::minimalStandard()()));
    }
    return out;
}

TEST(RandomSeedTest, SeedMakesTheSequenceRepeatable) {
    RandomSeed::seed(42);
    auto const first = draws(5);
    auto const clock = RandomSeed::favourClockSeconds();
    RandomSeed::seed(42);
    EXPECT_EQ(draws(5), first);
    EXPECT_EQ(RandomSeed::favourClockSeconds(), clock);
    RandomSeed::seed(43);
    EXPECT_NE(draws(5), first);
}

TEST(RandomSeedTest, StreamZeroIsTheMinimalStandardSequenceOfTheSeed) {
    RandomSeed::seed(1);
    std::minstd_rand reference(1);
    EXPECT_EQ(RandomSeed::minimalStandard()(), reference());
    // From state 1 the first draw is 48271, so the second is its square, 2330089441, less
    // 2147483647, which gives 182605794. The product still fits in 32 unsigned bits, so the
    // expected value is exact.
    EXPECT_EQ(RandomSeed::minimalStandard()(), 48271u * 48271u % 2147483647u);
}

TEST(RandomSeedTest, WorkerStreamsDependOnlyOnTheirNumber) {
    RandomSeed::seed(9);
    std::vector<unsigned> a;
    std::vector<unsigned> b;
    std::thread([&] {
        RandomSeed::useStream(3);
        a = draws(4);
    }).join();
    std::thread([&] {
        RandomSeed::useStream(3);
        b = draws(4);
    }).join();
    EXPECT_EQ(a, b);
    // The main thread goes back to stream 0, which must differ from stream 3.
    RandomSeed::useStream(0);
    EXPECT_NE(draws(4), a);
}

} // namespace
