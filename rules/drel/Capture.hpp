#pragma once

#include "rules/drel/Card.hpp"

namespace engine_kiro::drel {

// Every captured card needs two partner cards of its own from the hand.

/// Whether the hand holds a partner pair for the card.
bool canCapture(CardCollection const& hand, Card const& card);
/// Whether some partner pair P of card2 leaves a partner pair for card1 in hand - P.
bool canCapture(CardCollection const& hand, Card const& card1, Card const& card2);
/// Whether some partner pair P of card3 leaves canCapture(hand - P, card1, card2).
bool canCapture(CardCollection const& hand, Card const& card1, Card const& card2,
                Card const& card3);

/// Whether a player holding these captured cards may capture `card` (never with three held).
bool canCapture(CardCollection const& hand, StaticVector<Card, 3> const& captured,
                Card const& card);
bool canCapture(CardCollection const& hand, CardCollection const& captured, Card const& card);

/// Whether the hand still holds partners for every captured card (false with none captured).
bool canCapture(CardCollection const& hand, StaticVector<Card, 3> const& captured);
bool canCapture(CardCollection const& hand, CardCollection const& captured);

} // namespace engine_kiro::drel
