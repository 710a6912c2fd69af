#include "tools/arena/GreedyPlayer.hpp"

#include "rules/drel/CombinationSearch.hpp"

#include <limits>

namespace drel::arena {

using engine_kiro::drel::Action;

namespace {

constexpr int kUnplaceable = 100000;

bool isNearMeld(GreedyPlayer::Card a, GreedyPlayer::Card b) {
    if (a.getRank() == b.getRank()) {
        return true;
    }
    if (a.getSuit() != b.getSuit()) {
        return false;
    }
    int const gap = static_cast<int>(a.getValue()) - static_cast<int>(b.getValue());
    return gap == 4 || gap == -4 || gap == 8 || gap == -8;
}

} // namespace

int GreedyPlayer::countNearMelds(CardCollection const& cards) {
    int count = 0;
    for (Card a : cards) {
        for (Card b : cards) {
            if (a < b && isNearMeld(a, b)) {
                ++count;
            }
        }
    }
    return count;
}

int GreedyPlayer::holdingCost(CardCollection const& hand, CardCollection const& captured) {
    CardCollection melded;
    int const points = engine_kiro::drel::fragmentCombinations(
        hand, captured, [&melded](CardCollection const& meld) { melded |= meld; });
    if (points < 0) {
        return kUnplaceable;
    }
    CardCollection const unmelded = (hand | captured) - melded;
    return points - kNearMeldWorth * countNearMelds(unmelded);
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
    int bestCost = std::numeric_limits<int>::max();
    for (Action const& play : plays) {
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
