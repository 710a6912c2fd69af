/*
 * Turns each game command into a successor state plus the events that describe it. The move
 * commands ask the current state whether it offers their action, then apply that action to a copy,
 * so the state passed in stays unchanged. New and continued games share one dealing path, while a
 * loaded game hands back its stored state. Call canProcess first: the move commands dereference
 * the current state in process without a null test.
 */
#include "control/drel/command/Commands.hpp"

#include "rules/drel/PositionCheck.hpp"
#include "rules/drel/StateBuilder.hpp"

#include <optional>

namespace engine_kiro::drel::command {

namespace {

State deal(StateBuilder& builder, Events& events) {
    State state = builder.build();
    events.push_back(state.newGameEvent());
    int const first = state.getNextPlayerIndex();
    // The new-game event is already queued here, so listeners hear of the deal before any instant
    // win. If seat 1 acts first, the seats before and after it are checked in this loop and seat 1
    // follows below.
    for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
        if (static_cast<int>(seat) != first) {
            state.checkInstantWin(seat, events);
        }
    }
    // A negative index matches no seat, so the loop has then checked every seat and this step is
    // skipped.
    if (first >= 0) {
        state.checkInstantWin(static_cast<unsigned>(first), events);
    }
    return state;
}

// The rules are the judge of every move: a command is accepted exactly when the state offers
// its move.
bool offers(State const* current, Action const& move) {
    return current != nullptr && current->offers(move);
}

// Requires a non-null state; the action changes only the copy and appends its events to the
// caller's list.
State applied(State const* current, Action const& action, Events& events) {
    State next = *current;
    next.applyAction(action, events);
    return next;
}

// The offered Show that lays down exactly these cards.
std::optional<Action> offeredShowOf(State const* current, CardCollection const& cards) {
    std::optional<Action> found;
    if (current == nullptr || current->isOver()) {
        return found;
    }
    // The callback sees every move found and does not stop at a match, so the last matching Show
    // would be kept.
    current->findActions([&](Action const& move) {
        if (move.getType() == Action::Type::Show &&
            move == Action::createShowAction(Combinations{cards})) {
            found = move;
        }
    });
    return found;
}

} // namespace

State NewGame::process(State const*, Events& events) const {
    StateBuilder builder;
    return deal(builder, events);
}

// A new game needs the absence of a current state, whereas continuing needs one to exist.
bool NewGame::canProcess(State const* current) const {
    return current == nullptr;
}

State ContinueGame::process(State const*, Events& events) const {
    StateBuilder builder;
    builder.setLastState(last_);
    return deal(builder, events);
}

bool ContinueGame::canProcess(State const* current) const {
    return current != nullptr;
}

State LoadGame::process(State const*, Events& events) const {
    events.push_back(core::make_state_event<RefreshListener>(state_));
    return state_;
}

bool LoadGame::canProcess(State const* current) const {
    // A state built elsewhere is judged as a saved one: only a position play can reach.
    return current == nullptr && PositionCheck::isConsistent(state_);
}

State Draw::process(State const* current, Events& events) const {
    return applied(current, Action::createDrawAction(), events);
}

bool Draw::canProcess(State const* current) const {
    return offers(current, Action::createDrawAction());
}

State Capture::process(State const* current, Events& events) const {
    return applied(current, Action::createCaptureAction(), events);
}

bool Capture::canProcess(State const* current) const {
    return offers(current, Action::createCaptureAction());
}

State Play::process(State const* current, Events& events) const {
    return applied(current, Action::createPlayAction(card_), events);
}

bool Play::canProcess(State const* current) const {
    return offers(current, Action::createPlayAction(card_));
}

State Show::process(State const* current, Events& events) const {
    if (!fromCards_) {
        return applied(current, Action::createShowAction(melds_), events);
    }
    // The cards are laid down as the offered move groups them.
    std::optional<Action> const move = offeredShowOf(current, cards_);
    // Without a matching offer the result is a plain copy of the current state and no event is
    // added.
    if (!move) {
        return *current;
    }
    return applied(current, *move, events);
}

bool Show::canProcess(State const* current) const {
    // Uses the same search as process, so an accepted card set finds its move again there when the
    // state is the same.
    if (fromCards_) {
        return offeredShowOf(current, cards_).has_value();
    }
    return offers(current, Action::createShowAction(melds_));
}

State Consign::process(State const* current, Events& events) const {
    return applied(current, Action::createConsignAction(cards_), events);
}

bool Consign::canProcess(State const* current) const {
    return offers(current, Action::createConsignAction(cards_));
}

} // namespace engine_kiro::drel::command
