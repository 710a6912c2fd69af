#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace engine_kiro::core {

namespace detail {

/// The untyped face of every state listener, so that one registry can hold listeners of all
/// event kinds.
class StateListenerBase {
  public:
    virtual ~StateListenerBase() = default;
    virtual unsigned getId() const = 0;
};

} // namespace detail

/// A listener for the events with the given id; the callback receives the event's payload in
/// payload order.
template <unsigned Id, class... Args> class StateListener : public detail::StateListenerBase {
  public:
    using CallbackType = std::function<void(Args...)>;
    static constexpr unsigned kId = Id;

    explicit StateListener(CallbackType callback) : callback_(std::move(callback)) {}

    unsigned getId() const override { return Id; }

    void onEvent(Args... args) const {
        if (callback_) {
            callback_(std::forward<Args>(args)...);
        }
    }

  private:
    CallbackType callback_;
};

template <class Listener>
std::unique_ptr<detail::StateListenerBase>
make_state_listener(typename Listener::CallbackType callback) {
    return std::make_unique<Listener>(std::move(callback));
}

} // namespace engine_kiro::core
