/*
 * Once per frame, looks at the front of the queue and either delivers at once or runs a hold
 * before Finished events. The hold spans calls through holding_ and countdown_, so one drain
 * object must see the successive frames.
 */
#include "rules/core/EventDrain.hpp"

#include "rules/core/StateEventId.hpp"

namespace engine_kiro::core {

namespace {

bool isFinished(EventDispatcher::EventPointer const& event) {
    return event && event->getId() == FinishedEventId;
}

} // namespace

std::chrono::milliseconds EventDrain::toMilliseconds(double frameSeconds) {
    return std::chrono::milliseconds(static_cast<std::int64_t>(frameSeconds * 1000.0));
}

void EventDrain::drain(EventDispatcher& dispatcher, std::chrono::milliseconds frame) {
    auto const& next = dispatcher.getNextEvent();
    if (!isFinished(next)) {
        // A hold whose events were cleared meanwhile (undo) must not shorten the next one.
        holding_ = false;
        countdown_ = 0;
        if (!next) {
            return;
        }
        dispatcher.dispatchEvents([](auto const& event) { return !isFinished(event); });
        return;
    }
    // The frame that starts the hold is not subtracted: with 200 ms frames the countdown goes 500,
    // 300, 100, -100, delivering on the fourth call.
    if (!holding_) {
        holding_ = true;
        countdown_ = kFinishedHoldMs;
        return;
    }
    countdown_ -= frame.count();
    if (countdown_ > 0) {
        return;
    }
    countdown_ = 0;
    holding_ = false;
    dispatcher.dispatchEvents([](auto const& event) { return isFinished(event); });
}

} // namespace engine_kiro::core
