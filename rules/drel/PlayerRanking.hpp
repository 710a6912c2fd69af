#pragma once

#include <cstdint>

namespace engine_kiro::drel {

/// A seat's result; None while the seat still plays.
enum class PlayerRanking : std::int32_t {
    None = 0,
    First = 1,
    Second = 2,
    Third = 3,
    Fourth = 4,
    Burnt = 5,
    InstantWin = 6,
    FullInstantWin = 7,
    LostToInstantWin = 8,
    Compensating = 9,
    Released = 10,
};

inline constexpr std::int32_t kLastPlayerRanking = 10;

char const* getDescription(PlayerRanking ranking);

} // namespace engine_kiro::drel
