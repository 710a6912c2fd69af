/*
 * Checks how finished games turn into statistics and how these survive in the save. A final state
 * becomes a result with the game's id, its ending, whether the player came first, the chip change
 * and the money afterwards; recording it updates the totals and the list of recent money, which
 * are stored as text. The id guards this path: a result with the id recorded last is refused, so a
 * finished table shown twice counts once. Text that breaks the record's rules is rejected as a
 * whole.
 */
#include "Classes/common/GameStatistics.hpp"
#include "Classes/common/MoneyRules.hpp"
#include "Classes/components/DataKeys.hpp"
#include "rules/core/RandomSeed.hpp"
#include "rules/drel/StateBuilder.hpp"
#include "tests/app/SaveFileFixture.hpp"
#include "tests/rules/drel/StateTestAccess.hpp"

#include <array>
#include <filesystem>

namespace drel {
namespace {

namespace rules = engine_kiro::drel;
using rules::PlayerRanking;
using testing::SaveFileFixture;

class GameStatisticsTest : public SaveFileFixture {
  protected:
    // A whole game of uniformly random moves from a seeded deal.
    static rules::State playedGame(int seed) {
        // Must come before the build, as the deal and the moves both draw on these generators. One
        // seed then stands for one game, which can be played again later to compare its id.
        engine_kiro::core::seedGenerators(static_cast<unsigned>(seed));
        rules::State state = rules::StateBuilder().build();
        while (!state.isOver()) {
            state.applyRandomAction();
        }
        return state;
    }
};

struct EndingCase {
    // In seat order; the ending is told from all four together.
    std::array<PlayerRanking, 4> rankings;
    GameEnding ending;
};

TEST(GameStatisticsEnding, TheFinalRankingsTellTheEnding) {
    using R = PlayerRanking;
    // The rows also settle which ranking decides. Two burnt seats are still a normal game, while
    // three burnt beside a first make a freezing. A compensating seat decides the ending even when
    // another seat holds an instant win.
    const EndingCase cases[] = {
        {{R::Second, R::First, R::Fourth, R::Third}, GameEnding::Normal},
        {{R::Burnt, R::First, R::Second, R::Burnt}, GameEnding::Normal},
        {{R::LostToInstantWin, R::InstantWin, R::Burnt, R::LostToInstantWin},
         GameEnding::InstantWin},
        {{R::FullInstantWin, R::LostToInstantWin, R::LostToInstantWin, R::LostToInstantWin},
         GameEnding::InstantWin},
        {{R::Released, R::Compensating, R::InstantWin, R::Released}, GameEnding::Compensation},
        {{R::Burnt, R::Burnt, R::First, R::Burnt}, GameEnding::Freezing},
        {{R::Burnt, R::Burnt, R::Burnt, R::Burnt}, GameEnding::AllBurnt},
    };
    for (const auto& c : cases) {
        rules::State state;
        for (int seat = 0; seat < 4; ++seat) {
            rules::StateTestAccess::seat(state, seat).setRanking(c.rankings[seat]);
        }
        EXPECT_EQ(GameStatistics::endingOf(state), c.ending)
            << rules::getDescription(c.rankings[0]) << " " << rules::getDescription(c.rankings[1]);
    }
}

TEST_F(GameStatisticsTest, PlayedGamesReadBackAfterARestart) {
    // Tallied beside the recorded games, so that the loaded statistics are compared with
    // independent totals.
    std::array<long long, kGameEndingCount> endings{};
    long long firsts = 0;
    long long money = 50000;
    for (int game = 1; game <= 12; ++game) {
        const rules::State state = playedGame(game);
        // This test counts 100 chips a point; resultOf() takes the change and the money as given.
        const long long change = static_cast<long long>(state.getPlayerState(0).getPoints()) * 100;
        money += change;
        const GameResult result = GameStatistics::resultOf(state, change, money);
        endings[static_cast<std::size_t>(result.ending)]++;
        firsts += result.firstPlace ? 1 : 0;
        ASSERT_TRUE(GameStatistics::recordGame(result));
        frame();
    }
    // Without the restart, load() could be answered from memory and the file would go untested.
    restart();

    const GameStatistics stats = GameStatistics::load();
    EXPECT_EQ(stats.gamesPlayed(), 12);
    EXPECT_EQ(stats.firstPlaces(), firsts);
    for (std::size_t i = 0; i < kGameEndingCount; ++i) {
        EXPECT_EQ(stats.endingCount(static_cast<GameEnding>(i)), endings[i]);
    }
    ASSERT_EQ(stats.recentMoney().size(), 12u);
    EXPECT_EQ(stats.recentMoney().back(), money);
    EXPECT_GE(stats.bestGame(), stats.worstGame());
    // Replaying seed 12 gives the same id, so the id comes from the game itself and not from a
    // counter.
    EXPECT_EQ(stats.lastGameId(), GameStatistics::gameIdOf(playedGame(12)));
}

TEST_F(GameStatisticsTest, AFinishedTableGameCountsAtTheBetAndUnderTheLuckyStar) {
    rules::State state = playedGame(3);
    const long long points = static_cast<long long>(state.getPlayerState(0).getPoints());
    // Set before recording, because the star doubles the change that is recorded.
    zo::set<keys::LuckyStar>(true);
    ASSERT_TRUE(GameStatistics::recordFinishedGame(state));
    // Shown again after a restart, the same finished game is not counted twice.
    EXPECT_FALSE(GameStatistics::recordFinishedGame(state));
    const GameStatistics stats = GameStatistics::load();
    EXPECT_EQ(stats.gamesPlayed(), 1);
    // With a single game on record, the best game is that game's change: its points times the bet,
    // times 2 for the star.
    EXPECT_EQ(stats.bestGame(), points * MoneyRules::currentBet() * 2);
    EXPECT_EQ(stats.recentMoney().back(), zo::get<keys::Money>(0u));
    EXPECT_FALSE(GameStatistics::recordFinishedGame(rules::StateBuilder().build()));
}

TEST_F(GameStatisticsTest, TheSameGameIsRecordedOnceAndTheChartKeepsTheLastGames) {
    // An object in memory: record() here does not go through the save.
    GameStatistics stats;
    for (long long game = 1; game <= 205; ++game) {
        // The change runs from 1 - 100 = -99 to 205 - 100 = 105, and the money equals the game's
        // number, so each later figure can be traced to its game.
        ASSERT_TRUE(stats.record({static_cast<std::uint64_t>(game), GameEnding::Normal,
                                  game % 3 == 0, game - 100, game}));
    }
    // A finished table shown again after a restart reports its game a second time.
    EXPECT_FALSE(stats.record({205, GameEnding::Normal, true, 1000000, 0}));

    EXPECT_EQ(stats.gamesPlayed(), 205);
    // 205 / 3 gives 68 first places, and 68 of 205 is 33.17 percent, shown as 33.
    EXPECT_EQ(stats.firstPlaces(), 68);
    EXPECT_EQ(stats.firstPlacePercent(), 33);
    EXPECT_EQ(stats.endingPercent(GameEnding::Normal), 100);
    EXPECT_EQ(stats.endingPercent(GameEnding::Freezing), 0);
    // The refused repeat claimed a change of 1,000,000 and money of 0; neither may show here or in
    // the chart.
    EXPECT_EQ(stats.bestGame(), 105);
    EXPECT_EQ(stats.worstGame(), -99);
    ASSERT_EQ(stats.recentMoney().size(), GameStatistics::kChartGames);
    // The chart holds 200 games, so games 1 to 5 have dropped out and game 6 is the oldest.
    EXPECT_EQ(stats.recentMoney().front(), 6);
    EXPECT_EQ(stats.recentMoney().back(), 205);

    const auto copy = GameStatistics::fromText(stats.toText());
    ASSERT_TRUE(copy.has_value());
    // Comparing the texts covers all that is stored, without a comparison for each field.
    EXPECT_EQ(copy->toText(), stats.toText());
}

TEST_F(GameStatisticsTest, AnUnreadableRecordIsKeptAsideAndANewOneStarts) {
    // Apart from the first, each text is valid JSON that breaks a rule: a negative count, too few
    // endings, more first places than games, endings that do not sum to the games, or too much
    // money. The two huge endings overflow a signed sum, so adding them up needs care.
    const std::string texts[] = {
        "not json",
        R"({"format":1,"games":-1,"firsts":0,"endings":[0,0,0,0,0],"best":0,"worst":0,"last":0,"money":[]})",
        R"({"format":1,"games":1,"firsts":0,"endings":[0,0],"best":0,"worst":0,"last":0,"money":[]})",
        R"({"format":1,"games":1,"firsts":2,"endings":[1,0,0,0,0],"best":0,"worst":0,"last":1,"money":[5]})",
        // Endings that do not add up to the games played: shares of "500%" or a wrapped int.
        R"({"format":1,"games":1,"firsts":0,"endings":[5,0,0,0,0],"best":0,"worst":0,"last":1,"money":[5]})",
        R"({"format":1,"games":2,"firsts":0,"endings":[1,0,0,0,0],"best":0,"worst":0,"last":1,"money":[5]})",
        R"({"format":1,"games":1,"firsts":0,"endings":[9223372036854775807,9223372036854775807,0,0,0],"best":0,"worst":0,"last":1,"money":[5]})",
        // More money points than games.
        R"({"format":1,"games":1,"firsts":0,"endings":[1,0,0,0,0],"best":0,"worst":0,"last":1,"money":[5,6]})",
    };
    for (const auto& text : texts) {
        EXPECT_FALSE(GameStatistics::fromText(text).has_value()) << text;
    }
    // A readable setting stands beside the damaged record, to show that losing one does not reset
    // the other.
    writeDocument(nlohmann::json{{"38", texts[0]}, {"5", "0"}});
    restart();

    EXPECT_EQ(GameStatistics::load().gamesPlayed(), 0);
    EXPECT_FALSE(zo::get<keys::SoundEffectEnabled>());
    EXPECT_TRUE(std::filesystem::exists(keptCopy(0)));
    // The rejected record must not block new ones: the next game is stored and read back.
    ASSERT_TRUE(GameStatistics::recordGame({1, GameEnding::AllBurnt, false, 0, 50000}));
    EXPECT_EQ(GameStatistics::load().endingCount(GameEnding::AllBurnt), 1);
}

} // namespace
} // namespace drel
