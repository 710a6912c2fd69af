#pragma once

#include "rules/drel/State.hpp"
#include "rules/drel/ai/NodeArena.hpp"
#include "rules/drel/ai/PlayoutPolicy.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

namespace engine_kiro::drel::ai {

/// The statistics of one move at the root of a search.
struct RootMoveStats {
    Action action;
    std::uint32_t visits = 0;
    float reward = 0.0f;
};

namespace detail {

/// A child slot is laid out with its move only; its position is made (in `states_`) when
/// the search first reaches it.
struct WorldTreeNode : FlatNode {
    std::uint32_t state = kNoNode;
    std::uint16_t childCount = 0;   // slots laid out for the moves of this position
    std::uint16_t madeChildren = 0; // slots whose position has been made
    bool terminal = false;
    bool listed = false;
};

} // namespace detail

/// A tree search of one re-dealt world. Its nodes live in one flat arena that is kept from tree
/// to tree, so once it has grown to the size of a tree, searching allocates nothing: a node's
/// children are laid out together when it is first expanded, addressed by index, and made one by
/// one, in a random order, as the search reaches them.
class WorldTree : public NodeArena<detail::WorldTreeNode> {
  public:
    struct Settings {
        /// The exploration constant inside the square root of the upper confidence bound.
        float exploration = 0.5f;
        /// The play-outs' rate of random discards by the searching seat.
        float epsilon = 0.1f;
        /// The rate of the other seats; below 0, the same as the searcher's.
        float otherEpsilon = -1.0f;
        /// When not 0, a seat is credited with its own points, scaled by this factor around 0.5
        /// and clipped to [0, 1], instead of how far it ended ahead of the best other seat.
        float pointsScale = 0.0f;
    };
    /// Whether the search should stop; asked once per iteration.
    using Stop = std::function<bool(std::uint32_t iterations)>;

    explicit WorldTree(Settings settings) : settings_(settings), policy_(policyOf(settings)) {}

    /// The play-out policy of the settings (its searcher still to be named).
    static PlayoutPolicy policyOf(Settings const& settings) {
        return {settings.epsilon,
                settings.otherEpsilon < 0.0f ? settings.epsilon : settings.otherEpsilon};
    }

    /// Searches the world from its position until `stop` says so (after at least one iteration)
    /// and returns the root's moves with their statistics, in the order they were tried.
    std::vector<RootMoveStats> const& search(State const& world, Stop const& stop,
                                             std::minstd_rand& generator);

    /// Lays out room for this many nodes ahead, so a tree of that size never grows the arena.
    void reserve(std::size_t nodes) {
        nodes_.reserve(nodes);
        states_.reserve(nodes / 4);
    }

    /// The rewards of every seat at the end of a game, in [0, 1], as the settings credit them.
    static std::array<float, State::kPlayerCount> rewards(State const& terminal, float pointsScale);

  private:
    using Node = detail::WorldTreeNode;

    void iterate(std::minstd_rand& generator);
    std::uint32_t descend();
    std::uint32_t expand(std::uint32_t index, std::minstd_rand& generator);
    void listMoves(std::uint32_t index, std::minstd_rand& generator);
    void backpropagate(std::uint32_t index, State const& terminal);

    Settings settings_;
    PlayoutPolicy policy_;
    std::vector<State> states_;
    std::vector<Action> moves_;
    std::vector<RootMoveStats> rootStats_;
    State playout_;
};

} // namespace engine_kiro::drel::ai
