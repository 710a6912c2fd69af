/*
 * Checks the public log that a state keeps of its moves, by playing seeded games and comparing the
 * newest entry with the move just applied. One hand-built position tests what the log proves about
 * cards a seat cannot hold, and the last test sends the log through save and load. Entries are
 * appended, so the size before a move is the index of the entry that move adds.
 */
#include "rules/drel/PublicLog.hpp"

#include "rules/drel/State.hpp"
#include "tests/rules/drel/SearchPositions.hpp"
#include "tests/rules/drel/StateTestAccess.hpp"
#include "tests/rules/drel/TestCards.hpp"

#include <gtest/gtest.h>

namespace engine_kiro::drel {
namespace {

using test::card;
using test::cards;

// Every move of a whole game is in the log once, by the seat that made it, with the discard it
// made, took or let pass; a drawn card never is.
TEST(PublicLogTest, EveryMoveIsLoggedWithTheDiscardItMadeTookOrPassed) {
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        State state = testing::dealtState(seed);
        while (!state.isOver()) {
            std::size_t const before = state.getPublicLog().size();
            int const seat = state.getNextPlayerIndex();
            int const last = state.getLastPlayerIndex();
            std::optional<Card> offered;
            // The index is negative when nobody has moved yet, and the last mover's pile may be
            // empty; in both cases no discard is on offer.
            if (last >= 0 && !state.getPlayerState(last).getPlayedCollection().empty()) {
                // Read before the move is applied, because afterwards this pile may no longer end
                // with the same card.
                offered = state.getPlayerState(last).getPlayedCollection().back();
            }
            // Each move gets its own seed from the game and the log length, for example 2 * 31 + 5
            // = 67 for game 2 after five entries.
            core::RandomSeed::seed(seed * 31 + static_cast<std::uint32_t>(before));
            state.applyRandomAction();
            Action const& move = state.getLastAction();
            ASSERT_EQ(state.getPublicLog().size(), before + 1);
            PublicLog::Entry const entry = state.getPublicLog().entry(before);
            EXPECT_EQ(entry.seat, static_cast<unsigned>(seat));
            switch (move.getType()) {
            case Action::Type::Capture:
                EXPECT_EQ(entry.kind, PublicLog::Kind::Capture);
                EXPECT_EQ(entry.card, offered);
                break;
            case Action::Type::Play:
                EXPECT_EQ(entry.kind, PublicLog::Kind::Play);
                EXPECT_EQ(entry.card, move.getCard());
                break;
            case Action::Type::Draw:
                EXPECT_EQ(entry.kind, PublicLog::Kind::Draw);
                // A passed discard, or none: never the card drawn.
                EXPECT_TRUE(!entry.card || entry.card == offered);
                break;
            default:
                EXPECT_FALSE(entry.card.has_value());
            }
        }
        EXPECT_LT(state.getPublicLog().size(), PublicLog::kCapacity);
    }
    core::RandomSeed::seedFromDevice();
}

// Laying off is all or nothing: the cards that would have fitted another seat's meld are out
// of the hand until the seat draws or takes a card again.
TEST(PublicLogTest, ALayOffProvesItsFittingCardsOutOfTheHandUntilTheNextCard) {
    State state = testing::dealtState(1);
    PlayerState& owner = StateTestAccess::seat(state, 1);
    // The dealt hands are overwritten to give seat 1 a heart run and three nines on the table,
    // with 2S left in hand.
    owner.setCardCollection(cards("4H 5H 6H 9C 9D 9H 2S"));
    owner.show(cards("4H 5H 6H"));
    owner.show(cards("9C 9D 9H"));
    StateTestAccess::seat(state, 0).setCardCollection(cards("3H 9S KC"));
    StateTestAccess::setTurn(state, Action::createShowAction({}), 0, 0);
    state.applyAction(Action::createConsignAction(cards("3H 9S")));
    // 3H and 7H fit the ends of the run and 9S the nines. Seat 0 laid off no 7H, so it cannot have
    // held it. 2H is not in the set, though it would fit once 3H is down: the melds count as they
    // stood before the lay-off.
    EXPECT_EQ(state.getPublicLog().provedOutOfHand(0), cards("3H 7H 9S"));
    PublicLog log = state.getPublicLog();
    // Recorded on a copy, so the state's own log is untouched. The draw may have brought any of
    // those cards, so nothing is proved any longer.
    log.record(0, PublicLog::Kind::Draw);
    EXPECT_TRUE(log.provedOutOfHand(0).isEmpty());
}

TEST(PublicLogTest, ALogSurvivesSavingAndAGameSavedWithoutOneLoadsWithAnEmptyOne) {
    State state = testing::dealtState(3);
    for (int i = 0; i < 20 && !state.isOver(); ++i) {
        state.applyRandomAction();
    }
    auto map = state.save();
    State loaded;
    ASSERT_TRUE(loaded.load(map));
    EXPECT_EQ(loaded.getPublicLog(), state.getPublicLog());
    for (char const* key : {"log", "log_out_0", "log_out_1", "log_out_2", "log_out_3"}) {
        map.erase(key);
    }
    // The target still holds the log of the first load, so this also shows that missing keys clear
    // an old log and do not leave it in place.
    ASSERT_TRUE(loaded.load(map));
    EXPECT_EQ(loaded.getPublicLog().size(), 0u);
    for (char const* bad : {"x", "65535", "1 2 three"}) {
        auto broken = state.save();
        broken["log"] = bad;
        // Loading goes into a copy of a good state, to show that a refused map changes nothing.
        State untouched = state;
        EXPECT_FALSE(untouched.load(broken)) << bad;
        EXPECT_EQ(untouched, state);
    }
    core::RandomSeed::seedFromDevice();
}

} // namespace
} // namespace engine_kiro::drel
