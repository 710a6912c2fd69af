/*
 * Checks a game state against the rules that hold between moves and returns the first one broken
 * as text. It gathers the deck and each seat's cards into one set while counting them separately,
 * then looks at the points and the offered moves.
 */
#include "tools/arena/GameInvariants.hpp"

namespace drel::arena {

using engine_kiro::drel::CardCollection;
using engine_kiro::drel::State;

// Points change only by whole numbers, so their float sum is exact.
std::optional<std::string> findViolation(State const& state) {
    CardCollection seen(state.getDeckCollection());
    // A set hides duplicates, so the count is kept beside it: a doubled card in the deck makes 53
    // cards but only 52 distinct ones.
    std::size_t count = state.getDeckCollection().size();
    float points = 0;
    for (unsigned s = 0; s < State::kPlayerCount; ++s) {
        auto const& seat = state.getPlayerState(s);
        CardCollection const owning = seat.getOwningCollection();
        CardCollection const played(seat.getPlayedCollection());
        count += owning.getSize() + seat.getPlayedCollection().size();
        if (seen.intersects(owning) || seen.intersects(played) || owning.intersects(played)) {
            return "a card is in two places";
        }
        seen |= owning | played;
        points += seat.getPoints();
    }
    // Both tests are needed: one card doubled and another missing still count 52, but the set is
    // incomplete.
    if (count != 52 || seen != CardCollection::fullDeck()) {
        return "the cards are not one deck";
    }
    if (points != 0.0f) {
        return "the points do not sum to zero";
    }
    if (state.isOver() && !state.getActions().empty()) {
        return "a move is offered after the end";
    }
    if (!state.isOver() && state.getActions().empty()) {
        return "no move is offered before the end";
    }
    return std::nullopt;
}

} // namespace drel::arena
