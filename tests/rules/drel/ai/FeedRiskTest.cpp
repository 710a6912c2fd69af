#include "rules/drel/ai/FeedRisk.hpp"

#include "rules/drel/ai/PlayoutPolicy.hpp"
#include "tests/rules/drel/CardNotation.hpp"
#include "tests/rules/drel/StateTestAccess.hpp"

#include <gtest/gtest.h>

namespace engine_kiro::drel::ai {
namespace {

using drel_test::card;
using drel_test::cards;

struct PairsCase {
    char const* pool;
    char const* card;
    unsigned pairs;
};

class PartnerPairsTest : public ::testing::TestWithParam<PairsCase> {};

TEST_P(PartnerPairsTest, CountsThePairsThatMeldWithTheCard) {
    PairsCase const& c = GetParam();
    EXPECT_EQ(FeedRisk::partnerPairs(cards(c.pool), card(c.card)), c.pairs) << c.pool;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PartnerPairsTest,
    ::testing::Values(PairsCase{"", "7h", 0}, PairsCase{"7s", "7h", 0}, PairsCase{"7s 7c", "7h", 1},
                      PairsCase{"7s 7c 7d", "7h", 3}, PairsCase{"6h 8h", "7h", 1},
                      PairsCase{"5h 6h 8h 9h", "7h", 3}, PairsCase{"6h 8s", "7h", 0},
                      PairsCase{"2s 3s", "As", 1}, PairsCase{"Qs Ks", "As", 0},
                      PairsCase{"Jd Qd", "Kd", 1}, PairsCase{"5h 6h 7s 7c", "7h", 2}));

// Seat 0 has drawn and discards; seat 1 answers. In sight of seat 0: its hand, seat 2's
// discard Qs and seat 3's discard Kc. Seats 1 to 3 hold `first`, `second` and `third`.
State position(char const* hand, char const* first, char const* second = "2d 3h 9c",
               char const* third = "4d 5c 10d") {
    State state;
    StateTestAccess::seat(state, 0).setCardCollection(cards(hand));
    StateTestAccess::seat(state, 1).setCardCollection(cards(first));
    StateTestAccess::seat(state, 2).setCardCollection(cards(second) | cards("Qs"));
    StateTestAccess::seat(state, 2).play(card("Qs"));
    StateTestAccess::seat(state, 3).setCardCollection(cards(third) | cards("Kc"));
    StateTestAccess::seat(state, 3).play(card("Kc"));
    StateTestAccess::setTurn(state, Action::createDrawAction(), 0, 0);
    return state;
}

char const* const kHand = "Ks Kh 2c 3c 4c 6d 7d 8d 9s";

TEST(FeedRiskTest, ACardWhosePartnersAreInSightIsSafe) {
    // Ks: Kh is in hand and Kc discarded, so no two kings are unseen; Qs is discarded, so no
    // run Js Qs Ks. Kh: Jh Qh are unseen.
    State const state = position(kHand, "Jh Qh 5s 6s");
    EXPECT_FLOAT_EQ(FeedRisk::expectedLoss(state, 0, card("Ks")), 0.0f);
    EXPECT_GT(FeedRisk::expectedLoss(state, 0, card("Kh")), 0.0f);
    EXPECT_FALSE(FeedRisk::unseenBy(state, 0).contains(card("Qs")));
    EXPECT_TRUE(FeedRisk::unseenBy(state, 0).contains(card("Jh")));
}

TEST(FeedRiskTest, TheRiskIsJudgedFromWhatTheDiscarderSeesNotFromTheNextHand) {
    // The same unseen cards, split differently between seats 1 and 2.
    State const holds = position(kHand, "Jh Qh 5s", "2d 3h 9c");
    State const lacks = position(kHand, "2d 3h 9c", "Jh Qh 5s");
    EXPECT_TRUE(FeedRisk::takeableIn(holds, 0, card("Kh")));
    EXPECT_FALSE(FeedRisk::takeableIn(lacks, 0, card("Kh")));
    for (Card const discard : cards(kHand)) {
        EXPECT_FLOAT_EQ(FeedRisk::expectedLoss(holds, 0, discard),
                        FeedRisk::expectedLoss(lacks, 0, discard));
    }
}

TEST(FeedRiskTest, TheAnsweringSeatSkipsFinishedSeatsAndAFinalDiscardMovesFour) {
    State state = position(kHand, "Jh Qh 5s 6s");
    EXPECT_EQ(FeedRisk::answeringSeat(state, 0), 1u);
    EXPECT_EQ(FeedRisk::captureAmount(state, 0, 1), 1);
    StateTestAccess::seat(state, 1).setRanking(PlayerRanking::Burnt);
    EXPECT_EQ(FeedRisk::answeringSeat(state, 0), 2u);
    for (char const* name : {"As", "2s", "3s"}) {
        StateTestAccess::seat(state, 0).draw(card(name));
        StateTestAccess::seat(state, 0).play(card(name));
    }
    EXPECT_EQ(FeedRisk::captureAmount(state, 0, 2), 4);
    StateTestAccess::seat(state, 2).setRanking(PlayerRanking::Burnt);
    StateTestAccess::seat(state, 3).setRanking(PlayerRanking::Burnt);
    EXPECT_EQ(FeedRisk::answeringSeat(state, 0), FeedRisk::kNoSeat);
    EXPECT_FLOAT_EQ(FeedRisk::expectedLoss(state, 0, card("Kh")), 0.0f);
}

// Ks and Kh cost the hand the same to throw; the rule of thumb throws the higher, Kh, which the
// next seat may take. With a feed weight the play-outs throw the safe Ks instead.
TEST(FeedRiskTest, AWeighedPlayoutThrowsTheSaferOfTwoEqualDiscards) {
    State const state = position(kHand, "Jh Qh 5s 6s");
    CardCollection const legal = cards(kHand);
    EXPECT_EQ(PlayoutPolicy::bestDiscard(cards(kHand), CardCollection(), legal), card("Kh"));
    EXPECT_EQ(PlayoutPolicy::safestDiscard(state, legal, 0.0f), card("Kh"));
    EXPECT_EQ(PlayoutPolicy::safestDiscard(state, legal, 3.0f), card("Ks"));

    PlayoutPolicy policy(0.0f);
    policy.setSearcher(0);
    policy.setFeedWeights(3.0f, 0.0f);
    std::minstd_rand generator(1);
    EXPECT_EQ(policy.chooseAction(state, generator).getCard(), card("Ks"));
    policy.setFeedWeights(0.0f, 3.0f);
    EXPECT_EQ(policy.chooseAction(state, generator).getCard(), card("Kh"));
}

} // namespace
} // namespace engine_kiro::drel::ai
