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
    /// The same, counting only the near-melds that some card of `live` would complete (the
    /// cards the seat may still draw or capture), and none on the seat's final discard, after
    /// which no card comes in.
    static int liveHoldingCost(CardCollection const& hand, CardCollection const& captured,
                               CardCollection const& live, bool finalDiscard);
    /// What keeping the rest of the hand costs after each possible discard, as holdingCost (or
    /// liveHoldingCost) of the rest, from one arrangement of the whole hand: a card outside the
    /// hand's best melds leaves those melds best for the rest (a better arrangement of the rest
    /// would also be one of the whole hand), so only melded cards need an arrangement of their own.
    class DiscardCosts {
      public:
        DiscardCosts(CardCollection const& hand, CardCollection const& captured);
        DiscardCosts(CardCollection const& hand, CardCollection const& captured,
                     CardCollection const& live, bool finalDiscard);
        int after(Card card) const;

      private:
        int nearMelds(CardCollection const& cards) const;

        CardCollection hand_;
        CardCollection captured_;
        CardCollection live_;
        bool useLive_ = false;
        bool finalDiscard_ = false;
        int points_ = -1;
        CardCollection unmelded_;
    };

    /// Near-melds among the cards that a card of `live` would complete.
    static int countLiveNearMelds(CardCollection const& cards, CardCollection const& live);
    /// Pairs of cards one card short of a meld: the same rank, or the same suit at most two
    /// ranks apart.
    static int countNearMelds(CardCollection const& cards);
    /// Whether the cards hold a meld of their own: three of a rank or a run of three.
    static bool holdsMeld(CardCollection const& cards);
};

} // namespace engine_kiro::drel::ai
