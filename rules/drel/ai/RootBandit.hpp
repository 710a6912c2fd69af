#pragma once

#include "rules/drel/State.hpp"
#include "rules/drel/ai/PlayoutPolicy.hpp"
#include "rules/drel/ai/WorldTree.hpp"

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

namespace engine_kiro::drel::ai {

// A search of the seat's own move only, over many re-dealt worlds at once: each iteration takes
// the next world, picks a root move by the upper confidence bound on the statistics gathered
// over all worlds, and plays the game out with the play-out policy. The seat's later choices
// are made by that policy too, which knows no more than the seat would, so no choice is made
// as if the hidden cards were known.
class RootBandit {
  public:
    using Stop = WorldTree::Stop;

    explicit RootBandit(WorldTree::Settings settings)
        : settings_(settings), policy_(settings.epsilon) {}

    // `moves` are the seat's legal moves (the same in every world), `worlds` at least one.
    std::vector<RootMoveStats> const& search(std::vector<Action> const& moves,
                                             std::vector<State> const& worlds, Stop const& stop,
                                             std::minstd_rand& generator);

    // Paired comparison: every round deals a fresh world and plays every move out in it, each
    // with the same random draws, so the moves are compared on equal terms and the luck of the
    // world cancels out of their differences. Stops only between rounds, so every move has the
    // same number of visits and the best mean decides.
    using DealWorld = std::function<State()>;
    std::vector<RootMoveStats> const& searchPaired(std::vector<Action> const& moves,
                                                   DealWorld const& dealWorld, Stop const& stop,
                                                   std::minstd_rand& generator);

    std::uint32_t getIterationCount() const { return iterations_; }

  private:
    std::size_t pick(std::uint32_t iteration) const;

    WorldTree::Settings settings_;
    PlayoutPolicy policy_;
    std::vector<RootMoveStats> stats_;
    State playout_;
    std::uint32_t iterations_ = 0;
};

} // namespace engine_kiro::drel::ai
