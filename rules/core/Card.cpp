/*
 * Looks up rank and suit names in tables built on first use, returning references that stay valid
 * until static destruction.
 */
#include "rules/core/Card.hpp"

#include <array>

namespace engine_kiro {

namespace {

using RankNames = std::array<std::string, core::CardRankCount>;
using SuitNames = std::array<std::string, core::CardSuitCount>;

RankNames const& rankNames() {
    static RankNames const names{"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    return names;
}

SuitNames const& suitNames() {
    // The order must match toIndex: index 0 gives the spade, index 3 the heart.
    static SuitNames const names{"\u2660", "\u2663", "\u2666", "\u2665"};
    return names;
}

} // namespace

std::string const& getDescription(core::CardRank rank) {
    // An index above 12 makes at() throw std::out_of_range.
    return rankNames().at(core::toIndex(rank));
}

std::string const& getDescription(core::CardSuit suit) {
    return suitNames().at(core::toIndex(suit));
}

} // namespace engine_kiro
