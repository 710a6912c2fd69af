#include "control/core/StateListenerList.hpp"

#include "control/core/ControllerManager.hpp"
#include "rules/core/AssertionLog.hpp"
#include "rules/core/EventDispatcher.hpp"
#include "rules/core/StateEventId.hpp"

namespace engine_kiro::core {

StateListenerList::StateListenerList()
    : StateListenerList(*ControllerManager::getInstance().getEventDispatcher()) {}

StateListenerList::StateListenerList(EventDispatcher& dispatcher) : dispatcher_(dispatcher) {}

StateListenerList::~StateListenerList() {
    clear();
}

detail::StateListenerBase const&
StateListenerList::addListener(std::unique_ptr<detail::StateListenerBase> listener, int priority) {
    if (!listener) {
        KIRO_LOG_ASSERTION();
        static StateListener<StateEventIdCount> const none{{}};
        return none;
    }
    dispatcher_.addListener(listener.get(), priority);
    listeners_.push_back(std::move(listener));
    return *listeners_.back();
}

void StateListenerList::clear() {
    // A node may leave the table from inside a listener: its registrations go at once, and
    // the dispatcher keeps the listeners themselves until the delivery that may be running
    // one of their callbacks has ended.
    for (auto const& listener : listeners_) {
        dispatcher_.withdrawListener(listener.get());
    }
    while (!listeners_.empty()) {
        auto listener = std::move(listeners_.back());
        listeners_.pop_back();
        dispatcher_.retireListener(std::move(listener));
    }
}

} // namespace engine_kiro::core
