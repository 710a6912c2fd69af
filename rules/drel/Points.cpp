#include "rules/drel/Points.hpp"

#include "rules/core/BitOperations.hpp"

namespace engine_kiro::drel {

namespace {

// The mask of the four cards of rank 0; shifted by 4 * r it selects rank r.
constexpr std::uint64_t AceMask = 0xF;

} // namespace

unsigned calculatePoints(Card const& card) {
    return card.getRankOrder() + 1;
}

unsigned calculatePoints(CardCollection const& cards) {
    unsigned points = 0;
    std::uint64_t mask = cards.getMask();
    for (unsigned rank = 0; rank < core::CardRankCount; ++rank) {
        points += bitPopCount(mask & (AceMask << (4 * rank))) * (rank + 1);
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
