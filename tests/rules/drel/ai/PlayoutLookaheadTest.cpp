#include "rules/drel/ai/PlayoutLookahead.hpp"

#include "rules/core/RandomSeed.hpp"
#include "tests/rules/drel/CardNotation.hpp"
#include "tests/rules/drel/StateTestAccess.hpp"

#include <gtest/gtest.h>

namespace engine_kiro::drel::ai {
namespace {

using drel_test::card;
using drel_test::cards;

void seatWith(State& state, int seat, char const* hand, char const* played, char const* meld) {
    PlayerState& player = StateTestAccess::seat(state, seat);
    player.setCardCollection(cards(hand) | cards(played) | cards(meld));
    for (Card const discard : cards(played)) {
        player.play(discard);
    }
    if (!cards(meld).isEmpty()) {
        player.show(cards(meld));
    }
}

// The last turn of a game (the pile is empty): seat 0 makes its final discard, then shows its
// two melds and lays off what fits seat 2's run 10h Jh Qh. The rule of thumb throws Kh, the
// higher of its two loose cards, and is left with Qs; throwing Qs instead lets Kh go onto the
// run, which empties the hand and wins at once.
State finalDiscard() {
    State state;
    seatWith(state, 0, "Kh Qs 2c 3c 4c 5d 6d 7d", "As 3d 5h", "");
    seatWith(state, 1, "2s 9h 10c Jc Qc Kd 4h", "4s 8h 9c Jd", "5s 6s 7s");
    seatWith(state, 2, "3s 9s Js Qd Kc 2h", "Ac 10s 6c 2d", "10h Jh Qh");
    seatWith(state, 3, "Ad Ah 3h 4d 7c 9d 10d", "Ks 5c 6h 7h", "8s 8d 8c");
    StateTestAccess::setTurn(state, Action::createDrawAction(), 0, 0);
    return state;
}

class PlayoutLookaheadTest : public ::testing::Test {
  protected:
    void TearDown() override { core::RandomSeed::seedFromDevice(); }
};

TEST_F(PlayoutLookaheadTest, TheSearchedDiscardFindsTheLayOffTheRuleOfThumbMisses) {
    State const state = finalDiscard();
    CardCollection all;
    for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
        all |= state.getPlayerState(seat).getOwningCollection() |
               CardCollection(state.getPlayerState(seat).getPlayedCollection());
    }
    ASSERT_EQ(all, CardCollection::fullDeck());
    PlayoutPolicy policy(0.0f);
    policy.setSearcher(0);
    std::minstd_rand generator(7);
    EXPECT_EQ(policy.chooseAction(state, generator).getCard(), card("Kh"));

    core::RandomSeed::seed(3);
    PlayoutLookahead lookahead({2, 4, 1, 0.0f});
    EXPECT_EQ(lookahead.searchDiscard(policy, state, generator), card("Qs"));

    State game = state;
    lookahead.playToEnd(policy, game, 0, generator);
    ASSERT_TRUE(game.isOver());
    EXPECT_EQ(game.getPlayerState(0).getRanking(), PlayerRanking::FullInstantWin);
}

TEST_F(PlayoutLookaheadTest, WithOneCandidateOrAHighMarginThePolicyDecides) {
    State const state = finalDiscard();
    PlayoutPolicy policy(0.0f);
    policy.setSearcher(0);
    core::RandomSeed::seed(3);
    std::minstd_rand generator(7);
    EXPECT_FALSE(PlayoutLookahead({1, 4, 1, 0.0f}).isActive());
    EXPECT_EQ(PlayoutLookahead({2, 4, 1, 100.0f}).searchDiscard(policy, state, generator),
              card("Kh"));
}

} // namespace
} // namespace engine_kiro::drel::ai
