#pragma once

#include "rules/core/StateProtocol.hpp"
#include "search/ActionProtocol.hpp"

#include <cstdint>
#include <functional>

namespace mcts_kiro::detail {

/// The untyped part of a search node: its place in the tree and the statistics that the
/// back-propagation writes. The typed node adds the move, the position and the children.
class NodeBase {
  public:
    using Scorer = std::function<float(NodeBase const&)>;

    NodeBase(NodeBase* parent, unsigned playerIndex, bool terminal)
        : parent_(parent), playerIndex_(playerIndex), terminal_(terminal) {}
    virtual ~NodeBase() = default;

    virtual NodeBase* getParent() { return parent_; }
    virtual NodeBase const* getParent() const { return parent_; }
    virtual ActionProtocol const& getAction() const = 0;
    virtual engine_kiro::core::StateProtocolBase const& getState() const = 0;
    virtual bool isExpanded() const = 0;
    virtual NodeBase* expand() = 0;
    virtual unsigned getChildrenCount() const = 0;
    virtual NodeBase* getChild(unsigned index) = 0;
    virtual NodeBase const* getChild(unsigned index) const = 0;
    virtual NodeBase* selectBestChild(Scorer const& scorer) = 0;
    virtual NodeBase const* selectBestChild(Scorer const& scorer) const = 0;

    bool isRoot() const { return parent_ == nullptr; }
    /// Whether the node's position is over; fixed when the node is made, since its position
    /// never changes.
    bool isTerminal() const { return terminal_; }
    unsigned getPlayerIndex() const { return playerIndex_; }
    float getReward() const { return reward_; }
    void addReward(float reward) { reward_ += reward; }
    std::uint32_t getVisitCount() const { return visitCount_; }
    void increaseVisitCount() { ++visitCount_; }
    float getWinRate() const {
        return visitCount_ == 0 ? 0.0f : reward_ / static_cast<float>(visitCount_);
    }

    /// This node and all its descendants.
    unsigned getTotalChildrenCount() const;
    /// The largest number of children of any node in this subtree.
    unsigned getMaxChildrenCount() const;

  protected:
    void setParent(NodeBase* parent) { parent_ = parent; }

  private:
    NodeBase* parent_;
    unsigned playerIndex_;
    bool terminal_;
    std::uint32_t visitCount_ = 0;
    float reward_ = 0.0f;
};

} // namespace mcts_kiro::detail
