#pragma once

#include "rules/core/RandomSeed.hpp"
#include "rules/drel/State.hpp"
#include "rules/drel/StateBuilder.hpp"

#include <functional>
#include <optional>

namespace engine_kiro::drel::testing {

/// A fresh seeded deal, started as a new game is: the deal, then the instant-win checks.
inline State dealtState(std::uint32_t seed) {
    core::RandomSeed::seed(seed);
    State state = StateBuilder().build();
    for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
        state.checkInstantWin(seat);
    }
    return state;
}

/// The first position of a seeded random game, over many seeds, that satisfies the predicate.
inline std::optional<State> findPosition(std::function<bool(State const&)> const& wanted,
                                         std::uint32_t firstSeed = 1, unsigned seeds = 500) {
    for (std::uint32_t seed = firstSeed; seed < firstSeed + seeds; ++seed) {
        State state = dealtState(seed);
        while (!state.isOver()) {
            if (wanted(state)) {
                return state;
            }
            state.applyRandomAction();
        }
    }
    return std::nullopt;
}

} // namespace engine_kiro::drel::testing
