/*
 * Maps a ranking to its name through an array indexed by the enum's value, so the names must stay
 * in the enum's order.
 */
#include "rules/drel/PlayerRanking.hpp"

#include <array>

namespace engine_kiro::drel {

char const* getDescription(PlayerRanking ranking) {
    static constexpr std::array<char const*, kLastPlayerRanking + 1> names{
        "None",       "First",          "Second",           "Third",        "Fourth",  "Burnt",
        "InstantWin", "FullInstantWin", "LostToInstantWin", "Compensating", "Released"};
    auto const index = static_cast<std::int32_t>(ranking);
    // Guards the array against values outside 0 to 10.
    if (index < 0 || index > kLastPlayerRanking) {
        return "?";
    }
    return names[static_cast<std::size_t>(index)];
}

} // namespace engine_kiro::drel
