#pragma once

#include "control/drel/command/Commands.hpp"
#include "rules/core/RandomSeed.hpp"
#include "rules/drel/State.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine_kiro::drel::test {

/// Every position of seeded games of random moves, each game dealt as the commands deal it (the
/// instant-win checks included) and continuing from the one before: the deal, then the state
/// after every move.
inline std::vector<State> playedPositions(std::uint32_t seed, int games) {
    core::RandomSeed::seed(seed);
    std::vector<State> positions;
    for (int game = 0; game < games; ++game) {
        command::Events events;
        State state =
            positions.empty()
                ? command::NewGame().process(nullptr, events)
                : command::ContinueGame(positions.back()).process(&positions.back(), events);
        positions.push_back(state);
        for (int moves = 0; !state.isOver() && moves < 1000; ++moves) {
            state.applyRandomAction();
            positions.push_back(state);
        }
    }
    core::RandomSeed::seedFromDevice();
    return positions;
}

/// The command a player's controls build for the move.
inline std::unique_ptr<command::Command> commandFor(Action const& move) {
    switch (move.getType()) {
    case Action::Type::Draw:
        return std::make_unique<command::Draw>();
    case Action::Type::Capture:
        return std::make_unique<command::Capture>();
    case Action::Type::Play:
        return std::make_unique<command::Play>(move.getCard());
    case Action::Type::Show:
        return std::make_unique<command::Show>(move.getCombinations());
    case Action::Type::Consign:
        return std::make_unique<command::Consign>(move.getCardCollection());
    case Action::Type::Null:
        break;
    }
    return nullptr;
}

/// Whether the 52 cards lie each in exactly one place.
inline bool holdsOneDeck(State const& state) {
    CardCollection seen(state.getDeckCollection());
    std::size_t count = state.getDeckCollection().size();
    for (unsigned s = 0; s < State::kPlayerCount; ++s) {
        PlayerState const& seat = state.getPlayerState(s);
        CardCollection const owning = seat.getOwningCollection();
        CardCollection const played(seat.getPlayedCollection());
        if (seen.intersects(owning) || seen.intersects(played) || owning.intersects(played)) {
            return false;
        }
        count += owning.getSize() + seat.getPlayedCollection().size();
        seen |= owning | played;
    }
    return count == core::CardCount && seen == CardCollection::fullDeck();
}

} // namespace engine_kiro::drel::test
