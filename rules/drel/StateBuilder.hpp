#pragma once

#include "rules/drel/State.hpp"

#include <array>
#include <vector>

namespace engine_kiro::core {

/// Builds the starting state of a game.
template <class StateT> class StateBuilderProtocol {
  public:
    virtual ~StateBuilderProtocol() = default;
    virtual StateT build() = 0;
};

} // namespace engine_kiro::core

namespace engine_kiro::drel {

/// Shuffles and deals a game; after a finished game the winner plays first.
class StateBuilder final : public core::StateBuilderProtocol<State> {
  public:
    void setLastState(State const& state);
    bool hasLastState() const { return has_last_state_; }
    int getLevel() const { return level_; }
    State build() override;

    /// The seat that plays first: the lowest seat that won the last game, else seat 0.
    unsigned findFirstPlayer() const;

  private:
    bool has_last_state_ = false;
    int level_ = 0;
    State last_state_;
};

/// Deals 10 cards to the first player and 9 to the others from the front of the list, in seat
/// order, and now and then gives seat 0 a favoured hand. Throws std::out_of_range when the list
/// is too short.
std::array<CardCollection, 4> generateCardCollections(std::vector<Card> const& cards,
                                                      unsigned firstPlayerIndex, int level);
/// Rewrites the hands so that the seat holds exactly the wanted cards; every other seat keeps its
/// hand size. Throws std::out_of_range("array::at") for a seat above 3.
void guarantee(std::array<CardCollection, 4>& hands, unsigned seat, CardCollection wanted);

} // namespace engine_kiro::drel
