#pragma once

#include "rules/core/EventDispatcher.hpp"

#include <chrono>
#include <cstdint>

namespace engine_kiro::core {

/// The per-frame delivery of queued events. Everything is delivered at the next frame except
/// Finished events: one at the front is held back 500 ms, then all leading Finished events are
/// delivered together, so the players' placings appear at once.
class EventDrain {
  public:
    static constexpr std::int64_t kFinishedHoldMs = 500;

    /// Whole milliseconds of a frame interval given in seconds, truncated.
    static std::chrono::milliseconds toMilliseconds(double frameSeconds);

    void drain(EventDispatcher& dispatcher, std::chrono::milliseconds frame);
    void drain(EventDispatcher& dispatcher, double frameSeconds) {
        drain(dispatcher, toMilliseconds(frameSeconds));
    }

    bool isHolding() const { return holding_; }
    std::int64_t getCountdown() const { return countdown_; }

  private:
    bool holding_ = false;
    std::int64_t countdown_ = 0;
};

} // namespace engine_kiro::core
