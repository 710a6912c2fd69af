#pragma once

#include "control/core/StateLeaf.hpp"

#include <memory>
#include <utility>
#include <vector>

namespace engine_kiro::core {

namespace detail {

/// Owns the first leaf and knows the one in use; undo and redo move along the chain without
/// copying states.
class StateTreeBase {
  public:
    virtual ~StateTreeBase() = default;

    virtual std::shared_ptr<StateLeafBase> getCurrentLeafBase() { return current_.lock(); }
    virtual std::shared_ptr<StateLeafBase const> getCurrentLeafBase() const {
        return current_.lock();
    }

    bool canUndo() const {
        auto const current = current_.lock();
        return current && current->getParent() != nullptr;
    }
    bool canRedo() const {
        auto const current = current_.lock();
        return current && current->getChild() != nullptr;
    }
    bool undo() {
        if (!canUndo()) {
            return false;
        }
        current_ = current_.lock()->getParent();
        return true;
    }
    bool redo() {
        if (!canRedo()) {
            return false;
        }
        current_ = current_.lock()->getChild();
        return true;
    }

    /// Makes the current leaf the first of the chain: the leaves before it are freed and undo
    /// stops there. Without it a table that chains game after game keeps every state it reached.
    void forgetEarlierLeaves() {
        if (auto current = current_.lock()) {
            root_ = std::move(current);
        }
    }

  protected:
    explicit StateTreeBase(std::shared_ptr<StateLeafBase> root)
        : root_(std::move(root)), current_(root_) {}

    void setCurrent(std::shared_ptr<StateLeafBase> const& leaf) { current_ = leaf; }

  private:
    std::shared_ptr<StateLeafBase> root_;
    std::weak_ptr<StateLeafBase> current_;
};

} // namespace detail

template <class State> class StateTree : public detail::StateTreeBase {
  public:
    using Leaf = StateLeaf<State>;
    using Events = typename Leaf::Events;

    static std::unique_ptr<StateTree> create() {
        return std::unique_ptr<StateTree>(new StateTree(Leaf::create()));
    }

    /// Null only if the current leaf no longer exists.
    std::shared_ptr<Leaf> getCurrentLeaf() {
        return std::static_pointer_cast<Leaf>(getCurrentLeafBase());
    }
    std::shared_ptr<Leaf const> getCurrentLeaf() const {
        return std::static_pointer_cast<Leaf const>(getCurrentLeafBase());
    }

    bool hasState() const {
        auto const leaf = getCurrentLeaf();
        return leaf && leaf->hasState();
    }
    State const* getCurrentState() const {
        auto const leaf = getCurrentLeaf();
        return leaf ? leaf->getState() : nullptr;
    }

    /// Applies the command to the current leaf, makes the new leaf current and returns the
    /// events the command produced. A branch that redo could have reached is discarded.
    Events processCommand(StateCommandProtocol<State> const& command) {
        Events events;
        auto const current = getCurrentLeaf();
        if (!current) {
            return events;
        }
        setCurrent(current->processCommand(command, events));
        return events;
    }

  private:
    explicit StateTree(std::shared_ptr<Leaf> root) : StateTreeBase(std::move(root)) {}
};

} // namespace engine_kiro::core
