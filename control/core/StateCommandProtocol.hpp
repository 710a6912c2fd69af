#pragma once

#include "rules/core/StateEvent.hpp"

#include <memory>
#include <vector>

namespace engine_kiro::core {

namespace detail {

/// The untyped face of a command, so that a controller interface can take commands of any game.
class StateCommandProtocolBase {
  public:
    virtual ~StateCommandProtocolBase() = default;
};

} // namespace detail

/// One change of the game. process must only be called after canProcess accepted the same
/// command on the same state; current is null before the first game.
template <class State> class StateCommandProtocol : public detail::StateCommandProtocolBase {
  public:
    using StateType = State;
    using Events = std::vector<std::unique_ptr<detail::StateEventBase>>;

    /// Returns the next state and appends the events that announce the change.
    virtual State process(State const* current, Events& events) const = 0;
    virtual bool canProcess(State const* current) const = 0;
};

} // namespace engine_kiro::core
