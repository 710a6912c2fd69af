#include "Classes/common/GameStatistics.hpp"
#include "Classes/common/MoneyRules.hpp"
#include "Classes/interfaces/home-scene/layer/BettingDialog.hpp"
#include "control/core/StateListenerList.hpp"
#include "libraries/zo-library/Classes/dialog/DialogManager.hpp"
#include "rules/drel/StateListeners.hpp"
#include "tests/app/game-scene/ScriptedHuman.hpp"
#include "tests/app/game-scene/TableFixture.hpp"

#include <array>
#include <cmath>

namespace drel {
namespace {

namespace rules = engine_kiro::drel;

// The stake of a game is the bet it was dealt at: a bet chosen at the table while the game runs
// waits for the next deal, and every payment and the statistics of the game use its own stake.
class TableStakeTest : public testing::TableFixture {
  protected:
    static constexpr long long kRich = 50'000'000;

    bool humanPrompted() const {
        UserPlayer* seat = human();
        return seat != nullptr &&
               (seat->getPlayButton()->isVisible() || seat->getDrawButton()->isVisible() ||
                seat->getCaptureButton()->isVisible() || seat->getShowButton()->isVisible());
    }

    // Chooses a bet level through the table's bet button, as a player does mid-game.
    void chooseBetAtTheTable(int level) {
        gameScene->onBettingButtonPressed();
        frames(60);
        auto* dialog =
            dynamic_cast<BettingDialog*>(zo::dialog::DialogManager::getInstance().getTopDialog());
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(dialog->getTitleLabel(), nullptr);
        EXPECT_EQ(dialog->getTitleLabel()->getKey(), BettingDialog::kNextGameTitleKey);
        dialog->onLevelButtonPressed(level);
        dialog->onPlayButtonPressed();
        frames(60);
    }

    // Plays to the results; the points each seat got in the game come back.
    std::array<float, 4> playToResults() {
        std::array<float, 4> points{};
        engine_kiro::core::StateListenerList list;
        list.addListener<rules::PointsChangedListener>(
            [&](unsigned seat, float change) { points[seat] += change; }, -1000);
        EXPECT_TRUE(playUntilResults(person)) << "the game did not end";
        return points;
    }

    testing::ScriptedHuman person{[this] { return human(); }};
};

TEST_F(TableStakeTest, ABetChosenMidGameAppliesFromTheNextGameAndEveryPaymentUsesTheStake) {
    zo::set<keys::Money>(kRich, 0u);
    zo::set<keys::BetLevel>(0u);
    ASSERT_NE(open(false), nullptr);
    const long long stake = MoneyRules::betForLevel(0);
    ASSERT_TRUE(runUntil([&] { return humanPrompted(); }));
    std::array<long long, 4> before{};
    for (unsigned p = 0; p < 4; ++p) {
        before[p] = zo::get<keys::Money>(p);
    }
    chooseBetAtTheTable(3);
    EXPECT_EQ(zo::get<keys::BetLevel>(), 3u) << "the choice is kept for the next game";
    EXPECT_EQ(MoneyRules::gameStake(), stake);
    EXPECT_EQ(gameScene->getBettingLabel()->getString(), "2K");

    const std::array<float, 4> points = playToResults();
    for (unsigned p = 0; p < 4; ++p) {
        EXPECT_EQ(zo::get<keys::Money>(p) - before[p], std::llround(points[p]) * stake)
            << "seat " << p;
    }
    const GameStatistics stats = GameStatistics::load();
    ASSERT_EQ(stats.gamesPlayed(), 1);
    EXPECT_EQ(stats.bestGame(), zo::get<keys::Money>(0u) - before[0])
        << "the statistics record the money that moved";

    // The next deal takes the bet chosen.
    now += 3;
    tapNode(gameScene->getContinueButton());
    ASSERT_TRUE(runUntil([&] { return !resultsShown() && gameScene->isUpdating(); }));
    EXPECT_EQ(MoneyRules::gameStake(), MoneyRules::betForLevel(3));
    EXPECT_EQ(gameScene->getBettingLabel()->getString(), "100K");
}

TEST_F(TableStakeTest, ASavedGameContinuesAtItsOwnStakeWhateverTheLobbyChoseSince) {
    zo::set<keys::Money>(kRich, 0u);
    zo::set<keys::BetLevel>(1u);
    ASSERT_NE(open(false), nullptr);
    ASSERT_TRUE(runUntil([&] { return humanPrompted(); }));
    leave();
    // The lobby's slider (or the bet dialog) writes another level before Continue.
    zo::set<keys::BetLevel>(4u);
    Preferences::getInstance().reload();
    ASSERT_TRUE(zo::get<keys::CanContinueGame>());
    ASSERT_NE(open(true), nullptr);
    frames(3);
    EXPECT_EQ(MoneyRules::gameStake(), MoneyRules::betForLevel(1));
    EXPECT_EQ(MoneyRules::abandonCharge(), 10 * MoneyRules::betForLevel(1));
    std::array<long long, 4> before{};
    for (unsigned p = 0; p < 4; ++p) {
        before[p] = zo::get<keys::Money>(p);
    }
    const std::array<float, 4> points = playToResults();
    for (unsigned p = 0; p < 4; ++p) {
        EXPECT_EQ(zo::get<keys::Money>(p) - before[p],
                  std::llround(points[p]) * MoneyRules::betForLevel(1))
            << "seat " << p;
    }
}

} // namespace
} // namespace drel
