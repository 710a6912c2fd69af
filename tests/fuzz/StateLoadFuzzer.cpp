// The saved game as the data store keeps it (the compact JSON object of the state's text map)
// into State::load; a state that load accepts must then play to its end under random moves:
// no throw, no stall, no lost or doubled card, and it must save and load back unchanged.
#include "rules/drel/State.hpp"
#include "tests/fuzz/FuzzCheck.hpp"
#include "tools/arena/GameInvariants.hpp"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace {

using drel::fuzz::check;
using drel::fuzz::fail;
using engine_kiro::drel::Action;
using engine_kiro::drel::State;

// Far more moves than any game takes: one that goes on past it does not end.
constexpr int kMoveLimit = 2000;

std::optional<std::map<std::string, std::string>> readTextMap(std::string_view text) {
    nlohmann::json const object = nlohmann::json::parse(text, nullptr, false);
    if (!object.is_object()) {
        return std::nullopt;
    }
    std::map<std::string, std::string> map;
    for (auto const& [name, member] : object.items()) {
        if (!member.is_string()) {
            return std::nullopt;
        }
        map[name] = member.get<std::string>();
    }
    return map;
}

void checkRoundTrip(State const& state) {
    State reloaded;
    check(reloaded.load(state.save()), "a state that was loaded does not load back");
    check(reloaded.save() == state.save(), "a state loaded back saves differently");
}

void playOut(State state, std::uint64_t seed) {
    std::mt19937_64 generator(seed);
    for (int moves = 0; !state.isOver(); ++moves) {
        check(moves < kMoveLimit, "the loaded game does not end");
        auto const actions = state.getActions();
        check(!actions.empty(), "the loaded game stalls: not over, yet no move offered");
        std::uniform_int_distribution<std::size_t> pick(0, actions.size() - 1);
        try {
            // With events, as the controller applies moves for the table.
            engine_kiro::drel::StateEvents events;
            state.applyAction(actions[pick(generator)], events);
            static_cast<void>(state.nextTurnEvent());
        } catch (std::exception const& error) {
            std::fprintf(stderr, "move threw: %s\n", error.what());
            fail("an offered move throws");
        }
        if (auto const broken = drel::arena::findViolation(state)) {
            std::fprintf(stderr, "%s\n", broken->c_str());
            fail("the game breaks a rule after an offered move");
        }
    }
    check(state.getActions().empty(), "a finished game offers moves");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    std::string_view const text(reinterpret_cast<char const*>(data), size);
    auto const map = readTextMap(text);
    if (!map) {
        return 0;
    }
    State state;
    bool loaded = false;
    try {
        loaded = state.load(*map);
    } catch (std::exception const& error) {
        std::fprintf(stderr, "load threw: %s\n", error.what());
        fail("State::load throws instead of refusing the map");
    }
    if (!loaded) {
        check(state == State(), "a refused map changed the state");
        return 0;
    }
    if (auto const broken = drel::arena::findViolation(state)) {
        std::fprintf(stderr, "%s\n", broken->c_str());
        fail("State::load accepted a state that breaks a rule");
    }
    checkRoundTrip(state);
    playOut(state, std::hash<std::string_view>{}(text));
    return 0;
}
