/*
 * Chooses moves by rule of thumb and plays games out with them. Each decision first gathers the
 * legal moves into one offer, then takes a capture if there is one, else a discard, else the first
 * other move. Discards are judged by what the hand left behind costs, to which the ranking can add
 * the expected points given to the answering seat. The choice depends on the seat to move, so the
 * searcher has to be set before the rates for it and the others can differ.
 */
#include "rules/drel/ai/PlayoutPolicy.hpp"

#include "rules/drel/ai/FeedRisk.hpp"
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

// One pass over the legal moves sorts them by kind. The count covers every move found, so zero
// means there was no move at all.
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
            // ones are only counted.
            if (target->other.getType() == Action::Type::Null) {
                target->other = action;
            }
            break;
        }
    });
    return offer;
}

// The set must not be empty: the upper bound is its size less one, which would wrap round at zero.
// With 4 cards the pick is 0 to 3, and the iterator takes that many steps.
Card randomCard(CardCollection cards, std::minstd_rand& generator) {
    unsigned const pick =
        std::uniform_int_distribution<unsigned>(0, cards.getSize() - 1)(generator);
    auto card = cards.begin();
    for (unsigned i = 0; i < pick; ++i) {
        ++card;
    }
    return *card;
}

} // namespace

// Needs at least one legal card, since the first is read before the loop.
Card PlayoutPolicy::bestDiscard(CardCollection hand, CardCollection captured,
                                CardCollection legal) {
    HandValue::DiscardCosts const costs(hand, captured);
    Card best = *legal.begin();
    int bestCost = std::numeric_limits<int>::max();
    for (Card card : legal) {
        int const cost = costs.after(card);
        // Cards come in ascending order, so ties go to the higher card.
        if (cost <= bestCost) {
            bestCost = cost;
            best = card;
        }
    }
    return best;
}

Card PlayoutPolicy::safestDiscard(State const& state, CardCollection legal, float feedWeight) {
    StaticVector<Card, kMaxRanked> best;
    rankDiscards(state, legal, feedWeight, 1, best);
    return best[0];
}

void PlayoutPolicy::rankDiscards(State const& state, CardCollection legal, float feedWeight,
                                 unsigned count, StaticVector<Card, kMaxRanked>& best,
                                 bool liveNearMelds) {
    auto const seat = static_cast<unsigned>(state.getNextPlayerIndex());
    auto const& me = state.getPlayerState(seat);
    CardCollection const hand = me.getCardCollection();
    CardCollection const captured = me.getCapturedCollection();
    unsigned const answerer = FeedRisk::answeringSeat(state, seat);
    // Without an answering seat the amount is zero, which makes the weight zero too, so the take
    // chance below is never asked about a seat that does not exist.
    int const amount =
        answerer == FeedRisk::kNoSeat ? 0 : FeedRisk::captureAmount(state, seat, answerer);
    float const weight = amount == 0 ? 0.0f : feedWeight * static_cast<float>(amount);
    // Worked out only when the feed term or the live near-melds will use it; otherwise the empty
    // set is never read.
    CardCollection const unseen =
        weight > 0.0f || liveNearMelds ? FeedRisk::unseenBy(state, seat) : CardCollection();
    // Read before the discard is applied: three cards already played make this one the fourth.
    bool const finalDiscard = me.getPlayedCollection().size() == 3;
    // Kept sorted by cost, best first; a later card of equal cost goes first, so ties go to the
    // higher card as in bestDiscard.
    StaticVector<float, kMaxRanked> costs;
    best.clear();
    // Clamped to 1 through 13, so 0 becomes 1 and 20 becomes 13. Callers that ask for one card can
    // therefore read the first entry whenever a legal discard exists.
    count = std::min<unsigned>(std::max(count, 1u), kMaxRanked);
    HandValue::DiscardCosts const holding =
        liveNearMelds ? HandValue::DiscardCosts(hand, captured, unseen, finalDiscard)
                      : HandValue::DiscardCosts(hand, captured);
    for (Card card : legal) {
        float cost = static_cast<float>(holding.after(card));
        if (weight > 0.0f) {
            cost += weight * FeedRisk::takeChance(state, answerer, unseen, card);
        }
        std::size_t at = 0;
        // Stops at the first entry that is not cheaper. With costs 2 and 5 held, a new 5 goes in
        // at index 1, ahead of the old one.
        while (at < best.size() && costs[at] < cost) {
            ++at;
        }
        // Reached only with a full list whose entries are all cheaper than the card.
        if (at >= count) {
            continue;
        }
        // While there is room, this adds a slot that the shift below overwrites. In a full list
        // the shift pushes the last entry out: with a count of 3 and costs 1, 4, 6, a new 2 leaves
        // 1, 2, 4.
        if (best.size() < count) {
            best.push_back(card);
            costs.push_back(cost);
        }
        for (std::size_t i = best.size() - 1; i > at; --i) {
            best[i] = best[i - 1];
            costs[i] = costs[i - 1];
        }
        best[at] = card;
        costs[at] = cost;
    }
}

CardCollection PlayoutPolicy::legalDiscards(State const& state) {
    return state.isOver() ? CardCollection() : gatherOffer(state).plays;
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
        // A forced discard returns before the generator is touched, so it uses up no random
        // number.
        if (offer.plays.getSize() == 1) {
            return Action::createPlayAction(*offer.plays.begin());
        }
        auto const seat = static_cast<unsigned>(state.getNextPlayerIndex());
        float const epsilon = epsilonOf(seat);
        // The rate is tested first, so a seat with a rate of zero draws nothing here.
        if (epsilon > 0.0f &&
            std::uniform_real_distribution<float>(0.0f, 1.0f)(generator) < epsilon) {
            return Action::createPlayAction(randomCard(offer.plays, generator));
        }
        float const feedWeight = feedWeightOf(seat);
        // With neither refinement in force, the plain rule below needs only the hand and the
        // captured cards.
        if (feedWeight > 0.0f || liveFor(seat)) {
            StaticVector<Card, kMaxRanked> best;
            rankDiscards(state, offer.plays, feedWeight, 1, best, liveFor(seat));
            return Action::createPlayAction(best[0]);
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
        // Null means no move was found, so the play-out ends here even though the state may not be
        // over.
        if (action.getType() == Action::Type::Null) {
            return;
        }
        state.applyAction(action);
    }
}

} // namespace engine_kiro::drel::ai
