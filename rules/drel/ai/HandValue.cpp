/*
 * Prices a hand by the points left outside its melds, less a bonus for pairs that are close to
 * becoming melds. fragmentCombinations supplies the points and reports each meld through a
 * callback; whatever the callback did not collect is then scanned for near-melds. DiscardCosts
 * keeps one such arrangement so that many candidate discards can be priced without repeating it.
 */
#include "rules/drel/ai/HandValue.hpp"

#include "rules/drel/CombinationSearch.hpp"
#include "rules/drel/Points.hpp"

#include <algorithm>

namespace engine_kiro::drel::ai {

namespace {

bool isNearMeld(Card a, Card b) {
    if (a.getRank() == b.getRank()) {
        return true;
    }
    if (a.getSuit() != b.getSuit()) {
        return false;
    }
    int const gap = static_cast<int>(a.getValue()) - static_cast<int>(b.getValue());
    // Values run in steps of 4 per rank, so within a suit 4 means neighbouring ranks and 8 means
    // one rank missing between them.
    return gap == 4 || gap == -4 || gap == 8 || gap == -8;
}

// Whether a card of `live` makes a meld of the near-meld a, b.
bool isLive(Card a, Card b, CardCollection const& live) {
    unsigned const rankA = a.getRankOrder();
    unsigned const rankB = b.getRankOrder();
    if (rankA == rankB) {
        // This set includes a and b themselves, so live must leave out cards already held for the
        // answer to concern a third card.
        CardCollection rank;
        for (unsigned suit = 0; suit < 4; ++suit) {
            rank.add(Card(rankA * 4 + suit));
        }
        return (rank & live).getSize() > 0;
    }
    unsigned const low = std::min(rankA, rankB);
    unsigned const high = std::max(rankA, rankB);
    unsigned const suit = a.getSuitOrder();
    auto const liveAt = [&](unsigned rank) {
        return rank < 13 && live.contains(Card(rank * 4 + suit));
    };
    // With ranks 4 and 6, only rank 5 completes the run.
    if (high - low == 2) {
        return liveAt(low + 1);
    }
    // Neighbours can grow at either end; ranks 0 and 1 only upwards, ranks 11 and 12 only
    // downwards.
    return (low >= 1 && liveAt(low - 1)) || liveAt(high + 1);
}

} // namespace

int HandValue::countLiveNearMelds(CardCollection const& cards, CardCollection const& live) {
    int count = 0;
    for (Card a : cards) {
        for (Card b : cards) {
            // The order test counts each pair once and keeps a card from pairing with itself.
            if (a < b && isNearMeld(a, b) && isLive(a, b, live)) {
                ++count;
            }
        }
    }
    return count;
}

int HandValue::liveHoldingCost(CardCollection const& hand, CardCollection const& captured,
                               CardCollection const& live, bool finalDiscard) {
    CardCollection melded;
    int const points = fragmentCombinations(
        hand, captured, [&melded](CardCollection const& meld) { melded |= meld; });
    // A negative result means no valid arrangement exists, so it must not pass as a very low cost.
    if (points < 0) {
        return kUnplaceable;
    }
    if (finalDiscard) {
        return points;
    }
    CardCollection const unmelded = (hand | captured) - melded;
    // With 20 points left and two live near-melds, the cost is 20 - 4 * 2 = 12. The result can
    // drop below zero.
    return points - kNearMeldWorth * countLiveNearMelds(unmelded, live);
}

int HandValue::countNearMelds(CardCollection const& cards) {
    int count = 0;
    for (Card a : cards) {
        for (Card b : cards) {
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
    return points - kNearMeldWorth * countNearMelds(unmelded);
}

bool HandValue::holdsMeld(CardCollection const& cards) {
    return !findSameRankCombinationCollection(cards).empty() ||
           !findSameSuitCombinationCollection(cards).empty();
}

} // namespace engine_kiro::drel::ai

namespace engine_kiro::drel::ai {

HandValue::DiscardCosts::DiscardCosts(CardCollection const& hand, CardCollection const& captured)
    : hand_(hand), captured_(captured) {
    CardCollection melded;
    // A negative value is kept as it is; after() checks for it before using the stored
    // arrangement.
    points_ = fragmentCombinations(hand, captured,
                                   [&melded](CardCollection const& meld) { melded |= meld; });
    unmelded_ = (hand | captured) - melded;
}

// Delegates the arrangement to the other constructor, then switches after() and nearMelds() to the
// live rules.
HandValue::DiscardCosts::DiscardCosts(CardCollection const& hand, CardCollection const& captured,
                                      CardCollection const& live, bool finalDiscard)
    : DiscardCosts(hand, captured) {
    live_ = live;
    useLive_ = true;
    finalDiscard_ = finalDiscard;
}

int HandValue::DiscardCosts::nearMelds(CardCollection const& cards) const {
    if (!useLive_) {
        return countNearMelds(cards);
    }
    return finalDiscard_ ? 0 : countLiveNearMelds(cards, live_);
}

int HandValue::DiscardCosts::after(Card card) const {
    CardCollection rest = hand_;
    rest.remove(card);
    // Taking a card out of a meld breaks the stored arrangement, so the rest is arranged afresh.
    if (points_ < 0 || !unmelded_.contains(card)) {
        return useLive_ ? liveHoldingCost(rest, captured_, live_, finalDiscard_)
                        : holdingCost(rest, captured_);
    }
    CardCollection others = unmelded_;
    others.remove(card);
    // From 30 points, discarding a card worth 10 with one near-meld left costs 30 - 10 - 4 = 16.
    // Near-melds are recounted without the card, since it may have been half of one.
    return points_ - static_cast<int>(calculatePoints(card)) - kNearMeldWorth * nearMelds(others);
}

} // namespace engine_kiro::drel::ai
