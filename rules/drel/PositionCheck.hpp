#pragma once

#include "rules/drel/State.hpp"

namespace engine_kiro::drel {

/// Tells whether a state is one position of a game in progress or finished, as play reaches it:
/// a saved game is taken up only when it is one, so that nothing it leads to can throw, stall or
/// lose a card.
class PositionCheck {
  public:
    /// The bookkeeping of every card, seat and turn, and every move the state offers applies
    /// without a throw and leads to a position that passes the bookkeeping again.
    static bool isConsistent(State const& state);
    /// The bookkeeping alone: the cards are one deck, the pile and the hands fit the moves made,
    /// the rankings fit the seat to act, the last move fits the turn, lay-offs are booked.
    static bool isWellFormed(State const& state);
};

} // namespace engine_kiro::drel
