#pragma once

#include "rules/core/EventDispatcher.hpp"
#include "rules/drel/State.hpp"

#include <cstdint>
#include <optional>

namespace drel {

/// The end of a game written in one save. The last move's save marks the game as finished and
/// not to be continued, while its points changes wait in the queue behind the results' half
/// second; settling pays them at that same save, keeps the human's money from going below zero
/// and records the game in the statistics, so a quit or a kill while the results wait loses
/// neither the money nor the record. The points-changed events that follow then only animate.
/// Main thread only.
class GameSettlement {
  public:
    /// Settles a finished game once: pays every seat the points changes still queued in
    /// `queue`, clamps the human's money at 0 and records the game. False when the game is not
    /// over or is settled already.
    static bool settle(const engine_kiro::drel::State& finished,
                       const engine_kiro::core::EventDispatcher& queue);
    /// Whether the money of this finished game has been paid by settle().
    static bool isSettled(const engine_kiro::drel::State& state);
    /// A new game or a new table: nothing is settled for it yet.
    static void forget() { lastSettled().reset(); }

  private:
    static std::optional<std::uint64_t>& lastSettled();
};

} // namespace drel
