#include "Classes/common/MoneyRules.hpp"
#include "Classes/common/GameStatistics.hpp"
#include "libraries/zo-library/Classes/ZODataHandler.hpp"
#include "tests/app/game-scene/ScriptedHuman.hpp"
#include "tests/app/game-scene/TableFixture.hpp"

#include <cmath>
#include <set>

namespace drel {
namespace {

namespace rules = engine_kiro::drel;

// A whole game at the table, watched key by key: which keys each frame wrote.
class GameSettlementTest : public testing::TableFixture {
  protected:
    static constexpr long long kStartMoney = 50'000'000;

    void SetUp() override {
        TableFixture::SetUp();
        zo::set<keys::Money>(kStartMoney, 0u);
        probe.setCallback(zo::DataHandler::SavingCallback(
            [this](unsigned key, const std::string& keyText, const std::string& value) {
                written.insert(std::to_string(key) + keyText);
                if (key == keys::CanContinueGame::key && value == "0") {
                    finishedSaved = true;
                }
            }));
        ASSERT_NE(open(false), nullptr);
    }

    // Plays until the frame whose save marks the game as finished; false when none did.
    bool playToTheLastMove() {
        return runUntil([&] {
            if (finishedSaved) {
                return true;
            }
            written.clear();
            person.act();
            return false;
        });
    }

    long long expectedMoney() const {
        const long long points = std::llround(state()->getPlayerState(0).getPoints());
        return kStartMoney + points * MoneyRules::currentBet();
    }

    zo::DataHandler probe{zo::DataHandler::LowestPriority};
    std::set<std::string> written;
    bool finishedSaved = false;
    testing::ScriptedHuman person{[this] { return human(); }};
};

TEST_F(GameSettlementTest, TheLastMovesSaveHoldsTheMoneyAndTheRecordOfTheFinishedGame) {
    ASSERT_TRUE(playToTheLastMove());
    ASSERT_TRUE(state()->isOver());
    const long long money = expectedMoney();
    const std::uint64_t game = GameStatistics::gameIdOf(*state());
    EXPECT_TRUE(written.count("38")) << "the statistics are written with the finished game";
    EXPECT_TRUE(written.count("12___0")) << "the money is written with the finished game";
    // The game is killed here, before the results appear: only what is on disk counts.
    stage::FileUtils::getInstance().flushPendingWrites();
    gameScene->unscheduleUpdate();
    Preferences::getInstance().reload();
    EXPECT_FALSE(zo::get<keys::CanContinueGame>());
    EXPECT_EQ(zo::get<keys::Money>(0u), money);
    const GameStatistics stats = GameStatistics::load();
    EXPECT_EQ(stats.gamesPlayed(), 1);
    EXPECT_EQ(stats.lastGameId(), game);
    ASSERT_EQ(stats.recentMoney().size(), 1u);
    EXPECT_EQ(stats.recentMoney().back(), money);
}

TEST_F(GameSettlementTest, TheResultsThatFollowShowTheMoneyWithoutPayingItTwice) {
    ASSERT_TRUE(playToTheLastMove());
    const long long money = expectedMoney();
    std::array<long long, 4> settled{};
    for (unsigned seat = 0; seat < settled.size(); ++seat) {
        settled[seat] = zo::get<keys::Money>(seat);
    }
    ASSERT_TRUE(runUntil([&] { return resultsShown(); }));
    EXPECT_EQ(zo::get<keys::Money>(0u), money);
    for (unsigned seat = 0; seat < settled.size(); ++seat) {
        EXPECT_EQ(zo::get<keys::Money>(seat), settled[seat]) << "seat " << seat;
    }
    const GameStatistics stats = GameStatistics::load();
    EXPECT_EQ(stats.gamesPlayed(), 1);
    EXPECT_EQ(stats.recentMoney(), std::vector<long long>{money});
}

} // namespace
} // namespace drel
