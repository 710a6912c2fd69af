/*
 * Plays a game forward with a fixed order of preference: capture if allowed, otherwise discard,
 * otherwise take the first other move on offer. Each turn collects the legal moves in one pass,
 * picks one and applies it to the caller's state, until the game ends, no move is found or the
 * move limit is reached. Discards come from the hand cost in HandValue, or at random at the rate
 * set for the acting seat.
 */
#include "rules/drel/ai/PlayoutPolicy.hpp"

#include "rules/drel/ai/HandValue.hpp"

#include <limits>

namespace engine_kiro::drel::ai {

namespace {

// The moves on offer, gathered without allocating: the discards as a set of cards, whether a
// capture is allowed, and the first move of any other kind.
struct Offer {
    CardCollection plays;
    bool capture = false;
    Action other;
    unsigned count = 0;
};

Offer gatherOffer(State const& state) {
    Offer offer;
    Offer* target = &offer;
    state.findActions([target](Action const& action) {
        ++target->count;
        switch (action.getType()) {
        case Action::Type::Play:
            target->plays.add(action.getCard());
            break;
        case Action::Type::Capture:
            target->capture = true;
            break;
        default:
            // A Null type marks the slot as still empty, so the first such move stays and later
            // ones just add to the count.
            if (target->other.getType() == Action::Type::Null) {
                target->other = action;
            }
            break;
        }
    });
    return offer;
}

Card randomCard(CardCollection cards, std::minstd_rand& generator) {
    // The set must not be empty, or the upper bound would wrap around. The caller comes here with
    // at least two cards.
    unsigned const pick =
        std::uniform_int_distribution<unsigned>(0, cards.getSize() - 1)(generator);
    auto card = cards.begin();
    for (unsigned i = 0; i < pick; ++i) {
        ++card;
    }
    return *card;
}

} // namespace

Card PlayoutPolicy::bestDiscard(CardCollection hand, CardCollection captured,
                                CardCollection legal) {
    // Needs at least one legal card. The starting cost is the largest int, so even a discard rated
    // kUnplaceable is accepted when nothing better exists.
    Card best = *legal.begin();
    int bestCost = std::numeric_limits<int>::max();
    for (Card card : legal) {
        CardCollection rest = hand;
        rest.remove(card);
        int const cost = HandValue::holdingCost(rest, captured);
        // Cards come in ascending order, so ties go to the higher card.
        if (cost <= bestCost) {
            bestCost = cost;
            best = card;
        }
    }
    return best;
}

Action PlayoutPolicy::chooseAction(State const& state, std::minstd_rand& generator) const {
    if (state.isOver()) {
        return Action::createNullAction();
    }
    Offer const offer = gatherOffer(state);
    if (offer.capture) {
        return Action::createCaptureAction();
    }
    if (!offer.plays.isEmpty()) {
        // A lone discard needs no costing and no random draw, so the generator does not advance.
        if (offer.plays.getSize() == 1) {
            return Action::createPlayAction(*offer.plays.begin());
        }
        auto const seat = static_cast<unsigned>(state.getNextPlayerIndex());
        float const epsilon = epsilonOf(seat);
        // A rate of zero also skips the draw. The random pick covers all legal discards, including
        // the one the rule of thumb would choose.
        if (epsilon > 0.0f &&
            std::uniform_real_distribution<float>(0.0f, 1.0f)(generator) < epsilon) {
            return Action::createPlayAction(randomCard(offer.plays, generator));
        }
        auto const& me = state.getPlayerState(seat);
        return Action::createPlayAction(
            bestDiscard(me.getCardCollection(), me.getCapturedCollection(), offer.plays));
    }
    return offer.count == 0 ? Action::createNullAction() : offer.other;
}

void PlayoutPolicy::playToEnd(State& state, std::minstd_rand& generator, unsigned maxMoves) const {
    for (unsigned moves = 0; moves < maxMoves && !state.isOver(); ++moves) {
        Action const action = chooseAction(state, generator);
        // Without this exit a state that is not over but offers nothing would spin until maxMoves.
        // Either way the state can be left unfinished, and the caller receives it as it stands.
        if (action.getType() == Action::Type::Null) {
            return;
        }
        state.applyAction(action);
    }
}

} // namespace engine_kiro::drel::ai
