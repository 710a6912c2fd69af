#pragma once

namespace mcts_kiro::selection {

/// Picks the child to follow (during the descent) or to play (at the end of a search).
template <class NodeT> class SelectionStrategy {
  public:
    virtual ~SelectionStrategy() = default;
    virtual NodeT* select(NodeT& node) const = 0;
};

} // namespace mcts_kiro::selection
