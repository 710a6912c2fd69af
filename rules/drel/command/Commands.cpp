/*
 * Turns player commands into new game states. Each command pairs canProcess, which tests it
 * against the current state, with process, which returns the next state and appends events.
 * Starting commands build or hand over a whole state, while moves go through applied, which works
 * on a copy. Moves read the current state without a null check of their own, so canProcess must
 * have accepted the command first.
 */
#include "rules/drel/command/Commands.hpp"

#include "rules/drel/Capture.hpp"
#include "rules/drel/Combination.hpp"
#include "rules/drel/CombinationSearch.hpp"
#include "rules/drel/StateBuilder.hpp"

#include <optional>

namespace engine_kiro::drel::command {

namespace {

// The new-game event goes out before any instant-win event, so listeners know the game first. The
// seat to act is checked after all the others; with no such seat (a negative index) the loop has
// already checked everyone.
State deal(StateBuilder& builder, Events& events) {
    State state = builder.build();
    events.push_back(state.newGameEvent());
    int const first = state.getNextPlayerIndex();
    for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
        if (static_cast<int>(seat) != first) {
            state.checkInstantWin(seat, events);
        }
    }
    if (first >= 0) {
        state.checkInstantWin(static_cast<unsigned>(first), events);
    }
    return state;
}

// A move needs a game in which somebody is to act; a finished game takes no more moves.
PlayerState const* actingSeat(State const* current) {
    if (current == nullptr || current->isOver() || current->getNextPlayerIndex() < 0) {
        return nullptr;
    }
    return &current->getPlayerState(static_cast<unsigned>(current->getNextPlayerIndex()));
}

// The action changes only the copy, so the caller's state stays as it was and can be kept or
// compared. Needs a non-null state.
State applied(State const* current, Action const& action, Events& events) {
    State next = *current;
    next.applyAction(action, events);
    return next;
}

bool isGroup(CardCollection const& meld) {
    return isSameRankCombination(getCards<13>(meld));
}

// The first arrangement of the cards into melds that uses every card.
std::optional<Combinations> arrangeAll(CardCollection const& cards,
                                       CardCollection const& captured) {
    std::optional<Combinations> found;
    findCombinationCollection(cards, captured,
                              [&](CardCollection const& remaining, Combinations const& melds) {
                                  // Leftover cards reject this arrangement and let the search go
                                  // on; returning false ends it at the first full one. If none is
                                  // full, the optional stays empty.
                                  if (!remaining.isEmpty()) {
                                      return true;
                                  }
                                  found = melds;
                                  return false;
                              });
    return found;
}

} // namespace

State NewGame::process(State const*, Events& events) const {
    StateBuilder builder;
    return deal(builder, events);
}

bool NewGame::canProcess(State const* current) const {
    return current == nullptr;
}

// The new game is built from the stored last state; the current one only has to exist, which
// canProcess checks.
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
    return current == nullptr;
}

State Draw::process(State const* current, Events& events) const {
    return applied(current, Action::createDrawAction(), events);
}

bool Draw::canProcess(State const* current) const {
    return actingSeat(current) != nullptr;
}

State Capture::process(State const* current, Events& events) const {
    return applied(current, Action::createCaptureAction(), events);
}

bool Capture::canProcess(State const* current) const {
    PlayerState const* seat = actingSeat(current);
    if (seat == nullptr || current->getLastPlayerIndex() < 0) {
        return false;
    }
    auto const& offered =
        current->getPlayerState(static_cast<unsigned>(current->getLastPlayerIndex()))
            .getPlayedCollection();
    // Only the newest discard of the last player can be taken, and there may be none yet.
    return !offered.empty() &&
           canCapture(seat->getCardCollection(), seat->getCapturedCollection(), offered.back());
}

State Play::process(State const* current, Events& events) const {
    return applied(current, Action::createPlayAction(card_), events);
}

bool Play::canProcess(State const* current) const {
    PlayerState const* seat = actingSeat(current);
    if (seat == nullptr || !seat->getCardCollection().contains(card_)) {
        return false;
    }
    CardCollection const captured = seat->getCapturedCollection();
    if (captured.isEmpty()) {
        return true;
    }
    // A seat with captured cards may not discard a card it needs to meld them, so the test runs on
    // the hand as it would be after the discard.
    CardCollection rest = seat->getCardCollection();
    rest.remove(card_);
    return canCapture(rest, captured);
}

State Show::process(State const* current, Events& events) const {
    if (!fromCards_) {
        return applied(current, Action::createShowAction(melds_), events);
    }
    PlayerState const* seat = actingSeat(current);
    // canProcess answers only yes or no, so the arrangement is searched again here. Without one,
    // the state comes back unchanged and no event is added.
    auto const melds =
        seat ? arrangeAll(cards_, seat->getCapturedCollection()) : std::optional<Combinations>();
    if (!melds) {
        return *current;
    }
    return applied(current, Action::createShowAction(*melds), events);
}

bool Show::canProcess(State const* current) const {
    PlayerState const* seat = actingSeat(current);
    if (seat == nullptr) {
        return false;
    }
    CardCollection const hand = seat->getCardCollection();
    CardCollection const captured = seat->getCapturedCollection();
    CardCollection const own = hand | captured;
    if (fromCards_) {
        // The cards must be the seat's own, include every captured card and split into melds with
        // none left over.
        return own.containsAll(cards_) && cards_.containsAll(captured) &&
               arrangeAll(cards_, captured).has_value();
    }
    CardCollection covered;
    for (CardCollection const& meld : melds_) {
        // A meld may hold at most one captured card, so two captured cards need at least two
        // melds; one meld with both gives a size of 2 and is refused.
        if (!own.containsAll(meld) || !isCombination(meld) || (meld & captured).getSize() > 1) {
            return false;
        }
        covered |= meld;
    }
    if (captured.isEmpty()) {
        return true;
    }
    // An empty list of melds passes only for a seat that captured nothing; otherwise every
    // captured card has to lie in some meld.
    return !melds_.empty() && covered.containsAll(captured);
}

State Consign::process(State const* current, Events& events) const {
    return applied(current, Action::createConsignAction(cards_), events);
}

bool Consign::canProcess(State const* current) const {
    PlayerState const* seat = actingSeat(current);
    // Cards the player does not hold are never laid off by the move itself.
    if (seat == nullptr || !seat->getCardCollection().containsAll(cards_)) {
        return false;
    }
    auto const consigner = static_cast<unsigned>(current->getNextPlayerIndex());
    StaticVector<CardCollection, 9> runs;
    StaticVector<CardCollection, 9> groups;
    // Steps start at 1, so the consigner's own melds are left out, and the modulo wraps from the
    // last seat to seat 0.
    for (unsigned step = 1; step < State::kPlayerCount; ++step) {
        unsigned const owner = (consigner + step) % State::kPlayerCount;
        for (CardCollection const& meld : current->getPlayerState(owner).getDrelCollection()) {
            (isGroup(meld) ? groups : runs).push_back(meld);
        }
    }
    // Cards that one meld takes are removed before the next is tried, so no card is counted twice.
    // Each meld is tried once, against what is left at that moment.
    CardCollection remaining = cards_;
    auto layOff = [&remaining](CardCollection const& meld) {
        CardCollection out;
        if (canCombine(meld, remaining, out)) {
            remaining -= out;
        }
    };
    // Runs come before groups, and the order can decide the answer: a card that fits both goes to
    // the run and is gone when the group is tried.
    for (CardCollection const& meld : runs) {
        layOff(meld);
    }
    for (CardCollection const& meld : groups) {
        layOff(meld);
    }
    // One card that fits nowhere refuses the whole set, even if the others were laid off.
    return remaining.isEmpty();
}

} // namespace engine_kiro::drel::command
