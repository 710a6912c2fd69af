#pragma once

#include "search/selection/SelectionStrategy.hpp"

namespace mcts_kiro::selection {

/// The final choice: the child with the highest win rate (the earliest one on ties).
template <class NodeT> class SelectMaxChild final : public SelectionStrategy<NodeT> {
  public:
    NodeT* select(NodeT& node) const override {
        return node.selectBest([](NodeT const& child) { return child.getWinRate(); });
    }
};

} // namespace mcts_kiro::selection
