#pragma once

#include "rules/core/StateEvent.hpp"
#include "rules/core/StateListener.hpp"

#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine_kiro::core {

/// The one queue of state events and the registry of the listeners that receive them. Main
/// thread only, no locking.
class EventDispatcher {
  public:
    using EventPointer = std::unique_ptr<detail::StateEventBase>;
    using EventPredicate = std::function<bool(EventPointer const&)>;

    void addListener(detail::StateListenerBase* listener, int priority);
    /// Ignored during a delivery, like addListener: the walk that calls it stays as it began.
    void removeListener(detail::StateListenerBase* listener);
    /// Withdraws every registration of a listener that is about to be destroyed, also during a
    /// delivery: the running walk then skips it, and the registry is compacted when the
    /// outermost delivery ends.
    void withdrawListener(detail::StateListenerBase* listener);
    /// Takes a withdrawn listener whose owner is letting it go. During a delivery it is kept
    /// until the outermost delivery ends (its callback may be the one running); otherwise it is
    /// destroyed at once.
    void retireListener(std::unique_ptr<detail::StateListenerBase> listener);
    bool isRegistered(detail::StateListenerBase* listener) const;

    void pushEvent(EventPointer event);
    void pushEvents(std::vector<EventPointer> events);
    EventPointer const& getNextEvent() const;
    std::size_t getEventCount() const;
    /// Shows every queued event, oldest first, without delivering or removing any.
    void forEachQueuedEvent(std::function<void(detail::StateEventBase const&)> const& fn) const;

    /// Calls fn on the oldest event while the queue is not empty; false keeps that event queued
    /// and stops the walk, true removes it and goes on. The front is re-read after every event,
    /// so events queued by fn are reached in the same walk.
    void enumerateEvents(std::function<bool(EventPointer const&)> const& fn);
    /// Delivers events from the front while pred (when set) accepts them.
    void dispatchEvents(EventPredicate const& pred = {});
    /// Removes events from the front while pred (when set) accepts them, without delivery.
    void clearEvents(EventPredicate const& pred = {});
    /// Delivers one event at once to every listener of its type, higher priorities first.
    void dispatchEvent(EventPointer const& event);

    bool isDispatching() const { return dispatching_; }

  private:
    void sortListeners();
    void endDelivery();

    bool dispatching_ = false;
    bool dirty_ = false;
    /// Registrations withdrawn during a delivery are left as null entries until it ends.
    bool withdrawnDuringDelivery_ = false;
    std::vector<std::pair<int, detail::StateListenerBase*>> listeners_;
    std::vector<std::unique_ptr<detail::StateListenerBase>> retired_;
    std::deque<EventPointer> queue_;
};

} // namespace engine_kiro::core
