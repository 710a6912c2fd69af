/*
 * Sums card points for one card, a bit mask or a list; an empty collection gives 0.
 */
#include "rules/drel/Points.hpp"

#include "rules/core/BitOperations.hpp"

namespace engine_kiro::drel {

unsigned calculatePoints(Card const& card) {
    return card.getRankOrder() + 1;
}

unsigned calculatePoints(CardCollection const& cards) {
    unsigned points = 0;
    for (std::uint64_t rest = cards.getMask(); rest != 0; rest = clearLowestBit(rest)) {
        // Each rank fills CardSuitCount neighbouring bits: with four suits, bit 9 is 9 / 4 + 1 = 3
        // points.
        points += lowestBitIndex(rest) / core::CardSuitCount + 1;
    }
    return points;
}

unsigned calculatePoints(StaticVector<Card, 10> const& cards) {
    unsigned points = 0;
    for (Card const& card : cards) {
        points += calculatePoints(card);
    }
    return points;
}

} // namespace engine_kiro::drel
