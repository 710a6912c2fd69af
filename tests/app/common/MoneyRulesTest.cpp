#include "Classes/common/MoneyRules.hpp"
#include "Classes/components/DataKeys.hpp"
#include "Classes/components/Preferences.hpp"
#include "rules/drel/StateBuilder.hpp"
#include "tests/app/SaveFileFixture.hpp"

#include <limits>

namespace drel {
namespace {

class MoneyRulesTest : public testing::SaveFileFixture {};

TEST_F(MoneyRulesTest, BrokeBelowTheSmallestBet) {
    EXPECT_FALSE(MoneyRules::isBroke());
    zo::set<keys::Money>(2000LL, 0u);
    EXPECT_FALSE(MoneyRules::isBroke());
    zo::set<keys::Money>(1999LL, 0u);
    EXPECT_TRUE(MoneyRules::isBroke());
}

TEST_F(MoneyRulesTest, TheHighestAffordableLevelIsTheLastBetTheMoneyCovers) {
    struct Row {
        long long money;
        int level;
    };
    for (const Row row : {Row{-5, -1}, Row{1999, -1}, Row{2000, 0}, Row{99'999, 2}, Row{100'000, 3},
                          Row{std::numeric_limits<long long>::max(), 11}}) {
        EXPECT_EQ(MoneyRules::highestAffordableLevel(row.money), row.level) << row.money;
    }
}

TEST_F(MoneyRulesTest, RewardsAddToTheStoredMoney) {
    zo::set<keys::BetLevel>(4);
    MoneyRules::payRewardedVideo();
    EXPECT_EQ(zo::get<keys::Money>(0u), 100000);
    MoneyRules::grantRescue();
    EXPECT_EQ(zo::get<keys::Money>(0u), 105000);
    EXPECT_EQ(zo::get<keys::BetLevel>(), 0u);
    restart();
    EXPECT_EQ(zo::get<keys::Money>(0u), 105000) << "stored with its digest";
}

// The bonus break pays at most once in five minutes, except to a player who cannot cover the
// smallest bet; a last payment ahead of the clock (set back) does not block it.
TEST_F(MoneyRulesTest, TheBonusBreakPaysOnceInAPauseUnlessThePlayerIsBroke) {
    constexpr long long kPause = MoneyRules::kRewardedVideoPauseSeconds;
    EXPECT_EQ(MoneyRules::secondsUntilRewardedVideo(), 0);
    EXPECT_TRUE(MoneyRules::payRewardedVideo());
    EXPECT_EQ(zo::get<keys::Money>(0u), 100000);
    EXPECT_EQ(MoneyRules::secondsUntilRewardedVideo(), kPause);
    EXPECT_FALSE(MoneyRules::payRewardedVideo());
    EXPECT_EQ(zo::get<keys::Money>(0u), 100000) << "nothing paid twice in a row";
    now += kPause - 1;
    EXPECT_EQ(MoneyRules::secondsUntilRewardedVideo(), 1);
    EXPECT_FALSE(MoneyRules::payRewardedVideo());
    now += 1;
    EXPECT_TRUE(MoneyRules::payRewardedVideo());
    EXPECT_EQ(zo::get<keys::Money>(0u), 150000);

    zo::set<keys::Money>(1999LL, 0u); // broke: the break is always there
    EXPECT_EQ(MoneyRules::secondsUntilRewardedVideo(), 0);
    EXPECT_TRUE(MoneyRules::payRewardedVideo());
    EXPECT_EQ(zo::get<keys::Money>(0u), 51999);

    now -= 3600; // the clock set back: the last payment lies ahead of it
    EXPECT_EQ(MoneyRules::secondsUntilRewardedVideo(), 0);
    restart();
    now += 3600;
    EXPECT_EQ(MoneyRules::secondsUntilRewardedVideo(), kPause) << "kept in the file";
}

TEST_F(MoneyRulesTest, CreditsAreExactAndHeldAtTheTopOfTheRange) {
    constexpr long long kTop = std::numeric_limits<long long>::max();
    zo::set<keys::Money>(5000000000001LL, 0u);
    MoneyRules::payRewardedVideo();
    EXPECT_EQ(zo::get<keys::Money>(0u), 5000000050001);

    zo::set<keys::Money>(kTop - 10000, 0u);
    now += MoneyRules::kRewardedVideoPauseSeconds;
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
    EXPECT_EQ(MoneyRules::chargeForAbandoning(), 50000);
    EXPECT_EQ(zo::get<keys::Money>(0u), 0);
    EXPECT_FALSE(zo::get<keys::CanContinueGame>());

    zo::set<keys::Money>(70000LL, 0u);
    zo::set<keys::BetLevel>(0);
    EXPECT_EQ(MoneyRules::chargeForAbandoning(), 20000);
    EXPECT_EQ(zo::get<keys::Money>(0u), 50000);
}

// The charge is ten of the saved game's own stake, whatever level was chosen since, and the
// abandoned game is gone from the file: nothing can reopen it.
TEST_F(MoneyRulesTest, AbandoningChargesTheGamesStakeAndRemovesTheSavedGame) {
    zo::set<keys::Money>(1000000LL, 0u);
    zo::set<keys::BetLevel>(2); // 20000, the bet the game was dealt at
    EXPECT_EQ(MoneyRules::fixStakeForNewGame(), 20000);
    zo::set<keys::SavedGame>(engine_kiro::drel::StateBuilder().build());
    zo::set<keys::CanContinueGame>(true);
    zo::set<keys::BetLevel>(0); // lowered just before abandoning
    EXPECT_EQ(MoneyRules::gameStake(), 20000);
    EXPECT_EQ(MoneyRules::abandonCharge(), 200000);
    EXPECT_EQ(MoneyRules::chargeForAbandoning(), 200000);
    EXPECT_EQ(zo::get<keys::Money>(0u), 800000);
    restart();
    EXPECT_EQ(zo::get<keys::GameStake>(), 20000);
    EXPECT_FALSE(zo::get<keys::CanContinueGame>());
    EXPECT_FALSE(
        Preferences::getInstance().getGameData().contains(std::to_string(keys::SavedGame::key)));
}

// Only a bet of the table is a stake: a damaged or missing value plays at the stored level.
TEST_F(MoneyRulesTest, AStakeThatIsNoBetCountsAsTheStoredLevel) {
    zo::set<keys::BetLevel>(1);
    for (long long stored : {0LL, -2000LL, 2001LL, 1LL << 62}) {
        zo::set<keys::GameStake>(stored);
        EXPECT_EQ(MoneyRules::gameStake(), 5000) << stored;
    }
}

// A hand-edited file may hold a debt: abandoning takes nothing from it and gives nothing back.
TEST_F(MoneyRulesTest, AbandoningWithADebtChargesNothing) {
    zo::set<keys::Money>(-5000LL, 0u);
    zo::set<keys::CanContinueGame>(true);
    EXPECT_EQ(MoneyRules::chargeForAbandoning(), 0);
    EXPECT_EQ(zo::get<keys::Money>(0u), -5000);
    EXPECT_FALSE(zo::get<keys::CanContinueGame>());
}

TEST_F(MoneyRulesTest, ALevelOutsideTheTableCountsAsTheSmallest) {
    zo::set<keys::BetLevel>(40);
    EXPECT_EQ(MoneyRules::currentBet(), 2000);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(MoneyRules::betForLevel(11), 999999995904);
}

} // namespace
} // namespace drel
