#include "rules/drel/RandomizedNodeCreator.hpp"

#include "rules/core/RandomSeed.hpp"
#include "rules/drel/Combination.hpp"
#include "rules/drel/MeldReservation.hpp"

#include <algorithm>

namespace engine_kiro::drel {

namespace {

// A position whose every deal is ruled out cannot be helped by more shuffles; after this many
// the last deal stands, so a re-deal never hangs.
constexpr unsigned kMaxRetries = 1000;

// Fixed capacity, so splitting the seats allocates nothing.
struct Seats {
    StaticVector<unsigned, State::kPlayerCount> holders;
    StaticVector<unsigned, State::kPlayerCount> nonHolders;
};

Seats splitOthers(State const& state, unsigned me) {
    Seats seats;
    for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
        if (seat == me) {
            continue;
        }
        bool const holds = !state.getPlayerState(seat).getCapturedCollection().isEmpty();
        (holds ? seats.holders : seats.nonHolders).push_back(seat);
    }
    return seats;
}

CardCollection unseenPool(State const& state, unsigned me) {
    CardCollection pool(state.getDeckCollection());
    for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
        if (seat != me) {
            pool |= state.getPlayerState(seat).getCardCollection();
        }
    }
    return pool;
}

std::vector<CardCollection> reserveFor(State const& state,
                                       StaticVector<unsigned, State::kPlayerCount> const& holders,
                                       CardCollection const& pool, std::minstd_rand& generator) {
    std::vector<CardCollection> captured;
    for (unsigned seat : holders) {
        captured.push_back(state.getPlayerState(seat).getCapturedCollection());
    }
    std::vector<CardCollection> reserved = MeldReservation::choose(pool, captured, generator);
    for (std::size_t i = 0; i < holders.size(); ++i) {
        if (reserved[i].getSize() >
            state.getPlayerState(holders[i]).getCardCollection().getSize()) {
            return std::vector<CardCollection>(holders.size());
        }
    }
    return reserved;
}

// Takes the next `count` cards of the shuffled list.
CardCollection takeCards(StaticVector<Card, 52> const& list, std::size_t& next, unsigned count) {
    CardCollection hand;
    for (unsigned i = 0; i < count && next < list.size(); ++i) {
        hand.add(list[next++]);
    }
    return hand;
}

bool winsAtOnce(State const& state, unsigned seat, CardCollection const& hand) {
    PlayerState player = state.getPlayerState(seat);
    if (player.isFinished()) {
        return false;
    }
    player.setCardCollection(hand);
    return player.canBomb();
}

// A seat that has shown laid down every meld it held, and a burnt seat held none, so what is
// left in its hand (a part of what was left then) holds no meld either.
bool contradictsItsShow(State const& state, unsigned seat, CardCollection const& hand) {
    PlayerState const& player = state.getPlayerState(seat);
    bool const revealed = player.hasShown() || player.getRanking() == PlayerRanking::Burnt;
    return revealed && (!findSameRankCombinationCollection(hand).empty() ||
                        !findSameSuitCombinationCollection(hand).empty());
}

// Whether the hand dealt to the seat is one the public game rules out.
bool isRuledOut(State const& state, unsigned seat, CardCollection const& hand) {
    return winsAtOnce(state, seat, hand) || contradictsItsShow(state, seat, hand);
}

} // namespace

SearchNode RandomizedNodeCreator::createNode(State const& state) const {
    unsigned const lastPlayer = static_cast<unsigned>(state.getLastPlayerIndex());
    return SearchNode(nullptr, lastPlayer, state.getLastAction(), redeal(state));
}

State RandomizedNodeCreator::redeal(State const& state) {
    State result = state;
    int const next = state.getNextPlayerIndex();
    if (next < 0 || next >= static_cast<int>(State::kPlayerCount)) {
        return result;
    }
    unsigned const me = static_cast<unsigned>(next);
    std::minstd_rand& generator = core::RandomSeed::minimalStandard();

    Seats const seats = splitOthers(state, me);
    CardCollection const pool = unseenPool(state, me);
    std::vector<CardCollection> const reserved = reserveFor(state, seats.holders, pool, generator);
    CardCollection rest = pool;
    for (CardCollection const& cards : reserved) {
        rest -= cards;
    }
    StaticVector<Card, 52> list = rest.getAllCards();

    // Deals the shuffled list: holders first (their reserved cards plus the next ones), then
    // the others in seat order. A deal that the public game rules out is shuffled again: a
    // seat still playing never holds a hand that could win at once (it would have won
    // already; this matters most before the first move, where such a hand would end the
    // searched game on the spot), and a seat that has shown or burnt holds no meld.
    std::size_t next_card = 0;
    for (unsigned attempt = 0;; ++attempt) {
        std::shuffle(list.begin(), list.end(), generator);
        next_card = 0;
        bool ruledOut = false;
        for (std::size_t i = 0; i < seats.holders.size(); ++i) {
            unsigned const seat = seats.holders[i];
            unsigned const size = state.getPlayerState(seat).getCardCollection().getSize();
            CardCollection const hand =
                reserved[i] | takeCards(list, next_card, size - reserved[i].getSize());
            result.setCardCollection(seat, hand);
            ruledOut = ruledOut || isRuledOut(state, seat, hand);
        }
        for (unsigned seat : seats.nonHolders) {
            unsigned const size = state.getPlayerState(seat).getCardCollection().getSize();
            CardCollection const hand = takeCards(list, next_card, size);
            result.setCardCollection(seat, hand);
            ruledOut = ruledOut || isRuledOut(state, seat, hand);
        }
        if (!ruledOut || attempt + 1 >= kMaxRetries) {
            break;
        }
    }
    StaticVector<Card, 15> deck;
    while (next_card < list.size() && deck.size() < deck.capacity()) {
        deck.push_back(list[next_card++]);
    }
    result.setDeckCollection(deck);
    return result;
}

} // namespace engine_kiro::drel
