#include "rules/drel/ai/HandValue.hpp"

#include "tests/rules/drel/CardNotation.hpp"
#include "tests/rules/drel/SearchPositions.hpp"

#include <gtest/gtest.h>

namespace engine_kiro::drel::ai {
namespace {

using drel_test::cards;

// The discard costs from one arrangement of the whole hand are those of arranging each rest,
// over the hands of many dealt games and of games played on with captured cards in hand.
TEST(HandValueTest, DiscardCostsFromOneArrangementMatchArrangingEveryRest) {
    unsigned checked = 0;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        State state = testing::dealtState(seed);
        for (unsigned move = 0; move < 40 && !state.isOver(); ++move) {
            auto const& me =
                state.getPlayerState(static_cast<unsigned>(state.getNextPlayerIndex()));
            CardCollection const hand = me.getCardCollection();
            CardCollection const captured = me.getCapturedCollection();
            HandValue::DiscardCosts const costs(hand, captured);
            CardCollection const live = cards("As 5h 9d Kc 7s 8c");
            HandValue::DiscardCosts const liveCosts(hand, captured, live, false);
            for (Card const discard : hand) {
                CardCollection rest = hand;
                rest.remove(discard);
                ASSERT_EQ(costs.after(discard), HandValue::holdingCost(rest, captured));
                ASSERT_EQ(liveCosts.after(discard),
                          HandValue::liveHoldingCost(rest, captured, live, false));
                ++checked;
            }
            // The first move captures when it may; the last draws or throws the highest card.
            std::vector<Action> const moves = state.getActions();
            state.applyAction(move % 2 == 0 ? moves.front() : moves.back());
        }
    }
    EXPECT_GT(checked, 1000u);
}

struct LiveCase {
    char const* cards;
    char const* live;
    int nearMelds;
};

class LiveNearMeldTest : public ::testing::TestWithParam<LiveCase> {};

TEST_P(LiveNearMeldTest, CountsOnlyNearMeldsACardOfTheLiveOnesCompletes) {
    LiveCase const& c = GetParam();
    EXPECT_EQ(HandValue::countLiveNearMelds(cards(c.cards), cards(c.live)), c.nearMelds)
        << c.cards << " / " << c.live;
}

INSTANTIATE_TEST_SUITE_P(Table, LiveNearMeldTest,
                         ::testing::Values(LiveCase{"7h 8h", "", 0}, LiveCase{"7h 8h", "6h", 1},
                                           LiveCase{"7h 8h", "9h", 1},
                                           LiveCase{"7h 8h", "6s 9c", 0},
                                           LiveCase{"7h 9h", "8h", 1},
                                           LiveCase{"7h 9h", "6h 10h", 0},
                                           LiveCase{"7h 7s", "7d", 1}, LiveCase{"7h 7s", "8h", 0},
                                           LiveCase{"Ah 2h", "3h", 1}, LiveCase{"Qh Kh", "Ah", 0}));

TEST(HandValueTest, AFinalDiscardCountsNoNearMeldsAndADeadOneIsNoReasonToKeepACard) {
    CardCollection const hand = cards("7h 8h Ks 2c 3c 4c");
    // All the cards that would complete 7h 8h are live: kept near-meld, 13 points left.
    EXPECT_EQ(HandValue::liveHoldingCost(hand, CardCollection(), cards("6h 9h"), false),
              15 + 13 - HandValue::kNearMeldWorth);
    EXPECT_EQ(HandValue::liveHoldingCost(hand, CardCollection(), cards("6h 9h"), true), 15 + 13);
    EXPECT_EQ(HandValue::liveHoldingCost(hand, CardCollection(), CardCollection(), false), 15 + 13);
    EXPECT_EQ(HandValue::holdingCost(hand, CardCollection()), 15 + 13 - HandValue::kNearMeldWorth);
}

} // namespace
} // namespace engine_kiro::drel::ai
