#pragma once

#include "rules/core/ListenerPriority.hpp"
#include "rules/core/StateListener.hpp"

#include <memory>
#include <vector>

namespace engine_kiro::core {

class EventDispatcher;

/// The listeners of one table node. The list owns them and registers them with the shared
/// dispatcher; clearing the list (or destroying it) withdraws them again, so no registration
/// outlives the node whose callbacks it calls.
class StateListenerList {
  public:
    /// Registers with the controller manager's dispatcher.
    StateListenerList();
    explicit StateListenerList(EventDispatcher& dispatcher);
    ~StateListenerList();

    StateListenerList(StateListenerList const&) = delete;
    StateListenerList& operator=(StateListenerList const&) = delete;

    template <class Listener>
    detail::StateListenerBase const& addListener(typename Listener::CallbackType callback,
                                                 int priority = kDefaultListenerPriority) {
        return addListener(make_state_listener<Listener>(std::move(callback)), priority);
    }

    detail::StateListenerBase const&
    addListener(std::unique_ptr<detail::StateListenerBase> listener,
                int priority = kDefaultListenerPriority);

    /// Withdraws every listener from the dispatcher in list order, then destroys them, last first.
    void clear();

    std::size_t size() const { return listeners_.size(); }
    bool empty() const { return listeners_.empty(); }

  private:
    EventDispatcher& dispatcher_;
    std::vector<std::unique_ptr<detail::StateListenerBase>> listeners_;
};

} // namespace engine_kiro::core
