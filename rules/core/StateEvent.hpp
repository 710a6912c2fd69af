#pragma once

#include "rules/core/StateListener.hpp"

#include <memory>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace engine_kiro::core {

namespace detail {

/// The untyped face of every state event; events are owned through std::unique_ptr.
class StateEventBase {
  public:
    virtual ~StateEventBase() = default;
    virtual void dispatch(StateListenerBase* listener) const = 0;
    virtual bool canDispatch(StateListenerBase* listener) const = 0;
    virtual unsigned getId() const = 0;
};

template <class Listener> struct StatePayload;

template <unsigned Id, class... Args> struct StatePayload<StateListener<Id, Args...>> {
    using Type = std::tuple<std::remove_cvref_t<Args>...>;
};

} // namespace detail

/// The event for one listener type. It keeps a copy of every payload value, so it stays valid
/// after the state it describes has moved on.
template <class Listener> class StateEvent final : public detail::StateEventBase {
  public:
    using ListenerType = Listener;
    using PayloadType = typename detail::StatePayload<Listener>::Type;

    template <class... Values>
    requires std::is_constructible_v<PayloadType, Values&&...>
    explicit StateEvent(Values&&... values) : payload_(std::forward<Values>(values)...) {}

    /// Only a listener whose dynamic type is exactly Listener takes this event: a listener of a
    /// derived type with the same id would receive arguments it did not ask for.
    bool canDispatch(detail::StateListenerBase* listener) const override {
        return listener != nullptr && typeid(*listener) == typeid(Listener);
    }

    void dispatch(detail::StateListenerBase* listener) const override {
        if (!canDispatch(listener)) {
            return;
        }
        auto const* typed = static_cast<Listener const*>(listener);
        std::apply([typed](auto const&... values) { typed->onEvent(values...); }, payload_);
    }

    unsigned getId() const override { return Listener::kId; }

    PayloadType const& getPayload() const { return payload_; }

    template <std::size_t I> auto const& get() const { return std::get<I>(payload_); }

  private:
    PayloadType payload_;
};

template <class Listener, class... Values>
std::unique_ptr<detail::StateEventBase> make_state_event(Values&&... values) {
    return std::make_unique<StateEvent<Listener>>(std::forward<Values>(values)...);
}

} // namespace engine_kiro::core
