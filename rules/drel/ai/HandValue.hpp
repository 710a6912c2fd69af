#pragma once

#include "rules/drel/Card.hpp"

namespace engine_kiro::drel::ai {

/// How good a hand is to keep, as a rule-of-thumb player judges it: the points left outside its
/// best arrangement, less a bonus for the pairs among them that are one card short of a meld.
class HandValue {
  public:
    /// A near-meld left among the unmelded cards is counted as this many points saved.
    static constexpr int kNearMeldWorth = 4;
    /// The cost of a hand that cannot keep partners for its captured cards.
    static constexpr int kUnplaceable = 100000;

    /// What keeping `hand` (with the captured cards) costs; lower is better.
    static int holdingCost(CardCollection const& hand, CardCollection const& captured);
    /// Pairs of cards one card short of a meld: the same rank, or the same suit at most two
    /// ranks apart.
    static int countNearMelds(CardCollection const& cards);
    /// Whether the cards hold a meld of their own: three of a rank or a run of three.
    static bool holdsMeld(CardCollection const& cards);
};

} // namespace engine_kiro::drel::ai
