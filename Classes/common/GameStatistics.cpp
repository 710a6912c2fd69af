/*
 * Keeps the running statistics of finished games and stores them as one text record.
 * recordFinishedGame works out the money won or lost, resultOf condenses the final state into a
 * GameResult, and recordGame loads the record, adds the result and saves it again. A hash of the
 * saved state serves as the game's id, by which record refuses the same game twice in a row.
 */
#include "Classes/common/GameStatistics.hpp"

#include "Classes/Utility/Money.hpp"
#include "Classes/common/MoneyRules.hpp"
#include "Classes/components/DataKeys.hpp"
#include "Classes/components/StatisticsRecord.hpp"
#include "libraries/zo-library/Classes/ZODataInfo.hpp"
#include "platform/stage/Log.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace drel {

namespace rules = engine_kiro::drel;
using rules::PlayerRanking;

// The checks run in order of precedence: a compensating seat decides at once, even after an
// instant win was seen at an earlier seat, then come instant win, all burnt and freezing. First
// with three Burnt gives burnt = 3 and placed = false, hence Freezing; First, Second and two Burnt
// give Normal.
GameEnding GameStatistics::endingOf(const rules::State& state) {
    int burnt = 0;
    bool placed = false;
    bool instant = false;
    for (unsigned seat = 0; seat < rules::State::kPlayerCount; ++seat) {
        switch (state.getPlayerState(seat).getRanking()) {
        case PlayerRanking::Compensating:
            return GameEnding::Compensation;
        case PlayerRanking::InstantWin:
        case PlayerRanking::FullInstantWin:
            instant = true;
            break;
        case PlayerRanking::Burnt:
            ++burnt;
            break;
        case PlayerRanking::Second:
        case PlayerRanking::Third:
        case PlayerRanking::Fourth:
            placed = true;
            break;
        default:
            break;
        }
    }
    if (instant) {
        return GameEnding::InstantWin;
    }
    if (burnt == static_cast<int>(rules::State::kPlayerCount)) {
        return GameEnding::AllBurnt;
    }
    // One winner over three burnt seats: the others froze out.
    if (!placed && burnt == static_cast<int>(rules::State::kPlayerCount) - 1) {
        return GameEnding::Freezing;
    }
    return GameEnding::Normal;
}

bool GameStatistics::isFirstPlace(PlayerRanking ranking) {
    return ranking == PlayerRanking::First || ranking == PlayerRanking::InstantWin ||
           ranking == PlayerRanking::FullInstantWin;
}

std::uint64_t GameStatistics::gameIdOf(const rules::State& state) {
    // FNV-1a over the saved map, which std::map walks in key order.
    std::uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](const std::string& text) {
        for (const unsigned char c : text) {
            hash = (hash ^ c) * 1099511628211ull;
        }
        // Without a mark between texts, "ab" followed by "c" would hash the same as "a" followed
        // by "bc".
        hash = (hash ^ 0xffu) * 1099511628211ull; // a separator no text contains
    };
    for (const auto& [name, value] : state.save()) {
        mix(name);
        mix(value);
    }
    return hash;
}

GameResult GameStatistics::resultOf(const rules::State& state, long long moneyChange,
                                    long long moneyAfter) {
    GameResult result;
    result.gameId = gameIdOf(state);
    result.ending = endingOf(state);
    result.firstPlace = isFirstPlace(state.getPlayerState(0).getRanking());
    result.moneyChange = moneyChange;
    result.moneyAfter = moneyAfter;
    return result;
}

// Only the latest id is kept, so a repeat is noticed just when it directly follows its first
// recording. While games_ is 0, lastGame_ belongs to no game and is not compared.
bool GameStatistics::record(const GameResult& result) {
    if (games_ > 0 && result.gameId == lastGame_) {
        return false;
    }
    // The first game sets both bounds, so a first loss of 500 is the best result as well as the
    // worst.
    if (games_ == 0) {
        best_ = result.moneyChange;
        worst_ = result.moneyChange;
    } else {
        best_ = std::max(best_, result.moneyChange);
        worst_ = std::min(worst_, result.moneyChange);
    }
    constexpr long long kMost = std::numeric_limits<long long>::max();
    games_ = games_ < kMost ? games_ + 1 : games_;
    if (result.firstPlace && firsts_ < kMost) {
        ++firsts_;
    }
    long long& ending = endings_[static_cast<std::size_t>(result.ending)];
    ending = ending < kMost ? ending + 1 : ending;
    lastGame_ = result.gameId;
    money_.push_back(result.moneyAfter);
    // The oldest balances go first, leaving the latest kChartGames in order of play.
    if (money_.size() > kChartGames) {
        money_.erase(money_.begin(), money_.end() - static_cast<std::ptrdiff_t>(kChartGames));
    }
    return true;
}

// The early return also keeps the bounds of clamp in order, and the clamp holds the result within
// 0 to 100. 2 of 3 gives 66.67 + 0.5, cut to 67. Shares are rounded one by one, so three endings
// of one game each show 33 and add up to 99.
int GameStatistics::percent(long long part, long long whole) {
    if (whole <= 0) {
        return 0;
    }
    // Rounded to the nearest percent in a wider type: part * 100 cannot overflow.
    const long double share =
        static_cast<long double>(std::clamp(part, 0LL, whole)) * 100.0L / whole;
    return static_cast<int>(share + 0.5L);
}

int GameStatistics::endingPercent(GameEnding ending) const {
    return percent(endingCount(ending), games_);
}

int GameStatistics::firstPlacePercent() const {
    return percent(firsts_, games_);
}

std::string GameStatistics::toText() const {
    // The values are matched by position, so their order must follow that of StatisticsRecord.
    return StatisticsRecord{games_, firsts_, endings_, best_, worst_, lastGame_, money_}.toText();
}

std::optional<GameStatistics> GameStatistics::fromText(const std::string& text) {
    auto record = StatisticsRecord::fromText(text);
    if (!record) {
        return std::nullopt;
    }
    GameStatistics stats;
    stats.games_ = record->games;
    stats.firsts_ = record->firsts;
    stats.endings_ = record->endings;
    stats.best_ = record->best;
    stats.worst_ = record->worst;
    stats.lastGame_ = record->lastGame;
    stats.money_ = std::move(record->money);
    return stats;
}

// Empty text means nothing is stored yet and passes silently. An unreadable record is logged and
// treated as empty, so the next recorded game overwrites it.
GameStatistics GameStatistics::load() {
    const std::string text = zo::get<keys::GameStatisticsRecord>();
    if (text.empty()) {
        return {};
    }
    if (auto stats = fromText(text)) {
        return *stats;
    }
    STAGE_LOG_INFO("statistics: the stored record cannot be read; starting a new one");
    return {};
}

void GameStatistics::save() const {
    zo::set<keys::GameStatisticsRecord>(toText());
}

bool GameStatistics::recordGame(const GameResult& result) {
    GameStatistics stats = load();
    if (!stats.record(result)) {
        return false;
    }
    stats.save();
    return true;
}

// Points are rounded to whole ones before the stake is applied: 3 points at a stake of 100 make
// 300, or 600 with LuckyStar set. The balance is read as stored at this moment, so it includes the
// game's outcome only if that was stored before the call.
bool GameStatistics::recordFinishedGame(const rules::State& state) {
    if (!state.isOver()) {
        return false;
    }
    const long long points = std::llround(state.getPlayerState(0).getPoints());
    long long change = multiplyMoney(points, MoneyRules::gameStake());
    if (zo::get<keys::LuckyStar>()) {
        change = multiplyMoney(change, 2);
    }
    return recordGame(resultOf(state, change, zo::get<keys::Money>(0u)));
}

} // namespace drel
