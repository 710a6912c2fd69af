/*
 * Picks a move by fixed rules from the actions the state offers: a capture first, then the
 * cheapest discard, otherwise the first action offered. The cost of a hand comes from HandValue,
 * which this class only forwards to.
 */
#include "tools/arena/GreedyPlayer.hpp"

#include "rules/drel/ai/HandValue.hpp"

#include <limits>

namespace drel::arena {

using engine_kiro::drel::Action;

int GreedyPlayer::countNearMelds(CardCollection const& cards) {
    return engine_kiro::drel::ai::HandValue::countNearMelds(cards);
}

int GreedyPlayer::holdingCost(CardCollection const& hand, CardCollection const& captured) {
    return engine_kiro::drel::ai::HandValue::holdingCost(hand, captured);
}

Action GreedyPlayer::chooseAction(State const& state) {
    std::vector<Action> const actions = state.getActions();
    if (actions.empty()) {
        return Action::createNullAction();
    }
    for (Action const& action : actions) {
        if (action.getType() == Action::Type::Capture) {
            return action;
        }
    }
    // The first action decides for the whole list: choosePlay treats every entry as a play and
    // reads its card.
    if (actions.front().getType() == Action::Type::Play) {
        return choosePlay(state, actions);
    }
    return actions.front();
}

Action GreedyPlayer::choosePlay(State const& state, std::vector<Action> const& plays) {
    auto const& me = state.getPlayerState(static_cast<unsigned>(state.getNextPlayerIndex()));
    CardCollection const hand = me.getCardCollection();
    CardCollection const captured = me.getCapturedCollection();
    Action best = plays.front();
    // Starting from the maximum, the first play is accepted whatever its cost.
    int bestCost = std::numeric_limits<int>::max();
    for (Action const& play : plays) {
        // Works on a copy, so each candidate is judged against the full hand less that one card.
        CardCollection rest = hand;
        rest.remove(play.getCard());
        int const cost = holdingCost(rest, captured);
        // Plays come in ascending card order, so ties go to the later, higher card.
        if (cost <= bestCost) {
            bestCost = cost;
            best = play;
        }
    }
    return best;
}

} // namespace drel::arena
