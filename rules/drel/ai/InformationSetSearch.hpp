#pragma once

#include "rules/drel/Action.hpp"
#include "rules/drel/ai/NodeArena.hpp"
#include "rules/drel/ai/SeatView.hpp"

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

namespace engine_kiro::drel::ai {

namespace detail {

struct InformationSetNode : FlatNode {
    std::uint32_t nextSibling = kNoNode;
    /// How often the node's move was legal when its parent was passed through.
    std::uint32_t availability = 0;
};

} // namespace detail

/// The textbook single-observer information-set Monte Carlo tree search, as published in 2012,
/// kept as a yardstick for the computer seats. One tree of the searching seat's view: each
/// iteration re-deals the unseen cards at random (consistent with what is public), walks down
/// through the moves legal in that world, choosing by the upper confidence bound with availability
/// counts, adds one node, plays the game out at random and credits every node with the result of
/// the seat that moved into it. A node is a move as the searching seat sees it (the cards of a
/// discard, a draw without its card), so the other seats' nodes are met again in every world.
class InformationSetSearch : public NodeArena<detail::InformationSetNode> {
  public:
    struct Settings {
        /// Wall time in milliseconds; with `iterations` not 0 the clock is not read.
        std::int64_t time = 500;
        std::uint32_t iterations = 0;
        /// The multiplier of the exploration term; rewards lie in [0, 1].
        float exploration = 0.7f;
        /// A seat's reward: its own points × this, around 0.5, clipped to [0, 1].
        float pointsScale = 0.03f;
    };
    /// Microseconds of a monotonic clock.
    using Clock = std::function<std::int64_t()>;

    explicit InformationSetSearch(Settings settings);

    void setClock(Clock clock) { clock_ = std::move(clock); }

    /// The most visited move at the root for the view's seat; Null when the game is over, and a
    /// lone legal move at once.
    Action chooseAction(SeatView const& view, std::minstd_rand& generator);

  private:
    using Node = detail::InformationSetNode;

    void iterate(SeatView const& view, std::minstd_rand& generator);
    std::uint32_t findChild(std::uint32_t parent, Action const& action) const;
    std::uint32_t addChild(std::uint32_t parent, Action const& action, unsigned player);

    Settings settings_;
    Clock clock_;
    std::vector<Action> legal_;
    std::vector<std::uint32_t> children_;
    std::vector<Action> untried_;
};

} // namespace engine_kiro::drel::ai
