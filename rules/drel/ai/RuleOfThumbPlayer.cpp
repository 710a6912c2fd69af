/*
 * Picks a move for a computer seat from the legal actions of its masked state. A capture is tried
 * first, then a discard chosen by what the remaining hand costs to hold, then the first action of
 * another kind. The caller's generator drives the slips, so changing the number or order of draws
 * changes a seeded game.
 */
#include "rules/drel/ai/RuleOfThumbPlayer.hpp"

#include "rules/drel/CombinationSearch.hpp"
#include "rules/drel/ai/HandValue.hpp"

#include <limits>
#include <vector>

namespace engine_kiro::drel::ai {

namespace {

// A rate of 0 returns before the generator is touched, so it uses up no random number. The draw
// lies in [0, 1): a rate of 0.25 comes true about one time in four.
bool happens(float rate, std::minstd_rand& generator) {
    return rate > 0.0f && std::uniform_real_distribution<float>(0.0f, 1.0f)(generator) < rate;
}

// The cards that sit in a meld of the hand's best arrangement: a person keeps those.
CardCollection meldedCards(CardCollection const& hand, CardCollection const& captured) {
    CardCollection melded;
    fragmentCombinations(hand, captured, [&melded](CardCollection const& meld) { melded |= meld; });
    return melded;
}

} // namespace

Action RuleOfThumbPlayer::chooseAction(SeatView const& view, std::minstd_rand& generator) const {
    State const& state = view.getMaskedState();
    if (state.isOver()) {
        return Action::createNullAction();
    }
    std::vector<Action> const actions = state.getActions();
    if (actions.empty()) {
        return Action::createNullAction();
    }
    for (Action const& action : actions) {
        if (action.getType() == Action::Type::Capture &&
            !happens(settings_.missedCaptureRate, generator)) {
            return action;
        }
    }
    if (actions.front().getType() == Action::Type::Play) {
        return chooseDiscard(state, actions, generator);
    }
    for (Action const& action : actions) {
        if (action.getType() != Action::Type::Capture) {
            return action;
        }
    }
    // Only captures were on offer, so one that went unnoticed is still made.
    return actions.front();
}

Action RuleOfThumbPlayer::chooseDiscard(State const& state, std::vector<Action> const& plays,
                                        std::minstd_rand& generator) const {
    auto const& me = state.getPlayerState(static_cast<unsigned>(state.getNextPlayerIndex()));
    CardCollection const hand = me.getCardCollection();
    CardCollection const captured = me.getCapturedCollection();
    std::vector<int> costs;
    costs.reserve(plays.size());
    std::size_t best = 0;
    // Costs of 12, 9, 9, 15 move best from 0 to 1 to 2, and the 15 leaves it there.
    for (std::size_t i = 0; i < plays.size(); ++i) {
        CardCollection rest = hand;
        rest.remove(plays[i].getCard());
        costs.push_back(HandValue::holdingCost(rest, captured));
        // Plays come in ascending card order, so ties go to the later, higher card.
        if (costs[i] <= costs[best]) {
            best = i;
        }
    }
    if (!happens(settings_.mistakeRate, generator)) {
        return plays[best];
    }
    CardCollection const melded = meldedCards(hand, captured);
    std::vector<std::size_t> slips;
    // With a slack of 8 and a best cost of 9, a card costing 17 can slip and one costing 18
    // cannot.
    for (std::size_t i = 0; i < plays.size(); ++i) {
        if (i != best && !melded.contains(plays[i].getCard()) &&
            costs[i] <= costs[best] + settings_.slack) {
            slips.push_back(i);
        }
    }
    // The range below needs a non-empty list: size() - 1 would wrap around at zero.
    if (slips.empty()) {
        return plays[best];
    }
    std::uniform_int_distribution<std::size_t> pick(0, slips.size() - 1);
    return plays[slips[pick(generator)]];
}

} // namespace engine_kiro::drel::ai
