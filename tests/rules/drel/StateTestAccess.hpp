#pragma once

#include "rules/drel/State.hpp"

namespace engine_kiro::drel {

/// Direct access to a state's fields for setting up positions in tests.
class StateTestAccess {
  public:
    static PlayerState& seat(State& state, int s) {
        return state.players_[static_cast<std::size_t>(s)];
    }
    static void setTurn(State& state, Action const& last, int lastSeat, int nextSeat) {
        state.last_action_ = last;
        state.last_player_index_ = lastSeat;
        state.next_player_index_ = nextSeat;
    }
    static void setFirstFinalCapturer(State& state, int s) {
        state.first_final_capturer_index_ = s;
    }
    static StaticVector<Card, 15>& deck(State& state) { return state.deck_collection_; }
};

} // namespace engine_kiro::drel
