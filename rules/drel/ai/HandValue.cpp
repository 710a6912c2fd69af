/*
 * Scores a hand by splitting it into melds and leftovers, then crediting leftover pairs that need
 * one more card. The helpers below treat cards as plain sets, so the result does not depend on the
 * order of play.
 */
#include "rules/drel/ai/HandValue.hpp"

#include "rules/drel/CombinationSearch.hpp"

namespace engine_kiro::drel::ai {

namespace {

bool isNearMeld(Card a, Card b) {
    if (a.getRank() == b.getRank()) {
        return true;
    }
    if (a.getSuit() != b.getSuit()) {
        return false;
    }
    // Neighbouring ranks of a suit lie 4 values apart, so 8 means one rank is missing between
    // them. The casts let the difference go negative.
    int const gap = static_cast<int>(a.getValue()) - static_cast<int>(b.getValue());
    return gap == 4 || gap == -4 || gap == 8 || gap == -8;
}

} // namespace

int HandValue::countNearMelds(CardCollection const& cards) {
    int count = 0;
    for (Card a : cards) {
        for (Card b : cards) {
            // The order test counts each pair once and keeps a card from pairing with itself.
            if (a < b && isNearMeld(a, b)) {
                ++count;
            }
        }
    }
    return count;
}

int HandValue::holdingCost(CardCollection const& hand, CardCollection const& captured) {
    CardCollection melded;
    int const points = fragmentCombinations(
        hand, captured, [&melded](CardCollection const& meld) { melded |= meld; });
    if (points < 0) {
        return kUnplaceable;
    }
    CardCollection const unmelded = (hand | captured) - melded;
    // Twenty points with two near-melds cost 20 - 2 * 4 = 12.
    return points - kNearMeldWorth * countNearMelds(unmelded);
}

bool HandValue::holdsMeld(CardCollection const& cards) {
    return !findSameRankCombinationCollection(cards).empty() ||
           !findSameSuitCombinationCollection(cards).empty();
}

} // namespace engine_kiro::drel::ai
