#pragma once

#include "rules/drel/Card.hpp"

namespace engine_kiro::drel {

// A card counts its rank + 1: A 1, 2..10 their number, J 11, Q 12, K 13.
unsigned calculatePoints(Card const& card);
unsigned calculatePoints(CardCollection const& cards);
unsigned calculatePoints(StaticVector<Card, 10> const& cards);

} // namespace engine_kiro::drel
