#pragma once

namespace mcts_kiro::backpropagation {

/// Credits the result of a play-out to the path from the node reached back to the root.
template <class NodeT, class Normalizer> class BackpropagationStrategy : public Normalizer {
  public:
    using State = typename NodeT::State;

    virtual ~BackpropagationStrategy() = default;
    virtual void update(NodeT& node, State const& terminal) const = 0;
};

} // namespace mcts_kiro::backpropagation
