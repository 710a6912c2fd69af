#pragma once

#include "search/backpropagation/BackpropagationStrategy.hpp"

#include <array>
#include <limits>

namespace mcts_kiro::backpropagation {

/// Each node is credited, from the point of view of the player who chose the move into it, with
/// how far that player ended ahead of (or behind) the best of the others.
template <class NodeT, class Normalizer>
class MaximizeRewardDifference final : public BackpropagationStrategy<NodeT, Normalizer> {
  public:
    using State = typename NodeT::State;

    void update(NodeT& node, State const& terminal) const override {
        unsigned const count = terminal.getPlayerCount();
        std::array<float, kMaxPlayers> normalized{};
        for (unsigned player = 0; player < count && player < kMaxPlayers; ++player) {
            normalized[player] = normalizedReward(terminal, player);
        }
        NodeT* current = &node;
        while (!current->isRoot()) {
            unsigned const player = current->getPlayerIndex();
            if (player < kMaxPlayers) {
                current->addReward(normalized[player]);
            } else if (player < count) {
                current->addReward(normalizedReward(terminal, player));
            }
            current->increaseVisitCount();
            current = current->getParent();
        }
        current->increaseVisitCount();
    }

    /// The player's reward minus the best reward of any other player, normalised.
    float normalizedReward(State const& terminal, unsigned player) const {
        float bestOther = std::numeric_limits<float>::lowest();
        for (unsigned other = 0; other < terminal.getPlayerCount(); ++other) {
            if (other != player) {
                float const reward = terminal.getReward(other);
                bestOther = reward > bestOther ? reward : bestOther;
            }
        }
        return Normalizer::normalize(terminal.getReward(player) - bestOther);
    }

  private:
    static constexpr unsigned kMaxPlayers = 8;
};

} // namespace mcts_kiro::backpropagation
