#include "rules/drel/CombinationSearch.hpp"

namespace engine_kiro::drel {

bool canBomb(CardCollection const& hand, CardCollection const& captured, unsigned laidDown) {
    auto notYet = [laidDown](CardCollection const&, Combinations const& melds) {
        std::uint32_t placed = 0;
        for (CardCollection const& meld : melds) {
            placed += meld.getSize();
        }
        return static_cast<std::uint32_t>(placed + laidDown) < 9;
    };
    return !findCombinationCollection(hand, captured, notYet);
}

} // namespace engine_kiro::drel
