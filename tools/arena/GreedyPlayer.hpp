#pragma once

#include "rules/drel/State.hpp"
#include "rules/drel/ai/HandValue.hpp"

namespace drel::arena {

/// A sound rule-based player, the yardstick for the computer players: it captures whenever it
/// may, discards the card that leaves the fewest points outside its best arrangement while
/// keeping near-melds, and shows and lays off as offered. It looks only at its own cards.
class GreedyPlayer {
  public:
    using State = engine_kiro::drel::State;
    using Action = engine_kiro::drel::Action;
    using CardCollection = engine_kiro::drel::CardCollection;
    using Card = engine_kiro::drel::Card;

    /// A near-meld left among the unmelded cards is counted as this many points saved.
    static constexpr int kNearMeldWorth = engine_kiro::drel::ai::HandValue::kNearMeldWorth;

    /// The move for the seat to act; the state must not be over.
    static Action chooseAction(State const& state);

    /// What keeping `hand` (with the captured cards) costs: the points outside the best
    /// arrangement, less the worth of the near-melds among them. Large for a hand that cannot
    /// place its captured cards.
    static int holdingCost(CardCollection const& hand, CardCollection const& captured);
    /// Pairs of unmelded cards one card short of a meld: the same rank, or the same suit at
    /// most two ranks apart.
    static int countNearMelds(CardCollection const& cards);

  private:
    static Action choosePlay(State const& state, std::vector<Action> const& plays);
};

} // namespace drel::arena
