/*
 * Deals a new game from a shuffled pack: its front fills the four hands, a favoured hand may then
 * replace seat 0's, and whatever no hand holds becomes the draw pile. The steps must run in that
 * order, because the replacement can swap cards between the hands and the undealt rest. A winner
 * of the remembered last game starts, with ten cards. The shuffle draws from one generator, while
 * the favour and the table row follow from the level and a clock value.
 */
#include "rules/drel/StateBuilder.hpp"

#include "rules/core/RandomSeed.hpp"
#include "rules/drel/HandTables.hpp"

#include <algorithm>
#include <numeric>
#include <random>
#include <stdexcept>

namespace engine_kiro::drel {

namespace {

enum class Favour { None, Good, Strong };

// The first decision draws x, y and z from a clock-seeded twister; each is reduced modulo 500.
Favour chooseFavour(int level, std::uint32_t clockSeconds) {
    std::mt19937 twister(clockSeconds);
    std::uniform_int_distribution<int> draw(0, 100000);
    // All three draws are made at every level, even where x goes unread, so y and z keep their
    // places in the sequence.
    int const x = draw(twister) % 500;
    int const y = draw(twister) % 500;
    int const z = draw(twister) % 500;
    bool noFavour = false;
    bool goodAtOnce = false;
    if (level <= 2) {
        // Both x and y must reach their bounds to deny a favour, which about 88% of deals do
        // (460/500 times 480/500). With x = 10 and y = 200 the denial fails and y >= 30 gives
        // Good; with y = 5 the choice falls to z.
        noFavour = x >= 40 && y >= 20;
        goodAtOnce = y >= 30;
    } else if (level == 3) {
        noFavour = x >= 30 && y >= 10;
        goodAtOnce = y >= 10;
    } else if (level <= 5) {
        noFavour = x >= 25 && y >= 8;
        goodAtOnce = y >= 8;
    } else {
        // Here x plays no part and goodAtOnce stays false, so a y below 6, about 1.2% of deals,
        // goes straight to the z test.
        noFavour = y >= 6;
    }
    if (noFavour) {
        return Favour::None;
    }
    if (goodAtOnce) {
        return Favour::Good;
    }
    return z < 70 ? Favour::Good : Favour::Strong;
}

std::span<std::uint64_t const> favourTable(Favour favour, std::uint32_t handSize) {
    bool const good = favour == Favour::Good;
    if (handSize == 10) {
        return good ? HandTables::goodTenCardHands() : HandTables::strongTenCardHands();
    }
    return good ? HandTables::goodNineCardHands() : HandTables::strongNineCardHands();
}

} // namespace

std::array<CardCollection, 4> generateCardCollections(std::vector<Card> const& cards,
                                                      unsigned firstPlayerIndex, int level) {
    std::array<CardCollection, 4> hands{};
    std::size_t next = 0;
    for (unsigned seat = 0; seat < hands.size(); ++seat) {
        std::size_t const size = seat == firstPlayerIndex ? 10 : 9;
        for (std::size_t i = 0; i < size; ++i) {
            hands[seat].add(cards.at(next++));
        }
    }
    std::uint32_t const clockSeconds = core::RandomSeed::favourClockSeconds();
    Favour const favour = chooseFavour(level, clockSeconds);
    if (favour == Favour::None) {
        return hands;
    }
    // The row replaces a whole hand, so the table must match seat 0's card count: ten when it
    // starts, nine otherwise.
    auto const table = favourTable(favour, hands[0].getSize());
    if (table.empty()) {
        return hands;
    }
    // Starting again from the same seed makes the row depend on the clock value and the table
    // size, not on how many draws chooseFavour made.
    std::mt19937 twister(clockSeconds);
    std::uniform_int_distribution<std::size_t> pick(0, table.size() - 1);
    guarantee(hands, 0, CardCollection(table[pick(twister)]));
    return hands;
}

void guarantee(std::array<CardCollection, 4>& hands, unsigned seat, CardCollection wanted) {
    CardCollection& target = hands.at(seat);
    // If the seat holds A and B and should hold A and C, then C is missing and B is surplus. The
    // seat that has C gets B for it; if C is undealt, B ends up in no hand and build puts it in
    // the draw pile.
    CardCollection missing = wanted - target;
    CardCollection surplus = target - wanted;
    target = wanted;
    for (int other = 3; other >= 0; --other) {
        if (static_cast<unsigned>(other) == seat) {
            continue;
        }
        CardCollection& hand = hands[static_cast<std::size_t>(other)];
        CardCollection const take = missing & hand;
        // Surplus cards lie outside the wanted set, so a card handed over below cannot be taken
        // back. The surplus lasts for all swaps as long as the wanted set is no larger than the
        // hand it replaces.
        hand -= take;
        for (Card card [[maybe_unused]] : take) {
            if (surplus.isEmpty()) {
                break;
            }
            Card const given = surplus.getFirstCard();
            hand.add(given);
            surplus.remove(given);
        }
        missing -= take;
    }
}

void StateBuilder::setLastState(State const& state) {
    last_state_ = state;
    has_last_state_ = true;
}

unsigned StateBuilder::findFirstPlayer() const {
    if (!has_last_state_) {
        return 0;
    }
    for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
        PlayerRanking const ranking = last_state_.getPlayerState(seat).getRanking();
        if (ranking == PlayerRanking::First || ranking == PlayerRanking::InstantWin ||
            ranking == PlayerRanking::FullInstantWin) {
            return seat;
        }
    }
    return 0;
}

State StateBuilder::build() {
    std::vector<Card> cards;
    cards.reserve(core::CardCount);
    for (std::uint32_t value = 0; value < core::CardCount; ++value) {
        cards.emplace_back(value);
    }
    std::shuffle(cards.begin(), cards.end(), core::RandomSeed::minimalStandard());
    unsigned const first = findFirstPlayer();
    auto const hands = generateCardCollections(cards, first, level_);
    State state;
    state.setNextPlayerIndex(static_cast<int>(first));
    StaticVector<Card, 15> deck;
    // Membership is tested against the final hands rather than by position, since guarantee may
    // have used cards from behind the 37 dealt. Walking the pack in order keeps the pile shuffled.
    for (Card card : cards) {
        bool const dealt = std::any_of(hands.begin(), hands.end(),
                                       [card](CardCollection hand) { return hand.contains(card); });
        if (!dealt) {
            deck.push_back(card);
        }
    }
    state.setDeckCollection(deck);
    for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
        state.setCardCollection(seat, hands[seat]);
    }
    return state;
}

} // namespace engine_kiro::drel
