#include "rules/drel/CombinationSearch.hpp"

#include <cstdint>
#include <limits>

namespace engine_kiro::drel {

namespace {

// Cards a player must have in melds, laid down or laid off, to win at once.
constexpr std::uint32_t InstantWinCards = 9;

} // namespace

bool canBomb(CardCollection const& hand, CardCollection const& captured, unsigned laidDown) {
    std::uint32_t available = (hand | captured).getSize();
    // Without wrap-around, a hand too small to reach the mark needs no search.
    if (laidDown <= std::numeric_limits<std::uint32_t>::max() - available &&
        available + laidDown < InstantWinCards) {
        return false;
    }
    auto notYet = [laidDown](CardCollection const&, Combinations const& melds) {
        std::uint32_t placed = 0;
        for (CardCollection const& meld : melds) {
            placed += meld.getSize();
        }
        return static_cast<std::uint32_t>(placed + laidDown) < InstantWinCards;
    };
    return !findCombinationCollection(hand, captured, notYet);
}

} // namespace engine_kiro::drel
