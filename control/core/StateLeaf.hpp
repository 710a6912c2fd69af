#pragma once

#include "control/core/StateCommandProtocol.hpp"

#include <memory>
#include <utility>

namespace engine_kiro::core {

namespace detail {

/// One step of the state chain. A leaf owns the next leaf (the one redo moves to) and only
/// weakly refers to the previous one, so dropping a child frees the whole branch after it.
class StateLeafBase : public std::enable_shared_from_this<StateLeafBase> {
  public:
    virtual ~StateLeafBase() = default;

    std::shared_ptr<StateLeafBase> getParent() const { return parent_.lock(); }
    std::shared_ptr<StateLeafBase> const& getChild() const { return child_; }

  protected:
    StateLeafBase() = default;

    void attachChild(std::shared_ptr<StateLeafBase> child) {
        child->parent_ = weak_from_this();
        child_ = std::move(child);
    }

  private:
    std::weak_ptr<StateLeafBase> parent_;
    std::shared_ptr<StateLeafBase> child_;
};

} // namespace detail

template <class State> class StateLeaf : public detail::StateLeafBase {
  public:
    using Events = typename StateCommandProtocol<State>::Events;

    /// An empty root.
    static std::shared_ptr<StateLeaf> create() {
        return std::shared_ptr<StateLeaf>(new StateLeaf(nullptr));
    }
    static std::shared_ptr<StateLeaf> create(State const& state) {
        return std::shared_ptr<StateLeaf>(new StateLeaf(std::make_unique<State>(state)));
    }

    virtual bool hasState() const { return state_ != nullptr; }
    virtual State const* getState() const { return state_.get(); }
    virtual State* getState() { return state_.get(); }

    /// Applies the command to this leaf's state and hangs the result below this leaf, in place
    /// of the branch that followed it.
    std::shared_ptr<StateLeaf> processCommand(StateCommandProtocol<State> const& command,
                                              Events& events) {
        auto next = create(command.process(state_.get(), events));
        attachChild(next);
        return next;
    }

  private:
    explicit StateLeaf(std::unique_ptr<State> state) : state_(std::move(state)) {}

    std::unique_ptr<State> state_;
};

} // namespace engine_kiro::core
