/*
 * Tells whether a hand can back captured cards, each with its own pair of partners. The two- and
 * three-card forms try each pair for the last card, remove it from the hand and ask the next
 * smaller form about the rest, so no hand card serves twice. Callbacks return false to stop, so a
 * stopped search means success and the results are negated.
 */
#include "rules/drel/Capture.hpp"

#include "rules/drel/Combination.hpp"

namespace engine_kiro::drel {

namespace {

StaticVector<Card, 3> listCaptured(CardCollection const& captured) {
    StaticVector<Card, 3> cards;
    for (Card card : captured) {
        if (cards.full()) {
            break;
        }
        cards.push_back(card);
    }
    return cards;
}

} // namespace

bool canCapture(CardCollection const& hand, Card const& card) {
    // The search stops at the first pair, so a stopped search means a pair exists.
    return !findCombinations(hand, card, [](CardCollection const&) { return false; });
}

bool canCapture(CardCollection const& hand, Card const& card1, Card const& card2) {
    // Trying further pairs matters. With 7♣ 7♦ 6♠ 8♠ in hand, card1 7♥ and card2 7♠, the first
    // pair 7♣ 7♦ leaves nothing for 7♥; the search goes on to 6♠ 8♠, which leaves 7♣ 7♦, and stops
    // with true.
    return !findCombinations(
        hand, card2, [&](CardCollection const& pair) { return !canCapture(hand - pair, card1); });
}

bool canCapture(CardCollection const& hand, Card const& card1, Card const& card2,
                Card const& card3) {
    return !findCombinations(hand, card3, [&](CardCollection const& pair) {
        return !canCapture(hand - pair, card1, card2);
    });
}

bool canCapture(CardCollection const& hand, StaticVector<Card, 3> const& captured,
                Card const& card) {
    switch (captured.size()) {
    case 0:
        return canCapture(hand, card);
    case 1:
        return canCapture(hand, captured[0], card);
    case 2:
        return canCapture(hand, captured[0], captured[1], card);
    default:
        return false;
    }
}

bool canCapture(CardCollection const& hand, CardCollection const& captured, Card const& card) {
    if (captured.getSize() >= 3) {
        return false;
    }
    return canCapture(hand, listCaptured(captured), card);
}

bool canCapture(CardCollection const& hand, StaticVector<Card, 3> const& captured) {
    switch (captured.size()) {
    case 1:
        return canCapture(hand, captured[0]);
    case 2:
        return canCapture(hand, captured[0], captured[1]);
    case 3:
        return canCapture(hand, captured[0], captured[1], captured[2]);
    default:
        return false;
    }
}

bool canCapture(CardCollection const& hand, CardCollection const& captured) {
    // More than three captured cards never occur; no hand can back them.
    if (captured.getSize() > 3) {
        return false;
    }
    return canCapture(hand, listCaptured(captured));
}

} // namespace engine_kiro::drel
