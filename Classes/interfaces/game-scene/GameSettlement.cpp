/*
 * Pays out a finished game ahead of its animations. settle() reads the points changes still
 * waiting in the queue without removing them, adds them up per seat, writes the money and then
 * records the game. The id of the last settled game, held for the whole process, makes a second
 * call for the same game do nothing until forget() clears it.
 */
#include "Classes/interfaces/game-scene/GameSettlement.hpp"

#include "Classes/common/GameStatistics.hpp"
#include "Classes/components/DataKeys.hpp"
#include "Classes/interfaces/game-scene/nodes/CardPlayer.hpp"
#include "control/core/ControllerManager.hpp"
#include "libraries/zo-library/Classes/ZODataInfo.hpp"
#include "rules/drel/StateListeners.hpp"

#include <array>

namespace drel {

namespace rules = engine_kiro::drel;

std::optional<std::uint64_t>& GameSettlement::lastSettled() {
    static std::optional<std::uint64_t> id;
    return id;
}

// Only one id is kept, so settling another game ends the settled state of the one before.
bool GameSettlement::isSettled(const rules::State& state) {
    return state.isOver() && lastSettled() == GameStatistics::gameIdOf(state);
}

bool GameSettlement::settle(const rules::State& finished,
                            const engine_kiro::core::EventDispatcher& queue) {
    if (!finished.isOver() || isSettled(finished)) {
        return false;
    }
    constexpr unsigned kSeats = engine_kiro::core::ControllerManager::kPlayerCount;
    // Each change as its own event would pay it, so the rounding stays the same.
    std::array<long long, kSeats> owed{};
    queue.forEachQueuedEvent([&](const engine_kiro::core::detail::StateEventBase& event) {
        if (auto* change = dynamic_cast<const rules::PointsChangedEvent*>(&event)) {
            const unsigned seat = change->get<0>();
            const float points = change->get<1>();
            if (seat < kSeats && points != 0.0f) {
                owed[seat] += CardPlayer::moneyForPoints(points, seat);
            }
        }
    });
    // Marked before any money is written, so from here on a repeated call for this game returns
    // false.
    lastSettled() = GameStatistics::gameIdOf(finished);
    for (unsigned seat = 0; seat < kSeats; ++seat) {
        if (owed[seat] != 0) {
            zo::getAndSet<keys::Money>([&](long long& money) { money += owed[seat]; }, seat);
        }
    }
    // Clamped after the whole sum is applied: 300 with -500 owed gives -200, stored as 0. Other
    // seats may stay negative.
    if (zo::get<keys::Money>(0u) < 0) {
        zo::set<keys::Money>(0LL, 0u);
    }
    GameStatistics::recordFinishedGame(finished);
    return true;
}

} // namespace drel
