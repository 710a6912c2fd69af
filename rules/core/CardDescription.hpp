#pragma once

#include "rules/core/CardCollection.hpp"

#include <string>

namespace engine_kiro {

// "A", "2", ..., "10", "J", "Q", "K".
std::string const& getDescription(core::CardRank rank);
// "♠", "♣", "♦", "♥" (UTF-8).
std::string const& getDescription(core::CardSuit suit);

// The rank name followed by the suit symbol: "A♠", "10♦".
template <class RankOrder, class SuitOrder>
std::string getDescription(core::Card<RankOrder, SuitOrder> const& card) {
    return getDescription(card.getRank()) + getDescription(card.getSuit());
}

// The cards in ascending order joined by single spaces, or "empty".
template <class RankOrder, class SuitOrder>
std::string getDescription(core::CardCollection<RankOrder, SuitOrder> const& collection) {
    if (collection.isEmpty()) {
        return "empty";
    }
    std::string text;
    for (auto card : collection) {
        if (!text.empty()) {
            text += ' ';
        }
        text += getDescription(card);
    }
    return text;
}

} // namespace engine_kiro
