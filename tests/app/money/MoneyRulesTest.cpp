/*
 * Checks the rules that change the player's money outside a round: rewards, the rescue, the charge
 * for leaving a game, and the bet table behind them. Each test sets the save keys, calls a rule
 * and reads the keys back. Money starts at 50000, and restart() shows that a value survives being
 * saved and loaded.
 */
#include "Classes/common/MoneyRules.hpp"
#include "Classes/components/DataKeys.hpp"
#include "tests/app/SaveFileFixture.hpp"

#include <limits>

namespace drel {
namespace {

class MoneyRulesTest : public testing::SaveFileFixture {};

TEST_F(MoneyRulesTest, BrokeBelowTheSmallestBet) {
    EXPECT_FALSE(MoneyRules::isBroke());
    // The smallest bet is 2000, and holding exactly that is still enough to play.
    zo::set<keys::Money>(2000LL, 0u);
    EXPECT_FALSE(MoneyRules::isBroke());
    zo::set<keys::Money>(1999LL, 0u);
    EXPECT_TRUE(MoneyRules::isBroke());
}

TEST_F(MoneyRulesTest, RewardsAddToTheStoredMoney) {
    zo::set<keys::BetLevel>(4);
    MoneyRules::payRewardedVideo();
    EXPECT_EQ(zo::get<keys::Money>(0u), 100000);
    // The rescue adds 5000 and also puts the bet back to the smallest level.
    MoneyRules::grantRescue();
    EXPECT_EQ(zo::get<keys::Money>(0u), 105000);
    EXPECT_EQ(zo::get<keys::BetLevel>(), 0u);
    restart();
    EXPECT_EQ(zo::get<keys::Money>(0u), 105000) << "stored with its digest";
}

TEST_F(MoneyRulesTest, CreditsAreExactAndHeldAtTheTopOfTheRange) {
    constexpr long long kTop = std::numeric_limits<long long>::max();
    // At this size a float moves in steps of 524288, so the exact last digit shows that the sum is
    // made in integers.
    zo::set<keys::Money>(5000000000001LL, 0u);
    MoneyRules::payRewardedVideo();
    EXPECT_EQ(zo::get<keys::Money>(0u), 5000000050001);

    // The video pays 50000 but there is room for 10000, so the sum stops at the top instead of
    // wrapping round.
    zo::set<keys::Money>(kTop - 10000, 0u);
    MoneyRules::payRewardedVideo(); // overflowed a signed 64-bit sum
    EXPECT_EQ(zo::get<keys::Money>(0u), kTop);
    MoneyRules::grantRescue();
    EXPECT_EQ(zo::get<keys::Money>(0u), kTop);
    restart();
    EXPECT_EQ(zo::get<keys::Money>(0u), kTop);

    EXPECT_EQ(MoneyRules::addToMoney(2, std::numeric_limits<long long>::min()),
              std::numeric_limits<long long>::min());
    EXPECT_EQ(MoneyRules::addToMoney(2, -1), std::numeric_limits<long long>::min());
    EXPECT_EQ(MoneyRules::addToMoney(2, kTop), -1);
}

TEST_F(MoneyRulesTest, AbandoningChargesTenBetsButNeverBelowZero) {
    zo::set<keys::CanContinueGame>(true);
    zo::set<keys::BetLevel>(1); // 5000
    // Ten bets of 5000 take the whole opening 50000, and the saved game can no longer be
    // continued.
    EXPECT_EQ(MoneyRules::chargeForAbandoning(), 50000);
    EXPECT_EQ(zo::get<keys::Money>(0u), 0);
    EXPECT_FALSE(zo::get<keys::CanContinueGame>());

    zo::set<keys::Money>(70000LL, 0u);
    zo::set<keys::BetLevel>(0);
    // Ten bets of 2000. The charge is made although the call above has already cleared
    // CanContinueGame.
    EXPECT_EQ(MoneyRules::chargeForAbandoning(), 20000);
    EXPECT_EQ(zo::get<keys::Money>(0u), 50000);
}

// A hand-edited file may hold a debt: abandoning takes nothing from it and gives nothing back.
TEST_F(MoneyRulesTest, AbandoningWithADebtChargesNothing) {
    zo::set<keys::Money>(-5000LL, 0u);
    zo::set<keys::CanContinueGame>(true);
    // Nothing is charged, yet the game is still given up.
    EXPECT_EQ(MoneyRules::chargeForAbandoning(), 0);
    EXPECT_EQ(zo::get<keys::Money>(0u), -5000);
    EXPECT_FALSE(zo::get<keys::CanContinueGame>());
}

TEST_F(MoneyRulesTest, ALevelOutsideTheTableCountsAsTheSmallest) {
    zo::set<keys::BetLevel>(40);
    EXPECT_EQ(MoneyRules::currentBet(), 2000);
    EXPECT_EQ(errors.size(), 1u);
    // 10^12 as the nearest float, whose steps there are 65536.
    EXPECT_EQ(MoneyRules::betForLevel(11), 999999995904);
}

} // namespace
} // namespace drel
