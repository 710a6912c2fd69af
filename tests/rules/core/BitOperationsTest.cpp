/*
 * Checks the 64-bit helpers for counting, finding and clearing set bits. Counts are compared with
 * a slow loop that is simple enough to serve as the reference, and the lowest-bit helpers with
 * values worked out by hand.
 */
#include "rules/core/BitOperations.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace {

// The shift is unsigned and brings in zeros, so the loop ends after at most 64 rounds; zero skips
// it and counts 0.
std::uint32_t countOneByOne(std::uint64_t bits) {
    std::uint32_t count = 0;
    for (; bits != 0; bits >>= 1) {
        count += static_cast<std::uint32_t>(bits & 1);
    }
    return count;
}

TEST(BitOperationsTest, PopulationCountMatchesCountingBitByBit) {
    std::uint64_t const edges[] = {0,
                                   1,
                                   0x8000000000000000ULL,
                                   ~std::uint64_t{0},
                                   (std::uint64_t{1} << 52) - 1,
                                   0xF0F0F0F0F0F0F0F0ULL};
    for (std::uint64_t bits : edges) {
        EXPECT_EQ(engine_kiro::bitPopCount(bits), countOneByOne(bits)) << bits;
    }
    // A fixed seed repeats the same samples in every run.
    std::mt19937_64 random(3);
    for (int sample = 0; sample < 1000; ++sample) {
        // Combining two draws leaves each bit set with a chance of one in four, about 16 of 64, so
        // these samples are sparser than plain draws.
        std::uint64_t bits = random() & random();
        ASSERT_EQ(engine_kiro::bitPopCount(bits), countOneByOne(bits)) << bits;
        ASSERT_EQ(engine_kiro::hasAtLeastThreeBits(bits), countOneByOne(bits) >= 3) << bits;
    }
}

TEST(BitOperationsTest, LowestBitIsFoundAndCleared) {
    // 0b101000 has bits 3 and 5 set: the lowest index is 3, and clearing that bit leaves 0b100000.
    EXPECT_EQ(engine_kiro::lowestBitIndex(0b101000), 3u);
    EXPECT_EQ(engine_kiro::clearLowestBit(0b101000), 0b100000u);
    EXPECT_EQ(engine_kiro::lowestBitIndex(std::uint64_t{1} << 51), 51u);
    EXPECT_FALSE(engine_kiro::hasAtLeastThreeBits(0b11000));
    EXPECT_TRUE(engine_kiro::hasAtLeastThreeBits(0b10101));
}

} // namespace
