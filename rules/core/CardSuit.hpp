#pragma once

#include <cstdint>

namespace engine_kiro::core {

/// The four suits: spades, clubs, diamonds, hearts.
enum class CardSuit : std::uint32_t {
    Spades = 0,
    Clubs,
    Diamonds,
    Hearts,
};

inline constexpr std::uint32_t CardSuitCount = 4;

constexpr std::uint32_t toIndex(CardSuit suit) {
    return static_cast<std::uint32_t>(suit);
}

} // namespace engine_kiro::core
