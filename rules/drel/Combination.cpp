/*
 * Recognises melds, finds the maximal groups and runs in a set of cards, and tells which cards can
 * be laid off onto a meld. The work is done on card values and their bit masks, where four places
 * up is the next rank of the same suit. The list tests compare neighbours or ends and therefore
 * need cards in ascending order.
 */
#include "rules/drel/Combination.hpp"

namespace engine_kiro::drel {

namespace {

using detail::RankStep;

CardList sortedCards(CardCollection const& cards) {
    CardList list;
    for (Card card : cards) {
        list.push_back(card);
    }
    return list;
}

// Looks only at the two ends, so it tells a group from a run only when the argument is already a
// meld. A single card also passes, which is why callers check the size too.
bool isSameRankMeld(CardCollection const& meld) {
    return meld.getFirstCard().getRankOrder() == meld.getLastCard().getRankOrder();
}

} // namespace

bool isSameRankCombination(CardList const& list) {
    return list.size() >= 3 && list.front().getRankOrder() == list.back().getRankOrder();
}

bool isSameRankCombination(CardCollection const& cards) {
    return cards.getSize() >= 3 && isSameRankMeld(cards);
}

bool isSameSuitCombination(CardList const& list) {
    if (list.size() < 3) {
        return false;
    }
    for (std::size_t index = 1; index < list.size(); ++index) {
        // A step of exactly 4 raises the rank by one and keeps the suit: 8, 12, 16 passes, 8, 12,
        // 17 does not.
        if (list[index].getValue() != list[index - 1].getValue() + RankStep) {
            return false;
        }
    }
    return true;
}

bool isCombination(CardList const& list) {
    return list.size() >= 3 && (isSameRankCombination(list) || isSameSuitCombination(list));
}

bool isCombination(CardCollection const& cards) {
    // A meld never has more than thirteen cards; a larger set cannot be one.
    if (cards.getSize() > CardList::capacity()) {
        return false;
    }
    return isCombination(sortedCards(cards));
}

CombinationList findSameRankCombinationCollection(CardCollection const& cards) {
    // Count the cards of every rank at once, one count per four-bit lane; a lane holding three or
    // four cards gets bit 2 set once one is added to it.
    std::uint64_t mask = cards.getMask();
    // Lane 1011 becomes 1011 - 0101 = 0110, two counts of 1 and 2; the next line adds them to 3,
    // and 3 + 1 = 4 sets bit 2. Two cards reach only 3 and four reach 5, so no lane carries into
    // its neighbour.
    std::uint64_t pairs = mask - ((mask >> 1) & 0x5555555555555555ULL);
    std::uint64_t counts = (pairs & 0x3333333333333333ULL) + ((pairs >> 2) & 0x3333333333333333ULL);
    std::uint64_t crowded = (counts + detail::SpadeSuitMask) & (detail::SpadeSuitMask << 2);
    CombinationList groups;
    for (; crowded != 0; crowded = clearLowestBit(crowded)) {
        // The marker of a rank sits at 4 * rank + 2, so the division recovers the rank: bit 14
        // gives 3.
        std::uint32_t rank = lowestBitIndex(crowded) / detail::RankStep;
        groups.push_back(CardCollection(mask & detail::rankMask(rank)));
    }
    return groups;
}

CombinationList findSameSuitCombinationCollection(CardCollection const& cards) {
    CombinationList runs;
    for (std::uint32_t suit = 0; suit < core::CardSuitCount; ++suit) {
        detail::forEachRun(cards.getMask() & detail::suitMask(suit), [&](std::uint64_t run) {
            if (hasAtLeastThreeBits(run)) {
                runs.push_back(CardCollection(run));
            }
            // Short runs are skipped, not a reason to stop, so the walk always goes on.
            return true;
        });
    }
    return runs;
}

bool canCombine(CardCollection const& meld, Card const& card) {
    if (meld.isEmpty()) {
        return false;
    }
    if (isSameRankMeld(meld) && meld.getSize() == 3) {
        return card.getRankOrder() == meld.getFirstCard().getRankOrder();
    }
    if (isSameRankMeld(meld) && meld.getSize() == 4) {
        return false;
    }
    std::uint32_t low = meld.getFirstCard().getValue();
    std::uint32_t high = meld.getLastCard().getValue();
    std::uint32_t value = card.getValue();
    // The guard keeps the unsigned subtraction from wrapping when the run starts at the lowest
    // rank. A run 8, 12, 16 takes 4 or 20.
    return (low >= RankStep && value == low - RankStep) || value == high + RankStep;
}

bool canCombine(CardCollection const& meld, CardCollection const& cards, CardCollection& out) {
    if (meld.isEmpty()) {
        out = CardCollection();
        return false;
    }
    if (isSameRankMeld(meld) && meld.getSize() == 3) {
        out =
            CardCollection(cards.getMask() & detail::rankMask(meld.getFirstCard().getRankOrder()));
        return true;
    }
    if (isSameRankMeld(meld) && meld.getSize() == 4) {
        return false;
    }
    std::uint64_t have = cards.getMask();
    std::uint64_t chain = 0;
    std::uint32_t low = meld.getFirstCard().getValue();
    // Walks outward from each end of the run until a card is missing. For a run 16, 20, 24 and
    // cards 8, 12, 28, 36 the chain is 12, 8 and 28; 36 stays out because 32 is absent.
    for (std::uint32_t value = low; value >= RankStep && (have & detail::bitOf(value - RankStep));
         value -= RankStep) {
        chain |= detail::bitOf(value - RankStep);
    }
    std::uint32_t high = meld.getLastCard().getValue();
    for (std::uint32_t value = high + RankStep;
         value < core::CardCount && (have & detail::bitOf(value)); value += RankStep) {
        chain |= detail::bitOf(value);
    }
    out = CardCollection(chain);
    return !out.isEmpty();
}

} // namespace engine_kiro::drel
