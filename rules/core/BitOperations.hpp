#pragma once

#include <bit>
#include <cstdint>

namespace engine_kiro {

// The number of set bits of a 64-bit word.
constexpr std::uint32_t bitPopCount(std::uint64_t bits) {
    return static_cast<std::uint32_t>(std::popcount(bits));
}

// The index of the lowest set bit; `bits` must not be zero.
constexpr std::uint32_t lowestBitIndex(std::uint64_t bits) {
    return static_cast<std::uint32_t>(std::countr_zero(bits));
}

// The word with its lowest set bit cleared.
constexpr std::uint64_t clearLowestBit(std::uint64_t bits) {
    return bits & (bits - 1);
}

} // namespace engine_kiro
