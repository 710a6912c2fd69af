#pragma once

#include "rules/core/RandomSeed.hpp"
#include "rules/core/StateProtocol.hpp"
#include "search/ActionProtocol.hpp"

#include <ostream>
#include <random>
#include <vector>

namespace mcts_kiro::testing {

/// Taking stones from one pile; whoever takes the last stone wins.
struct NimAction final : ActionProtocol {
    NimAction() = default;
    explicit NimAction(int stones) : take(stones) {}
    void dump(std::ostream& out) const override { out << "TAKE " << take; }
    bool operator==(NimAction const& other) const { return take == other.take; }

    int take = 0;
};

/// A toy game small enough to solve by hand: with up to three stones per move, the player to
/// move wins exactly when the pile is not a multiple of four, by leaving a multiple of four.
class NimState final : public engine_kiro::core::StateProtocol<NimAction> {
  public:
    NimState(int stones, unsigned players = 2, int maxTake = 3)
        : stones_(stones), players_(players), maxTake_(maxTake) {}

    bool isTerminal() const override { return stones_ == 0; }
    int getLastPlayerIndex() const override { return lastPlayer_; }
    int getNextPlayerIndex() const override { return isTerminal() ? -1 : nextPlayer_; }
    unsigned getPlayerCount() const override { return players_; }
    float getReward(unsigned player) const override {
        return isTerminal() && static_cast<int>(player) == lastPlayer_ ? 1.0f : 0.0f;
    }
    std::vector<NimAction> getActions() const override {
        std::vector<NimAction> actions;
        for (int take = 1; take <= maxTake_ && take <= stones_; ++take) {
            actions.emplace_back(take);
        }
        return actions;
    }
    void applyAction(NimAction const& action) override {
        stones_ -= action.take;
        lastAction_ = action;
        lastPlayer_ = nextPlayer_;
        nextPlayer_ = (nextPlayer_ + 1) % static_cast<int>(players_);
    }
    void applyRandomAction() override {
        int const most = stones_ < maxTake_ ? stones_ : maxTake_;
        std::uniform_int_distribution<int> take(1, most);
        applyAction(NimAction(take(engine_kiro::core::RandomSeed::minimalStandard())));
    }
    NimAction const& getLastAction() const override { return lastAction_; }

    int getStones() const { return stones_; }

  private:
    int stones_;
    unsigned players_;
    int maxTake_;
    int lastPlayer_ = -1;
    int nextPlayer_ = 0;
    NimAction lastAction_;
};

} // namespace mcts_kiro::testing
