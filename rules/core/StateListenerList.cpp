/*
 * Owns state listeners, while the dispatcher holds only raw pointers to them. The list keeps a
 * reference to that dispatcher and uses it again on destruction, so the dispatcher must outlive
 * the list.
 */
#include "rules/core/StateListenerList.hpp"

#include "rules/core/AssertionLog.hpp"
#include "rules/core/ControllerManager.hpp"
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
        // A null argument yields this shared listener, whose id lies one past the last event id,
        // and nothing is registered.
        static StateListener<StateEventIdCount> const none{{}};
        return none;
    }
    // Registration comes before the move, which leaves the local pointer null.
    dispatcher_.addListener(listener.get(), priority);
    listeners_.push_back(std::move(listener));
    return *listeners_.back();
}

void StateListenerList::clear() {
    if (dispatcher_.isDispatching() && !listeners_.empty()) {
        // The dispatcher ignores removals during a delivery, so these registrations would
        // outlive their listeners.
        KIRO_LOG_ASSERTION();
    }
    for (auto const& listener : listeners_) {
        dispatcher_.removeListener(listener.get());
    }
    while (!listeners_.empty()) {
        listeners_.pop_back();
    }
}

} // namespace engine_kiro::core
