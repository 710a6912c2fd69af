#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace drel {

/// The endings a game can come to (GameEnding), counted one slot each in the record.
inline constexpr std::size_t kGameEndingCount = 5;

/// The stored form of the human's record (keys::GameStatisticsRecord): its totals as one compact
/// JSON text. It sits beside the keys so that the save file can tell a readable record from a
/// damaged one without knowing the statistics built on it.
struct StatisticsRecord {
    static constexpr std::size_t kChartGames = 200;

    long long games = 0;
    long long firsts = 0;
    std::array<long long, kGameEndingCount> endings{};
    long long best = 0;
    long long worst = 0;
    std::uint64_t lastGame = 0;
    /// The money after each recorded game, oldest first, at most kChartGames.
    std::vector<long long> money;

    std::string toText() const;
    /// Null for a text this program would not write: another format, a count below zero, more
    /// first places than games, endings that do not add up to the games, too many money points.
    static std::optional<StatisticsRecord> fromText(const std::string& text);
};

} // namespace drel
