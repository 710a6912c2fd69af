#pragma once

#include <bit>
#include <cstdint>

namespace engine_kiro {

/// The number of set bits of a 64-bit word. Without the population-count instruction the standard
/// function becomes a library call, which the card searches cannot afford; the word-parallel sum
/// stays inline.
constexpr std::uint32_t bitPopCount(std::uint64_t bits) {
#if defined(__POPCNT__)
    return static_cast<std::uint32_t>(std::popcount(bits));
#else
    bits = bits - ((bits >> 1) & 0x5555555555555555ULL);
    bits = (bits & 0x3333333333333333ULL) + ((bits >> 2) & 0x3333333333333333ULL);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return static_cast<std::uint32_t>((bits * 0x0101010101010101ULL) >> 56);
#endif
}

/// The index of the lowest set bit; `bits` must not be zero.
constexpr std::uint32_t lowestBitIndex(std::uint64_t bits) {
    return static_cast<std::uint32_t>(std::countr_zero(bits));
}

/// The word with its lowest set bit cleared.
constexpr std::uint64_t clearLowestBit(std::uint64_t bits) {
    return bits & (bits - 1);
}

/// Whether three or more bits are set: the cheap test of every meld candidate.
constexpr bool hasAtLeastThreeBits(std::uint64_t bits) {
    return clearLowestBit(clearLowestBit(bits)) != 0;
}

} // namespace engine_kiro
