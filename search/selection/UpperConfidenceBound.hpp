#pragma once

#include "search/selection/SelectionStrategy.hpp"

#include <cmath>

namespace mcts_kiro::selection {

/// The tree policy: a child's win rate plus an exploration bonus that grows with the parent's
/// visits and shrinks with the child's own.
template <class NodeT> class UpperConfidenceBound final : public SelectionStrategy<NodeT> {
  public:
    explicit UpperConfidenceBound(float exploration = 2.0f) : exploration_(exploration) {}

    NodeT* select(NodeT& node) const override {
        if (node.getChildrenCount() == 0 || !node.isExpanded()) {
            return node.expand();
        }
        float const scaled = exploration_ * std::log(static_cast<float>(node.getVisitCount()));
        return node.selectBest([scaled](NodeT const& child) {
            float const visits = static_cast<float>(child.getVisitCount());
            return child.getReward() / visits + std::sqrt(scaled / visits);
        });
    }

    float getExploration() const { return exploration_; }

  private:
    float exploration_;
};

} // namespace mcts_kiro::selection
