#pragma once

#include "rules/core/StateEvent.hpp"
#include "rules/core/StateListener.hpp"

#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine_kiro::core {

// The one queue of state events and the registry of the listeners that receive them. Main
// thread only, no locking.
class EventDispatcher {
  public:
    using EventPointer = std::unique_ptr<detail::StateEventBase>;
    using EventPredicate = std::function<bool(EventPointer const&)>;

    void addListener(detail::StateListenerBase* listener, int priority);
    void removeListener(detail::StateListenerBase* listener);
    bool isRegistered(detail::StateListenerBase* listener) const;

    void pushEvent(EventPointer event);
    void pushEvents(std::vector<EventPointer> events);
    EventPointer const& getNextEvent() const;
    std::size_t getEventCount() const;

    // Calls fn on the oldest event while the queue is not empty; false keeps that event queued
    // and stops the walk, true removes it and goes on. The front is re-read after every event,
    // so events queued by fn are reached in the same walk.
    void enumerateEvents(std::function<bool(EventPointer const&)> const& fn);
    // Delivers events from the front while pred (when set) accepts them.
    void dispatchEvents(EventPredicate const& pred = {});
    // Removes events from the front while pred (when set) accepts them, without delivery.
    void clearEvents(EventPredicate const& pred = {});
    // Delivers one event at once to every listener of its type, higher priorities first.
    void dispatchEvent(EventPointer const& event);

    bool isDispatching() const { return dispatching_; }

  private:
    void sortListeners();

    bool dispatching_ = false;
    bool dirty_ = false;
    std::vector<std::pair<int, detail::StateListenerBase*>> listeners_;
    std::deque<EventPointer> queue_;
};

} // namespace engine_kiro::core
