#pragma once

#include <utility>

namespace mcts_kiro {

/// Makes the root of one search from the position to be searched.
template <class NodeT> class NodeCreator {
  public:
    using Node = NodeT;
    using State = typename NodeT::State;

    virtual ~NodeCreator() = default;
    virtual Node createNode(State const& state) const = 0;
};

/// Searches the position as it is: for games without hidden information.
template <class NodeT> class PlainNodeCreator final : public NodeCreator<NodeT> {
  public:
    using State = typename NodeT::State;

    NodeT createNode(State const& state) const override { return NodeT::createRoot(state); }
};

} // namespace mcts_kiro
