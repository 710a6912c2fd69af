#pragma once

#include "rules/core/RandomSeed.hpp"
#include "search/NodeBase.hpp"

#include <algorithm>
#include <limits>
#include <memory>
#include <memory_resource>
#include <utility>
#include <vector>

namespace mcts_kiro {

/// One position of a search tree. The node owns a full copy of its position and its children by
/// value; the children's storage is reserved once, at the first expansion, so children never move
/// and their parent pointers stay valid while the tree grows. A node's lists come from the memory
/// resource of its tree (the root's, handed down to every child): a tree given an arena
/// (Tree does so) allocates nothing from the global heap per node.
template <class StateT> class Node final : public detail::NodeBase {
  public:
    using State = StateT;
    using Action = typename State::Action;

    Node(detail::NodeBase* parent, unsigned playerIndex, Action action, State state,
         std::pmr::memory_resource* memory = std::pmr::get_default_resource())
        : NodeBase(parent, playerIndex, state.isTerminal()), action_(std::move(action)),
          state_(std::move(state)), actions_(memory), children_(memory) {}

    /// A root for the given position: no parent, the position's last player and last move.
    static Node createRoot(State state) {
        unsigned const lastPlayer = static_cast<unsigned>(state.getLastPlayerIndex());
        Action lastAction = state.getLastAction();
        return Node(nullptr, lastPlayer, std::move(lastAction), std::move(state));
    }

    Node(Node const&) = delete;
    Node& operator=(Node const&) = delete;
    /// A moved node takes its children along; they must learn their parent's new address.
    Node(Node&& other) noexcept
        : NodeBase(other), action_(std::move(other.action_)), state_(std::move(other.state_)),
          actions_(std::move(other.actions_)), children_(std::move(other.children_)) {
        adoptChildren();
    }
    Node& operator=(Node&& other) noexcept {
        NodeBase::operator=(other);
        action_ = std::move(other.action_);
        state_ = std::move(other.state_);
        actions_ = std::move(other.actions_);
        children_ = std::move(other.children_);
        adoptChildren();
        return *this;
    }

    /// Makes the node (a root not yet expanded) and every child it will have allocate from the
    /// resource.
    void useMemory(std::pmr::memory_resource* memory) {
        // A list's resource is fixed when it is made, and assigning keeps it: make them anew.
        if (children_.empty() && actions_.empty()) {
            std::destroy_at(&actions_);
            std::construct_at(&actions_, memory);
            std::destroy_at(&children_);
            std::construct_at(&children_, memory);
        }
    }

    Node* getParent() override { return static_cast<Node*>(NodeBase::getParent()); }
    Node const* getParent() const override {
        return static_cast<Node const*>(NodeBase::getParent());
    }
    Action const& getAction() const override { return action_; }
    State const& getState() const override { return state_; }
    bool isExpanded() const override {
        return !children_.empty() && children_.size() == actions_.size();
    }

    /// Adds the child of the next untried move. The moves are listed and shuffled on the first
    /// call, so a node's moves are tried in a random order. A node with nothing left to try
    /// returns itself, so the caller plays out from here instead of following a null child.
    Node* expand() override {
        if (actions_.empty()) {
            listActions();
            children_.reserve(actions_.size());
            std::shuffle(actions_.begin(), actions_.end(),
                         engine_kiro::core::RandomSeed::mersenneTwister());
        }
        if (children_.size() >= actions_.size()) {
            return this;
        }
        Action const& action = actions_[children_.size()];
        State next = state_;
        unsigned const player = static_cast<unsigned>(next.getNextPlayerIndex());
        next.applyAction(action);
        children_.emplace_back(this, player, action, std::move(next),
                               children_.get_allocator().resource());
        return &children_.back();
    }

    unsigned getChildrenCount() const override { return static_cast<unsigned>(children_.size()); }
    /// The number of legal moves, once the node has been expanded.
    unsigned getActionCount() const { return static_cast<unsigned>(actions_.size()); }
    Node* getChild(unsigned index) override { return &children_.at(index); }
    Node const* getChild(unsigned index) const override { return &children_.at(index); }

    Node* selectBestChild(Scorer const& scorer) override {
        return selectBest([&](Node const& child) { return scorer(child); });
    }
    Node const* selectBestChild(Scorer const& scorer) const override {
        return const_cast<Node*>(this)->selectBest(
            [&](Node const& child) { return scorer(child); });
    }

    /// The first child with the strictly highest score, so ties go to the child made first;
    /// null without children.
    template <class Score> Node* selectBest(Score&& score) {
        Node* best = nullptr;
        float bestScore = std::numeric_limits<float>::lowest();
        for (Node& child : children_) {
            float const value = score(child);
            if (value > bestScore) {
                bestScore = value;
                best = &child;
            }
        }
        return best;
    }

  private:
    /// Straight into the node's own list where the position can report its moves one by one.
    void listActions() {
        if constexpr (requires(State const& state) { state.findActions([](Action const&) {}); }) {
            // Counted first, so the arena holds one list of the right size, not every smaller
            // one it outgrew.
            std::size_t count = 0;
            std::size_t* const counted = &count;
            state_.findActions([counted](Action const&) { ++*counted; });
            actions_.reserve(count);
            std::pmr::vector<Action>* const list = &actions_;
            state_.findActions([list](Action const& action) { list->push_back(action); });
        } else {
            std::vector<Action> const actions = state_.getActions();
            actions_.assign(actions.begin(), actions.end());
        }
    }

    void adoptChildren() {
        for (Node& child : children_) {
            child.setParent(this);
        }
    }

    Action action_;
    State state_;
    std::pmr::vector<Action> actions_;
    std::pmr::vector<Node> children_;
};

} // namespace mcts_kiro
