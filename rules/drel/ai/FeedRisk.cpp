/*
 * Estimates what a discard may cost by combining two independent figures: the points a capture
 * would move and the chance that one happens. expectedLoss finds the answering seat first, then
 * multiplies captureAmount by takeChance over the cards unseenBy leaves hidden. takeableIn skips
 * the estimate and tests the answering seat's actual cards, so it belongs to re-dealt worlds.
 * Nothing is stored between calls.
 */
#include "rules/drel/ai/FeedRisk.hpp"

#include "rules/drel/Capture.hpp"

#include <cmath>

namespace engine_kiro::drel::ai {

namespace {

constexpr unsigned kRanks = 13;
constexpr unsigned kSuits = 4;

// The rank bound lets callers ask for ranks past the top of a suit: for rank 12, the probes of 13
// and 14 simply answer false.
bool holds(CardCollection cards, unsigned rank, unsigned suit) {
    return rank < kRanks && cards.contains(Card(rank * kSuits + suit));
}

} // namespace

unsigned FeedRisk::answeringSeat(State const& state, unsigned discarder) {
    // Steps 1 to 3 visit the other seats in turn order and never come back to the discarder.
    for (unsigned step = 1; step < State::kPlayerCount; ++step) {
        unsigned const seat = (discarder + step) % State::kPlayerCount;
        if (!state.getPlayerState(seat).isFinished()) {
            return seat;
        }
    }
    return kNoSeat;
}

CardCollection FeedRisk::unseenBy(State const& state, unsigned seat) {
    PlayerState const& me = state.getPlayerState(seat);
    CardCollection seen = me.getCardCollection();
    // The loop includes the seat itself, which is how its own captured cards, melds and discards
    // get counted as seen.
    for (unsigned other = 0; other < State::kPlayerCount; ++other) {
        PlayerState const& player = state.getPlayerState(other);
        seen |= player.getCapturedCollection() | player.getDrelCards() |
                CardCollection(player.getPlayedCollection());
    }
    return CardCollection::fullDeck() - seen;
}

int FeedRisk::captureAmount(State const& state, unsigned discarder, unsigned answerer) {
    unsigned const held = state.getPlayerState(answerer).getCapturedCollection().getSize();
    if (held >= 3) {
        return 0;
    }
    // The discard joins the others in front of the discarder: its fourth is its final one.
    return state.getPlayerState(discarder).getPlayedCollection().size() == 3
               ? 4
               : static_cast<int>(held) + 1;
}

unsigned FeedRisk::partnerPairs(CardCollection cards, Card card) {
    unsigned const rank = card.getRankOrder();
    unsigned const suit = card.getSuitOrder();
    unsigned sameRank = 0;
    for (unsigned other = 0; other < kSuits; ++other) {
        sameRank += other != suit && holds(cards, rank, other) ? 1 : 0;
    }
    // Two others of the rank give 1 pair, three give 3.
    unsigned pairs = sameRank >= 2 ? sameRank * (sameRank - 1) / 2 : 0;
    bool const below1 = rank >= 1 && holds(cards, rank - 1, suit);
    bool const below2 = rank >= 2 && holds(cards, rank - 2, suit);
    bool const above1 = holds(cards, rank + 1, suit);
    bool const above2 = holds(cards, rank + 2, suit);
    // A run can have the card at its top, middle or bottom, so up to 3 more pairs are added.
    pairs += (below2 && below1 ? 1 : 0) + (below1 && above1 ? 1 : 0) + (above1 && above2 ? 1 : 0);
    return pairs;
}

float FeedRisk::takeChance(State const& state, unsigned answerer, CardCollection unseen,
                           Card card) {
    unsigned const pairs = partnerPairs(unseen, card);
    auto const pool = static_cast<float>(unseen.getSize());
    auto const hand =
        static_cast<float>(state.getPlayerState(answerer).getCardCollection().getSize());
    // A pool below two cards would also make the divisor below zero.
    if (pairs == 0 || pool < 2.0f || hand < 2.0f) {
        return 0.0f;
    }
    // The chance that two given cards are both in the hand: 9 cards from a pool of 30 give 72 /
    // 870, about 0.083.
    float const both = std::min(hand * (hand - 1.0f) / (pool * (pool - 1.0f)), 1.0f);
    // Pairs are treated as independent although they can share a card; two pairs at 0.083 give
    // about 0.16.
    return 1.0f - std::pow(1.0f - both, static_cast<float>(pairs));
}

float FeedRisk::expectedLoss(State const& state, unsigned discarder, Card card) {
    unsigned const answerer = answeringSeat(state, discarder);
    if (answerer == kNoSeat) {
        return 0.0f;
    }
    int const amount = captureAmount(state, discarder, answerer);
    if (amount == 0) {
        return 0.0f;
    }
    return static_cast<float>(amount) *
           takeChance(state, answerer, unseenBy(state, discarder), card);
}

bool FeedRisk::takeableIn(State const& world, unsigned discarder, Card card) {
    unsigned const answerer = answeringSeat(world, discarder);
    if (answerer == kNoSeat) {
        return false;
    }
    PlayerState const& player = world.getPlayerState(answerer);
    return canCapture(player.getCardCollection(), player.getCapturedCollection(), card);
}

} // namespace engine_kiro::drel::ai
