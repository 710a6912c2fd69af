#pragma once

#include "Classes/components/StatisticsRecord.hpp"
#include "rules/drel/PlayerRanking.hpp"
#include "rules/drel/State.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace drel {

/// How a game came to its end, told from the final rankings.
enum class GameEnding : int {
    Normal = 0,
    InstantWin = 1,
    Compensation = 2,
    Freezing = 3,
    AllBurnt = 4
};

/// What the record keeps of one finished game.
struct GameResult {
    /// What tells one finished game from another (gameIdOf): a game is recorded once, even when
    /// its finished table is shown again after a restart.
    std::uint64_t gameId = 0;
    GameEnding ending = GameEnding::Normal;
    bool firstPlace = false;
    long long moneyChange = 0;
    long long moneyAfter = 0;
};

/// The human's record over every game: counts, endings, best and worst game, and the money after
/// each of the last kChartGames games. Kept as one compact JSON text in its own key, so its size
/// stays bounded however many games are played.
class GameStatistics {
  public:
    static constexpr std::size_t kChartGames = StatisticsRecord::kChartGames;

    static GameEnding endingOf(const engine_kiro::drel::State& state);
    static bool isFirstPlace(engine_kiro::drel::PlayerRanking ranking);
    /// A fingerprint of the whole finished game (every card, move count and score in its saved
    /// map): the same game shown again gives the same one, another game another.
    static std::uint64_t gameIdOf(const engine_kiro::drel::State& state);
    /// The result of a finished game for the human (seat 0), with the money it moved.
    static GameResult resultOf(const engine_kiro::drel::State& state, long long moneyChange,
                               long long moneyAfter);

    /// The stored record; an absent or unreadable text is an empty record.
    static GameStatistics load();
    void save() const;
    /// Loads, records and saves. False when the game was already recorded.
    static bool recordGame(const GameResult& result);
    /// Records the finished game of the table: the human's points at the stored bet (doubled
    /// under the lucky star) and the stored money after it.
    /// False when the game is not over or was already recorded.
    static bool recordFinishedGame(const engine_kiro::drel::State& state);

    /// False (and nothing changes) when this game is the one recorded last.
    bool record(const GameResult& result);

    std::string toText() const;
    static std::optional<GameStatistics> fromText(const std::string& text);

    long long gamesPlayed() const { return games_; }
    long long firstPlaces() const { return firsts_; }
    long long endingCount(GameEnding ending) const {
        return endings_[static_cast<std::size_t>(ending)];
    }
    /// The share of games with this ending, in whole percent (0 without games).
    int endingPercent(GameEnding ending) const;
    int firstPlacePercent() const;
    /// The largest gain and the largest loss of one game; 0 without games.
    long long bestGame() const { return best_; }
    long long worstGame() const { return worst_; }
    std::uint64_t lastGameId() const { return lastGame_; }
    /// The money after each recorded game, oldest first, at most kChartGames.
    const std::vector<long long>& recentMoney() const { return money_; }

  private:
    static int percent(long long part, long long whole);

    long long games_ = 0;
    long long firsts_ = 0;
    std::array<long long, kGameEndingCount> endings_{};
    long long best_ = 0;
    long long worst_ = 0;
    std::uint64_t lastGame_ = 0;
    std::vector<long long> money_;
};

} // namespace drel
