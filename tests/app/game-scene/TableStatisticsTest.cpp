/*
 * Checks that finished games reach the stored statistics once each and that the table can show
 * them. The first test plays four games with a scripted person, keeps its own record beside the
 * table's, then reloads the store and compares the two. The later tests open the statistics dialog
 * with the menu button and with a key.
 */
#include "Classes/common/GameStatistics.hpp"
#include "Classes/common/MoneyRules.hpp"
#include "Classes/common/StatisticsChart.hpp"
#include "Classes/common/StatisticsDialog.hpp"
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

class TableStatisticsTest : public testing::TableFixture {
  protected:
    static constexpr int kGames = 4;

    // Plays until the results show; the human's points of the game come back.
    float playOneGame() {
        // Captured by reference in the listener below. Being declared before the list, it is
        // destroyed after it. Only the changes of seat 0, the human, are added up.
        float points = 0.0f;
        engine_kiro::core::StateListenerList list;
        list.addListener<rules::PointsChangedListener>(
            [&](unsigned seat, float change) { points += seat == 0 ? change : 0.0f; }, -1000);
        EXPECT_TRUE(playUntilResults(person)) << "the game did not end";
        return points;
    }

    void startNextGame() {
        now += 3; // past the guard against a double press of continue
        tapNode(gameScene->getContinueButton());
        // Waiting for the results to go is not enough: the new game must also be updating before
        // the scripted person plays on.
        ASSERT_TRUE(runUntil([&] { return !resultsShown() && gameScene->isUpdating(); }));
    }

    testing::ScriptedHuman person{[this] { return human(); }};
};

TEST_F(TableStatisticsTest, GamesPlayedAtTheTableReadBackExactlyAfterARestart) {
    // Enough chips that every game ends with the offer of another.
    zo::set<keys::Money>(50'000'000LL, 0u);
    ASSERT_NE(open(false), nullptr);
    // Read once, as the bet is not changed during the four games.
    const long long bet = MoneyRules::currentBet();
    GameStatistics expected;
    std::vector<long long> moneySeries;
    for (int game = 0; game < kGames; ++game) {
        const float points = playOneGame();
        ASSERT_TRUE(gameScene->getContinueButton()->isVisible()) << "game " << game;
        // A reference to the finished game, so it is used up before startNextGame() deals another.
        rules::State const& finished = *state();
        moneySeries.push_back(zo::get<keys::Money>(0u));
        // Repeats what the table should have stored: the money change is the rounded points times
        // the bet, so -2 points give -2 * bet, and the last value is the money after payment.
        // record() must accept each game as a new one.
        ASSERT_TRUE(
            expected.record({GameStatistics::gameIdOf(finished), GameStatistics::endingOf(finished),
                             GameStatistics::isFirstPlace(finished.getPlayerState(0).getRanking()),
                             std::llround(points) * bet, moneySeries.back()}));
        // The last game is left on its results, because the reopened table has to find it
        // finished.
        if (game + 1 < kGames) {
            startNextGame();
        }
    }
    // A new run of the program: the store is written and read again, the finished table shows
    // its results again (it must not count twice), and the statistics open from the menu.
    leave();
    Preferences::getInstance().reload();
    ASSERT_NE(open(true), nullptr);
    frames(3);
    ASSERT_TRUE(resultsShown());

    const GameStatistics stored = GameStatistics::load();
    // A fifth game here would mean that showing the old results again had counted them again.
    EXPECT_EQ(stored.gamesPlayed(), kGames);
    EXPECT_EQ(stored.firstPlaces(), expected.firstPlaces());
    for (std::size_t ending = 0; ending < kGameEndingCount; ++ending) {
        EXPECT_EQ(stored.endingCount(GameEnding(ending)), expected.endingCount(GameEnding(ending)))
            << "ending " << ending;
    }
    EXPECT_EQ(stored.bestGame(), expected.bestGame());
    EXPECT_EQ(stored.worstGame(), expected.worstGame());
    // Compares order as well as amounts, with the earliest game first.
    EXPECT_EQ(stored.recentMoney(), moneySeries);

    gameScene->onButtonMenuPressed();
    frames(30);
    auto* dialog =
        dynamic_cast<StatisticsDialog*>(zo::dialog::DialogManager::getInstance().getTopDialog());
    ASSERT_NE(dialog, nullptr) << "the table's menu opens the statistics";
    // The dialog's lines are built from the test's own record, so this covers the path from the
    // store to the screen.
    EXPECT_EQ(dialog->getShownLines(), StatisticsDialog::figureLines(expected));
    ASSERT_NE(dialog->getChart(), nullptr);
    EXPECT_FALSE(dialog->getChart()->isEmpty());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
} // namespace drel

namespace drel {
namespace {

class TableStatisticsReachTest : public testing::TableFixture {
  protected:
    // Gives null when no dialog is open and also when the top one is of another type.
    StatisticsDialog* shownStatistics() {
        return dynamic_cast<StatisticsDialog*>(
            zo::dialog::DialogManager::getInstance().getTopDialog());
    }
};

TEST_F(TableStatisticsReachTest, TheTablesMenuButtonIsThereAndAClickOpensTheStatistics) {
    ASSERT_NE(open(false), nullptr);
    frames(120);
    stage::ui::Button* menu = gameScene->getButtonMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    const stage::Size size = menu->getContentSize();
    // Visible alone would also pass for a button with no area to click, so a least size is asked
    // for.
    EXPECT_GE(size.width, 20.0f);
    EXPECT_GE(size.height, 20.0f);
    tapNode(menu);
    frames(60);
    EXPECT_NE(shownStatistics(), nullptr);
}

TEST_F(TableStatisticsReachTest, TheTKeyAtTheTableOpensTheStatistics) {
    ASSERT_NE(open(false), nullptr);
    frames(400); // past the deal, which a key would only end
    director->handleKey(static_cast<int>(stage::EventKeyboard::KeyCode::KEY_T), true);
    frames(60);
    EXPECT_NE(shownStatistics(), nullptr);
}

} // namespace
} // namespace drel
