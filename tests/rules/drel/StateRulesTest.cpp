/*
 * Plays hand-built positions through the game rules and checks the moves offered, the rankings,
 * the points and the order of events. A typical test fills hands, melds and pile through Access,
 * sets the last action and the seats with setTurn, then calls getActions or applyAction. The turn
 * has to be set before either call, because the moves on offer depend on what was done last. Other
 * tests cover the deal itself, the swap that guarantees a hand, and whole random games played with
 * and without event recording.
 */
#include "rules/core/RandomSeed.hpp"
#include "rules/drel/State.hpp"
#include "rules/drel/StateBuilder.hpp"
#include "tests/rules/drel/StateTestAccess.hpp"
#include "tests/rules/drel/TestCards.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace engine_kiro::drel {
namespace {

using test::card;
using test::cards;
using Access = StateTestAccess;

// Reduces events to their ids in order, so one vector comparison catches an extra, a missing or a
// misplaced event.
std::vector<unsigned> eventIds(StateEvents const& events) {
    std::vector<unsigned> ids;
    for (auto const& event : events) {
        ids.push_back(event->getId());
    }
    return ids;
}

// Each card passes through the hand on its way to the played cards, so the hand ends as it was.
// They are played in the order cards(text) yields them, which matters when the last one is to be
// captured.
void givePlayed(PlayerState& seat, std::string const& text) {
    for (Card c : cards(text)) {
        seat.draw(c);
        seat.play(c);
    }
}

void giveMeld(PlayerState& seat, std::string const& text) {
    seat.draw(Card(0)); // show() removes the meld from the hand only
    // Takes Card(0) out again, so a seat that already held it would lose it. The tests here lay
    // melds first and set the hand afterwards.
    seat.setCardCollection(seat.getCardCollection() - CardCollection{Card(0)});
    seat.show(cards(text));
}

TEST(StateRulesTest, FreshDealHandsPileAndFirstMoves) {
    core::seedGenerators(11);
    StateBuilder builder;
    State state = builder.build();
    EXPECT_EQ(state.getNextPlayerIndex(), 0);
    EXPECT_EQ(state.getLastPlayerIndex(), -1);
    EXPECT_EQ(state.getDeckCollection().size(), 15u);
    CardCollection all(state.getDeckCollection());
    // The first seat starts with one card more, and 10 + 3 * 9 + 15 in the pile makes 52.
    std::uint32_t const sizes[] = {10, 9, 9, 9};
    for (unsigned s = 0; s < 4; ++s) {
        EXPECT_EQ(state.getPlayerState(s).getCardCollection().getSize(), sizes[s]);
        // Checked before the hand is merged in, so a card dealt twice shows up at the seat that
        // got the second copy.
        EXPECT_FALSE(all.intersects(state.getPlayerState(s).getCardCollection()));
        all |= state.getPlayerState(s).getCardCollection();
    }
    EXPECT_EQ(all, CardCollection::fullDeck());
    if (!state.isOver()) {
        auto const actions = state.getActions();
        // The opening seat already has its tenth card, so it discards without drawing. Nothing is
        // captured yet, so each of the ten cards may go, in hand order.
        ASSERT_EQ(actions.size(), 10u);
        auto hand = state.getPlayerState(0).getCardCollection().begin();
        for (auto const& action : actions) {
            EXPECT_EQ(action.getType(), Action::Type::Play);
            EXPECT_EQ(action.getCard(), *hand++);
        }
    }
}

TEST(StateRulesTest, WinnerOfTheLastGamePlaysFirst) {
    core::seedGenerators(3);
    State last;
    Access::seat(last, 2).setRanking(PlayerRanking::First);
    StateBuilder builder;
    builder.setLastState(last);
    State state = builder.build();
    EXPECT_EQ(state.getNextPlayerIndex(), 2);
    EXPECT_EQ(state.getPlayerState(2).getCardCollection().getSize(), 10u);
    // Seat 2 keeps its First from above, so two seats now carry a winning ranking and seat 1 has
    // to be picked.
    Access::seat(last, 1).setRanking(PlayerRanking::InstantWin);
    builder.setLastState(last);
    EXPECT_EQ(builder.findFirstPlayer(), 1u);
}

TEST(StateRulesTest, GuaranteeSwapsWantedCardsForTheOldHandLowestFirst) {
    // Hands by card number: seat 0 has 0-9, seat 1 has 10-18, seat 2 has 19-27 and seat 3 has
    // 28-36, which leaves 37-51 for the pile.
    std::array<CardCollection, 4> hands{CardCollection(0x3ffull), CardCollection(0x7fcull << 8),
                                        CardCollection(0x1ffull << 19),
                                        CardCollection(0x1ffull << 28)};
    // Two cards from each other hand (10, 11, 19, 20, 28, 29) and four from the pile (37-40), ten
    // in total to match the size of seat 0's hand.
    CardCollection const wanted(0b11ull << 10 | 0b11ull << 19 | 0b11ull << 28 | 0b1111ull << 37);
    guarantee(hands, 0, wanted);
    EXPECT_EQ(hands[0], wanted);
    // The replacements show the order of the swap: seat 3 is served first with 0 and 1, then seat
    // 2 with 2 and 3, then seat 1 with 4 and 5. Cards 6-9 end in no hand, matching the four wanted
    // cards that came from none.
    EXPECT_TRUE(hands[3].contains(Card(0)) && hands[3].contains(Card(1)));
    EXPECT_TRUE(hands[2].contains(Card(2)) && hands[2].contains(Card(3)));
    EXPECT_TRUE(hands[1].contains(Card(4)) && hands[1].contains(Card(5)));
    EXPECT_EQ(hands[1].getSize(), 9u);
    EXPECT_EQ(hands[2].getSize(), 9u);
    EXPECT_EQ(hands[3].getSize(), 9u);
    // Seats run from 0 to 3, so 4 must be refused.
    EXPECT_THROW(guarantee(hands, 4, wanted), std::out_of_range);
}

TEST(StateRulesTest, DiscardNeverStrandsACapturedCard) {
    State state;
    Access::seat(state, 0).setCardCollection(cards("7S 7C 9H"));
    Access::seat(state, 0).capture(card("7D"));
    Access::setTurn(state, Action::createCaptureAction(), 0, 0);
    // The captured 7D needs both other sevens for its meld. Discarding 7S or 7C would leave it
    // with one partner, so 9H is the single move.
    auto const actions = state.getActions();
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].dump(), "PLAY 9♥");
}

TEST(StateRulesTest, CaptureAmountsFollowTheCountOfEarlierCaptures) {
    struct Case {
        int earlier;
        int victimPlayed;
        int amount;
    } const cases[] = {{0, 2, 1}, {1, 2, 2}, {2, 2, 3}, {3, 2, 0}, {0, 4, 4}, {2, 4, 4}};
    for (auto const& c : cases) {
        PlayerState capturer;
        PlayerState victim;
        for (int i = 0; i < c.earlier; ++i) {
            // Cards from 40 up stay clear of the victim's cards 0-3. Taking a single card this way
            // scores nothing, or the points check below would not match the amount.
            capturer.capture(Card(static_cast<std::uint32_t>(40 + i)));
        }
        for (int i = 0; i < c.victimPlayed; ++i) {
            victim.draw(Card(static_cast<std::uint32_t>(i)));
            victim.play(Card(static_cast<std::uint32_t>(i)));
        }
        EXPECT_EQ(capturer.capture(victim), c.amount) << c.earlier << " " << c.victimPlayed;
        EXPECT_EQ(capturer.getPoints(), static_cast<float>(c.amount));
        EXPECT_EQ(victim.getPoints(), -static_cast<float>(c.amount));
        EXPECT_EQ(victim.getPlayedCollection().size(),
                  static_cast<std::size_t>(c.victimPlayed - 1));
    }
}

TEST(StateRulesTest, ThirdCaptureThatWinsAtOnceMakesTheVictimPay) {
    State state;
    PlayerState& victim = Access::seat(state, 0);
    PlayerState& capturer = Access::seat(state, 1);
    givePlayed(victim, "2D 9H");
    victim.setCardCollection(cards("AC 4D 5D 6D 7D 8D 10D JD"));
    capturer.setCardCollection(cards("2S 3S 5H 6H 9C 9D KC"));
    capturer.capture(card("4S"));
    capturer.capture(card("7H"));
    givePlayed(capturer, "QS QH");
    Access::deck(state).push_back(card("KH"));
    // Seat 0 has just played 9H, so seat 1 may take it or draw instead.
    Access::setTurn(state, Action::createPlayAction(card("9H")), 0, 1);

    auto const actions = state.getActions();
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0].getType(), Action::Type::Capture);
    EXPECT_EQ(actions[1].getType(), Action::Type::Draw);

    StateEvents events;
    state.applyAction(actions[0], events);
    EXPECT_EQ(eventIds(events),
              (std::vector<unsigned>{8, 13, 13, 11, 11, 11, 13, 13, 12, 12, 12, 12, 14}));
    EXPECT_TRUE(state.isOver());
    EXPECT_EQ(state.getPlayerState(1).getRanking(), PlayerRanking::InstantWin);
    EXPECT_EQ(state.getPlayerState(0).getRanking(), PlayerRanking::Compensating);
    EXPECT_EQ(state.getPlayerState(2).getRanking(), PlayerRanking::Released);
    EXPECT_EQ(state.getPlayerState(3).getRanking(), PlayerRanking::Released);
    // The third capture is worth 3, as in the table case with two earlier captures and two played
    // cards, and the instant win brings the other 15. Seat 0 pays both parts, so seats 2 and 3 are
    // released.
    EXPECT_EQ(state.getReward(1), 18.0f);
    EXPECT_EQ(state.getReward(0), -18.0f);
    EXPECT_EQ(state.getReward(2), 0.0f);
    // The captures complete 2S 3S 4S, 5H 6H 7H and 9C 9D 9H, so nine cards are melded and KC is
    // left over.
    EXPECT_EQ(state.getPlayerState(1).getCardCollection(), cards("KC"));
    EXPECT_TRUE(state.getActions().empty());
}

TEST(StateRulesTest, NormalEndRanksByHandPointsInTurnOrder) {
    State state;
    Access::seat(state, 0).setCardCollection(cards("KS 7S")); // A, last to move: 20
    Access::seat(state, 1).setCardCollection(cards("QS"));    // B: 12
    Access::seat(state, 2).setCardCollection(cards("5S"));    // C: 5
    Access::seat(state, 3).setCardCollection(cards("5C"));    // D: 5
    Access::setTurn(state, Action::createShowAction({}), 0, 0);
    StateEvents events;
    // Laying off nothing finishes the turn, and with no card put in the pile the game ends here.
    state.applyAction(Action::createConsignAction(CardCollection()), events);
    EXPECT_TRUE(state.isOver());
    // Seats 2 and 3 tie at 5 points. Counting on from seat 0, the last to move, seat 2 comes first
    // and wins the tie.
    EXPECT_EQ(state.getPlayerState(2).getRanking(), PlayerRanking::First);
    EXPECT_EQ(state.getPlayerState(3).getRanking(), PlayerRanking::Second);
    EXPECT_EQ(state.getPlayerState(1).getRanking(), PlayerRanking::Third);
    EXPECT_EQ(state.getPlayerState(0).getRanking(), PlayerRanking::Fourth);
    // The winner collects what the others lose: 1 + 2 + 3 = 6.
    EXPECT_EQ(state.getReward(2), 6.0f);
    EXPECT_EQ(state.getReward(3), -1.0f);
    EXPECT_EQ(state.getReward(1), -2.0f);
    EXPECT_EQ(state.getReward(0), -3.0f);
    EXPECT_EQ(eventIds(events), (std::vector<unsigned>{12, 12, 12, 12, 13, 13, 13, 13, 14}));
}

TEST(StateRulesTest, FourthSeatBurntEndsTheGameWithoutPoints) {
    State state;
    for (int s = 1; s < 4; ++s) {
        Access::seat(state, s).setRanking(PlayerRanking::Burnt);
    }
    givePlayed(Access::seat(state, 0), "2S 4C 6D");
    Access::seat(state, 0).setCardCollection(cards("AS 5D"));
    Access::deck(state).push_back(card("KH"));
    Access::setTurn(state, Action::createDrawAction(), 0, 0);
    StateEvents events;
    // AS is the fourth card seat 0 plays, and the 5D left in hand makes no meld. The seat is burnt
    // too, and the game stops although KH is still in the pile.
    state.applyAction(Action::createPlayAction(card("AS")), events);
    EXPECT_EQ(eventIds(events), (std::vector<unsigned>{6, 12, 14}));
    EXPECT_TRUE(state.isOver());
    for (unsigned s = 0; s < 4; ++s) {
        EXPECT_EQ(state.getPlayerState(s).getRanking(), PlayerRanking::Burnt);
        EXPECT_EQ(state.getReward(s), 0.0f);
    }
}

TEST(StateRulesTest, ShowingWhileEveryOtherSeatIsBurntWinsByFreezing) {
    State state;
    for (int s = 1; s < 4; ++s) {
        Access::seat(state, s).setRanking(PlayerRanking::Burnt);
    }
    Access::seat(state, 0).setCardCollection(cards("3S 4S 5S KD"));
    Access::setTurn(state, Action::createPlayAction(card("2H")), 0, 0);
    StateEvents events;
    // Laying down one meld is enough to end the game, with KD still in hand. The 12 points are
    // three times the 4 that seat 3 loses.
    state.applyAction(Action::createShowAction({cards("3S 4S 5S")}), events);
    EXPECT_EQ(eventIds(events), (std::vector<unsigned>{11, 12, 13, 13, 13, 13, 14}));
    EXPECT_EQ(state.getPlayerState(0).getRanking(), PlayerRanking::First);
    EXPECT_EQ(state.getReward(0), 12.0f);
    EXPECT_EQ(state.getReward(3), -4.0f);
}

TEST(StateRulesTest, LayingOffPrefersRunsAndCollectsEveryFittingCard) {
    State state;
    giveMeld(Access::seat(state, 1), "4H 5H 6H");
    giveMeld(Access::seat(state, 2), "9C 9D 9H");
    Access::seat(state, 0).setCardCollection(cards("3H 7H 9S KC"));
    Access::setTurn(state, Action::createShowAction({}), 0, 0);
    Access::deck(state).push_back(card("KH"));
    auto const actions = state.getActions();
    ASSERT_EQ(actions.size(), 1u);
    // 3H and 7H extend the run at both ends and 9S completes the nines, while KC fits nowhere. The
    // fitting cards come as one action, not as a choice between them.
    EXPECT_EQ(actions[0].getCardCollection(), cards("3H 7H 9S"));

    State both;
    giveMeld(Access::seat(both, 1), "9C 9D 9S");
    giveMeld(Access::seat(both, 2), "6H 7H 8H");
    Access::seat(both, 0).setCardCollection(cards("9H 2C"));
    Access::setTurn(both, Action::createShowAction({}), 0, 0);
    Access::deck(both).push_back(card("KH"));
    StateEvents events;
    // 9H fits both the nines of seat 1 and the run of seat 2. It must go to the run, although seat
    // 1 comes earlier in turn order.
    both.applyAction(Action::createConsignAction(cards("9H")), events);
    EXPECT_EQ(both.getPlayerState(2).getDrelCollection()[0], cards("6H 7H 8H 9H"));
    EXPECT_EQ(both.getPlayerState(1).getDrelCollection()[0], cards("9C 9D 9S"));
    // The owner of the meld also records the card as laid off by someone else.
    EXPECT_EQ(both.getPlayerState(2).getOtherConsignedCollection(), cards("9H"));
    EXPECT_EQ(eventIds(events), (std::vector<unsigned>{10}));
    EXPECT_EQ(both.getNextPlayerIndex(), 1);
}

TEST(StateRulesTest, LayingOffTheLastCardAfterAFinalCaptureMakesTheCapturerPay) {
    State state;
    giveMeld(Access::seat(state, 0), "3S 4S 5S");
    giveMeld(Access::seat(state, 1), "6H 7H 8H");
    Access::seat(state, 0).setCardCollection(cards("9H"));
    // Marks seat 2 as the one who pays if this hand wins outright.
    Access::setFirstFinalCapturer(state, 2);
    Access::setTurn(state, Action::createShowAction({}), 0, 0);
    // 9H extends seat 1's run and empties the hand, which turns the lay-off into a full instant
    // win. Seat 2 bears the whole 15, and seat 1 is released.
    state.applyAction(Action::createConsignAction(cards("9H")));
    EXPECT_EQ(state.getPlayerState(0).getRanking(), PlayerRanking::FullInstantWin);
    EXPECT_EQ(state.getPlayerState(2).getRanking(), PlayerRanking::Compensating);
    EXPECT_EQ(state.getReward(2), -15.0f);
    EXPECT_EQ(state.getReward(0), 15.0f);
    EXPECT_EQ(state.getPlayerState(1).getRanking(), PlayerRanking::Released);
}

TEST(StateRulesTest, RandomGamesAreRepeatableAndEventsDoNotChangeThem) {
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        core::seedGenerators(seed);
        State start = StateBuilder().build();
        State quiet = start;
        State loud = start;
        core::seedGenerators(seed + 100);
        while (!quiet.isOver()) {
            quiet.applyRandomAction();
        }
        // Both games must start from the same generator state, since the first one has used it up
        // to its own end.
        core::seedGenerators(seed + 100);
        while (!loud.isOver()) {
            StateEvents events;
            auto const actions = loud.getActions();
            ASSERT_FALSE(actions.empty());
            Action chosen;
            unsigned k = 0;
            for (auto const& a : actions) {
                // Picks evenly in one pass: action k replaces the choice with chance 1/k, so with
                // three actions the second survives with 1/2 * 2/3 = 1/3. The first draw can only
                // be 1, so chosen is set whenever there is an action. The draws have to mirror
                // those of applyRandomAction, or the two games drift apart.
                if (std::uniform_int_distribution<unsigned>(1, ++k)(
                        core::RandomSeed::minimalStandard()) == 1) {
                    chosen = a;
                }
            }
            loud.applyAction(chosen, events);
        }
        EXPECT_TRUE(quiet == loud) << seed;
    }
}

} // namespace
} // namespace engine_kiro::drel
