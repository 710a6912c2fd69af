#include "rules/core/EventDispatcher.hpp"

#include <algorithm>

namespace engine_kiro::core {

void EventDispatcher::addListener(detail::StateListenerBase* listener, int priority) {
    // A listener added from inside a callback would change the walk that calls it.
    if (dispatching_) {
        return;
    }
    listeners_.emplace_back(priority, listener);
    dirty_ = true;
}

void EventDispatcher::removeListener(detail::StateListenerBase* listener) {
    if (dispatching_) {
        return;
    }
    auto const found =
        std::find_if(listeners_.begin(), listeners_.end(),
                     [listener](auto const& entry) { return entry.second == listener; });
    if (found != listeners_.end()) {
        listeners_.erase(found);
    }
    dirty_ = true;
}

void EventDispatcher::withdrawListener(detail::StateListenerBase* listener) {
    if (listener == nullptr) {
        return;
    }
    if (!dispatching_) {
        std::erase_if(listeners_,
                      [listener](auto const& entry) { return entry.second == listener; });
        dirty_ = true;
        return;
    }
    // The walk holds positions in the registry, so entries are blanked rather than erased.
    for (auto& entry : listeners_) {
        if (entry.second == listener) {
            entry.second = nullptr;
            withdrawnDuringDelivery_ = true;
        }
    }
}

void EventDispatcher::retireListener(std::unique_ptr<detail::StateListenerBase> listener) {
    if (dispatching_ && listener) {
        retired_.push_back(std::move(listener));
    }
}

bool EventDispatcher::isRegistered(detail::StateListenerBase* listener) const {
    // Null entries stand for listeners withdrawn during the running delivery.
    return listener != nullptr &&
           std::any_of(listeners_.begin(), listeners_.end(),
                       [listener](auto const& entry) { return entry.second == listener; });
}

void EventDispatcher::pushEvent(EventPointer event) {
    if (event) {
        queue_.push_back(std::move(event));
    }
}

void EventDispatcher::pushEvents(std::vector<EventPointer> events) {
    for (auto& event : events) {
        pushEvent(std::move(event));
    }
}

EventDispatcher::EventPointer const& EventDispatcher::getNextEvent() const {
    static EventPointer const empty;
    return queue_.empty() ? empty : queue_.front();
}

std::size_t EventDispatcher::getEventCount() const {
    return queue_.size();
}

void EventDispatcher::forEachQueuedEvent(
    std::function<void(detail::StateEventBase const&)> const& fn) const {
    for (EventPointer const& event : queue_) {
        if (event) {
            fn(*event);
        }
    }
}

void EventDispatcher::enumerateEvents(std::function<bool(EventPointer const&)> const& fn) {
    while (!queue_.empty()) {
        // The event leaves the queue only after fn, but fn may queue more events behind it, so
        // it is taken out first and put back at the front when it stays.
        EventPointer event = std::move(queue_.front());
        queue_.pop_front();
        if (!fn(event)) {
            queue_.push_front(std::move(event));
            return;
        }
    }
}

void EventDispatcher::dispatchEvents(EventPredicate const& pred) {
    enumerateEvents([this, &pred](EventPointer const& event) {
        if (pred && !pred(event)) {
            return false;
        }
        dispatchEvent(event);
        return true;
    });
}

void EventDispatcher::clearEvents(EventPredicate const& pred) {
    enumerateEvents([&pred](EventPointer const& event) { return !pred || pred(event); });
}

void EventDispatcher::dispatchEvent(EventPointer const& event) {
    if (!event) {
        return;
    }
    if (dirty_) {
        sortListeners();
    }
    // A delivery from inside another (a listener calling refresh) must not end the outer one's
    // protection of the registry.
    bool const outer = std::exchange(dispatching_, true);
    // Indexed: the registry neither grows nor shrinks during the walk, and a listener
    // withdrawn by an earlier callback is a null entry that is skipped.
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
        detail::StateListenerBase* const listener = listeners_[i].second;
        if (listener != nullptr && event->canDispatch(listener)) {
            event->dispatch(listener);
        }
    }
    dispatching_ = outer;
    if (!outer) {
        endDelivery();
    }
}

void EventDispatcher::endDelivery() {
    if (withdrawnDuringDelivery_) {
        std::erase_if(listeners_, [](auto const& entry) { return entry.second == nullptr; });
        withdrawnDuringDelivery_ = false;
    }
    // Destroyed last first, as their lists would have done.
    while (!retired_.empty()) {
        auto listener = std::move(retired_.back());
        retired_.pop_back();
        listener.reset();
    }
}

void EventDispatcher::sortListeners() {
    std::stable_sort(listeners_.begin(), listeners_.end(),
                     [](auto const& a, auto const& b) { return a.first > b.first; });
    dirty_ = false;
}

} // namespace engine_kiro::core
