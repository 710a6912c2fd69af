#include "rules/drel/RandomizedNodeCreator.hpp"

#include "rules/core/RandomSeed.hpp"
#include "rules/drel/Capture.hpp"
#include "rules/drel/Combination.hpp"
#include "rules/drel/MeldReservation.hpp"

#include <algorithm>
#include <array>

namespace engine_kiro::drel {

namespace {

// Hands tried for one seat before it is dealt card by card instead: the tries are drawn
// uniformly among the hands the public game allows, the card-by-card hand keeps every proven
// fact too but leans towards the first cards of the shuffle.
constexpr unsigned kTriesPerSeat = 48;

// A seat whose hand is re-dealt, with what the public game proves about it.
struct Seat {
    unsigned index = 0;
    unsigned size = 0;
    // Cards it must hold: partners for its captured cards.
    CardCollection reserved;
    // Cards it cannot hold: those that its last lay-off would have laid off.
    CardCollection excluded;
};

// Fixed capacity, so listing the seats allocates nothing.
using Seats = StaticVector<Seat, State::kPlayerCount>;

// A seat is re-dealt unless it is the one to move or has burnt: a burnt seat's hand was shown
// to the table.
bool isRedealt(State const& state, unsigned seat, unsigned me) {
    return seat != me && state.getPlayerState(seat).getRanking() != PlayerRanking::Burnt;
}

CardCollection unseenPool(State const& state, unsigned me) {
    CardCollection pool(state.getDeckCollection());
    for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
        if (isRedealt(state, seat, me)) {
            pool |= state.getPlayerState(seat).getCardCollection();
        }
    }
    return pool;
}

// The seats to deal, most constrained first: holders of captured cards, then seats that have
// shown or have excluded cards, then the others in seat order.
Seats listSeats(State const& state, unsigned me, CardCollection const& pool,
                std::minstd_rand& generator) {
    Seats seats;
    for (int pass = 0; pass < 3; ++pass) {
        for (unsigned index = 0; index < State::kPlayerCount; ++index) {
            if (!isRedealt(state, index, me)) {
                continue;
            }
            PlayerState const& player = state.getPlayerState(index);
            bool const holds = !player.getCapturedCollection().isEmpty();
            CardCollection const excluded = state.getPublicLog().provedOutOfHand(index) & pool;
            int const rank = holds ? 0 : !excluded.isEmpty() || player.hasShown() ? 1 : 2;
            if (rank == pass) {
                seats.push_back({index, player.getCardCollection().getSize(), {}, excluded});
            }
        }
    }
    // Partners for every holder at once, so no two holders count on the same card.
    MeldReservation::PerHolder captured;
    for (Seat const& seat : seats) {
        if (!state.getPlayerState(seat.index).getCapturedCollection().isEmpty()) {
            captured.push_back(state.getPlayerState(seat.index).getCapturedCollection());
        }
    }
    if (!captured.empty()) {
        MeldReservation::PerHolder const reserved =
            MeldReservation::choose(pool, captured, generator);
        for (std::size_t i = 0; i < reserved.size(); ++i) {
            if (reserved[i].getSize() <= seats[i].size) {
                seats[i].reserved = reserved[i];
            }
        }
    }
    return seats;
}

bool winsAtOnce(State const& state, unsigned seat, CardCollection const& hand) {
    PlayerState player = state.getPlayerState(seat);
    if (player.isFinished()) {
        return false;
    }
    player.setCardCollection(hand);
    return player.canBomb();
}

bool holdsMeld(CardCollection const& hand) {
    return !findSameRankCombinationCollection(hand).empty() ||
           !findSameSuitCombinationCollection(hand).empty();
}

// Whether the public game rules the seat's hand out: a seat still playing never holds a hand
// that could win at once (it would have won already; this matters most before the first move,
// where such a hand would end the searched game on the spot); a seat that has shown laid down
// every meld it held, so what is left holds none; a holder keeps partners for every captured
// card.
bool isRuledOut(State const& state, unsigned seat, CardCollection const& hand) {
    PlayerState const& player = state.getPlayerState(seat);
    CardCollection const captured = player.getCapturedCollection();
    return (!captured.isEmpty() && !canCapture(hand, captured)) ||
           (player.hasShown() && holdsMeld(hand)) || winsAtOnce(state, seat, hand);
}

// `count` cards drawn uniformly from `cards`, by a partial shuffle of their list.
CardCollection drawCards(CardCollection const& cards, unsigned count, std::minstd_rand& generator) {
    StaticVector<Card, 52> list = cards.getAllCards();
    CardCollection drawn;
    std::size_t const n = list.size();
    for (std::size_t i = 0; i < count && i < n; ++i) {
        std::uniform_int_distribution<std::size_t> pick(i, n - 1);
        std::swap(list[i], list[pick(generator)]);
        drawn.add(list[i]);
    }
    return drawn;
}

// Whole deals tried when a seat dealt late finds no hand it could hold among the cards left.
constexpr unsigned kDealTries = 8;

// Shuffles of the card-by-card deal tried before its best short hand is filled up anyhow.
constexpr unsigned kBuildShuffles = 16;

// The card-by-card hand: the reserved cards, then the shuffled allowed cards one at a time,
// each kept only if the hand so far keeps what the public game proves (a hand that holds no
// meld or cannot win at once with a card less holds none with it left out either). A shuffle
// that runs out of such cards is tried again; when every one does, the fullest hand is filled
// up with the cards left.
CardCollection buildHand(State const& state, Seat const& seat, CardCollection const& allowed,
                         CardCollection const& available, std::minstd_rand& generator) {
    PlayerState const& player = state.getPlayerState(seat.index);
    StaticVector<Card, 52> list = allowed.getAllCards();
    CardCollection fullest = seat.reserved;
    for (unsigned shuffle = 0; shuffle < kBuildShuffles; ++shuffle) {
        std::shuffle(list.begin(), list.end(), generator);
        CardCollection hand = seat.reserved;
        for (Card const card : list) {
            if (hand.getSize() >= seat.size) {
                break;
            }
            CardCollection next = hand;
            next.add(card);
            if (!(player.hasShown() && holdsMeld(next)) && !winsAtOnce(state, seat.index, next)) {
                hand = next;
            }
        }
        if (hand.getSize() >= seat.size) {
            return hand;
        }
        fullest = hand.getSize() > fullest.getSize() ? hand : fullest;
    }
    return fullest | drawCards(available - fullest, seat.size - fullest.getSize(), generator);
}

// One seat's hand from the cards still available: uniform among the allowed hands when one
// of a few tries finds one, else built card by card.
CardCollection dealSeat(State const& state, Seat const& seat, CardCollection const& available,
                        std::minstd_rand& generator) {
    CardCollection const allowed = available - seat.reserved - seat.excluded;
    unsigned const missing = seat.size - std::min(seat.size, seat.reserved.getSize());
    if (allowed.getSize() < missing) {
        return seat.reserved | drawCards(available - seat.reserved, missing, generator);
    }
    for (unsigned attempt = 0; attempt < kTriesPerSeat; ++attempt) {
        CardCollection const hand = seat.reserved | drawCards(allowed, missing, generator);
        if (!isRuledOut(state, seat.index, hand)) {
            return hand;
        }
    }
    return buildHand(state, seat, allowed, available, generator);
}

// Restarts of the joint deal below before the last sequential deal stands.
constexpr unsigned kJointTries = 64;

// The deal of last resort, for an end of game where every hidden hand is bound and the pile is
// nearly empty: the cards one at a time, in a shuffled order, each to a random place that
// still has room and where it breaks no proven fact (the pile takes anything); a card with no
// such place starts the deal again.
bool dealJointly(State const& state, Seats const& seats, CardCollection const& pool,
                 std::size_t deckSize, std::minstd_rand& generator, State& result) {
    StaticVector<Card, 52> list = pool.getAllCards();
    for (unsigned attempt = 0; attempt < kJointTries; ++attempt) {
        std::shuffle(list.begin(), list.end(), generator);
        std::array<CardCollection, State::kPlayerCount> hands{};
        CardCollection reservedLeft;
        for (Seat const& seat : seats) {
            hands[seat.index] = seat.reserved;
            reservedLeft |= seat.reserved;
        }
        std::size_t deckRoom = deckSize;
        bool stuck = false;
        for (Card const card : list) {
            if (reservedLeft.contains(card)) {
                continue;
            }
            StaticVector<unsigned, State::kPlayerCount + 1> places;
            unsigned room = 0;
            for (std::size_t i = 0; i < seats.size(); ++i) {
                Seat const& seat = seats[i];
                CardCollection next = hands[seat.index];
                next.add(card);
                if (hands[seat.index].getSize() < seat.size && !seat.excluded.contains(card) &&
                    !(state.getPlayerState(seat.index).hasShown() && holdsMeld(next)) &&
                    !winsAtOnce(state, seat.index, next)) {
                    places.push_back(static_cast<unsigned>(i));
                    room += seat.size - hands[seat.index].getSize();
                }
            }
            room += static_cast<unsigned>(deckRoom);
            if (room == 0) {
                stuck = true;
                break;
            }
            // Each place in proportion to its room, so the cards spread as a shuffle would.
            unsigned draw = std::uniform_int_distribution<unsigned>(0, room - 1)(generator);
            bool placed = false;
            for (unsigned const i : places) {
                unsigned const free = seats[i].size - hands[seats[i].index].getSize();
                if (draw < free) {
                    hands[seats[i].index].add(card);
                    placed = true;
                    break;
                }
                draw -= free;
            }
            if (!placed) {
                --deckRoom;
            }
        }
        if (stuck) {
            continue;
        }
        CardCollection dealt;
        for (Seat const& seat : seats) {
            result.setCardCollection(seat.index, hands[seat.index]);
            dealt |= hands[seat.index];
        }
        StaticVector<Card, 52> rest = (pool - dealt).getAllCards();
        std::shuffle(rest.begin(), rest.end(), generator);
        StaticVector<Card, 15> deck;
        for (std::size_t i = 0; i < rest.size() && deck.size() < deck.capacity(); ++i) {
            deck.push_back(rest[i]);
        }
        result.setDeckCollection(deck);
        return true;
    }
    return false;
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

    // Seat after seat, each from the cards the seats before it left; the draw pile gets the
    // rest, in a shuffled order. A seat dealt late may find nothing it could hold among the
    // cards left: the deal then starts again with that seat first, and after a few tries the
    // last one stands.
    CardCollection const pool = unseenPool(state, me);
    CardCollection available;
    unsigned first = State::kPlayerCount;
    for (unsigned attempt = 0; attempt < kDealTries; ++attempt) {
        available = pool;
        Seats seats = listSeats(state, me, pool, generator);
        // The seat that found nothing last time goes first (a rotation, so nothing allocates).
        auto const late = std::find_if(seats.begin(), seats.end(),
                                       [first](Seat const& seat) { return seat.index == first; });
        if (late != seats.end()) {
            std::rotate(seats.begin(), late, late + 1);
        }
        CardCollection reservedLater;
        for (Seat const& seat : seats) {
            reservedLater |= seat.reserved;
        }
        first = State::kPlayerCount;
        for (Seat const& seat : seats) {
            reservedLater -= seat.reserved;
            CardCollection const hand = dealSeat(state, seat, available - reservedLater, generator);
            if (first == State::kPlayerCount &&
                (isRuledOut(state, seat.index, hand) || hand.intersects(seat.excluded))) {
                first = seat.index;
            }
            result.setCardCollection(seat.index, hand);
            available -= hand;
        }
        if (first == State::kPlayerCount) {
            break;
        }
        if (attempt + 1 == kDealTries &&
            dealJointly(state, seats, pool, state.getDeckCollection().size(), generator, result)) {
            return result;
        }
    }
    StaticVector<Card, 52> list = available.getAllCards();
    std::shuffle(list.begin(), list.end(), generator);
    StaticVector<Card, 15> deck;
    for (std::size_t i = 0; i < list.size() && deck.size() < deck.capacity(); ++i) {
        deck.push_back(list[i]);
    }
    result.setDeckCollection(deck);
    return result;
}

} // namespace engine_kiro::drel
