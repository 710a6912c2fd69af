#pragma once

#include <cstdint>

namespace engine_kiro::core {

/// The thirteen ranks in ascending order; the ace is the lowest and sits next to the 2 only.
enum class CardRank : std::uint32_t {
    Ace = 0,
    Two,
    Three,
    Four,
    Five,
    Six,
    Seven,
    Eight,
    Nine,
    Ten,
    Jack,
    Queen,
    King,
};

inline constexpr std::uint32_t CardRankCount = 13;

constexpr std::uint32_t toIndex(CardRank rank) {
    return static_cast<std::uint32_t>(rank);
}

} // namespace engine_kiro::core
