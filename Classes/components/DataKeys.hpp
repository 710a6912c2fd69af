#pragma once

#include "Classes/components/AppRate.hpp"
#include "Classes/components/Language.hpp"
#include "Classes/components/StateDataTraits.hpp"
#include "libraries/zo-library/Classes/ZODataInfo.hpp"

#include <string>
#include <tuple>

/// Every stored setting and player value. Numbers 10 and 28 to 31 are unused and must stay so:
/// they would change the member names of existing save files.
namespace drel::keys {

using AvatarIndex = zo::DataInfo<0, unsigned int>;
using BackgroundStyle = zo::DataInfo<1, unsigned int>;
using CardFaceStyle = zo::DataInfo<2, unsigned int>;
using CardBackStyle = zo::DataInfo<3, unsigned int>;
using ShowTable = zo::DataInfo<4, bool>;
using SoundEffectEnabled = zo::DataInfo<5, bool>;
using BackgroundMusicEnabled = zo::DataInfo<6, bool>;
using Difficulty = zo::DataInfo<7, unsigned int>;
using CurrentLanguage = zo::DataInfo<8, Language>;
using StartCount = zo::DataInfo<9, unsigned int>;
using BetLevel = zo::DataInfo<11, unsigned int>;
/// Per player index 0-3; the human's (index 0) carries a digest in the file.
using Money = zo::DataInfo<12, long long, unsigned int>;
using LastVersionCode = zo::DataInfo<13, std::string>;
using VersionStartCount = zo::DataInfo<14, unsigned int>;
using RateReferenceTime = zo::DataInfo<15, long long>;
using RateAnswer = zo::DataInfo<16, AppRate>;
/// Per computer seat index.
using ComputerProfile = zo::DataInfo<17, unsigned int, unsigned int>;

/// Flight durations in seconds: memory only, written at every start.
using DrawDuration = zo::DataInfo<18, float>;
using DiscardDuration = zo::DataInfo<19, float>;
using CaptureDuration = zo::DataInfo<20, float>;
using PileMoveDuration = zo::DataInfo<21, float>;
using ConsignDuration = zo::DataInfo<22, float>;
using SpareDurationA = zo::DataInfo<23, float>;
using SpareDurationB = zo::DataInfo<24, float>;
using MeldShowDuration = zo::DataInfo<25, float>;

/// The game in progress; its stored text carries a digest.
using SavedGame = zo::DataInfo<26, engine_kiro::drel::State>;
using CanContinueGame = zo::DataInfo<27, bool>;
using DailyRewardNeverCollected = zo::DataInfo<32, bool>;
using DailyRewardDay = zo::DataInfo<33, int>;
using DailyRewardTime = zo::DataInfo<34, long long>;
using LuckyStar = zo::DataInfo<35, bool>;
using GamesStarted = zo::DataInfo<36, int>;
using StakeMarker = zo::DataInfo<37, int>;
/// The player's record: running totals and the money after each of the last games, as JSON.
using GameStatisticsRecord = zo::DataInfo<38, std::string>;
/// The table's pace: 0 normal, 1 fast (durations halved), 2 instant.
using AnimationSpeed = zo::DataInfo<39, unsigned int>;
/// The coach at the table: the take chances on the hand, the missed melds and lay-offs.
using CoachEnabled = zo::DataInfo<40, bool>;
/// The guided first game has been offered (it is not offered again unless asked for).
using GuidedGameOffered = zo::DataInfo<41, bool>;
/// The bet of the game on the table, fixed when its cards are dealt: every payment of that game,
/// the charge for abandoning it and its line in the statistics use it, whatever bet is chosen
/// meanwhile. 0 (files written before it existed) means the stored bet level's.
using GameStake = zo::DataInfo<42, long long>;
/// When the bonus break last paid its chips, in seconds since 1970 (0: never).
using RewardedVideoTime = zo::DataInfo<43, long long>;
/// A lucky star won during a game: it shines (key 35) from the next deal, so it cannot be bought
/// after the cards of a game are seen.
using LuckyStarNextGame = zo::DataInfo<44, bool>;

inline constexpr unsigned kFirstMemoryKey = 18;
inline constexpr unsigned kLastMemoryKey = 25;
inline constexpr unsigned kLastKey = 44;
inline constexpr unsigned kUnusedKeys[] = {10, 28, 29, 30, 31};

/// The keys the save file keeps, in number order: the one list from which the store tells the
/// keys it writes and checks the values it reads back.
using StoredKeys =
    std::tuple<AvatarIndex, BackgroundStyle, CardFaceStyle, CardBackStyle, ShowTable,
               SoundEffectEnabled, BackgroundMusicEnabled, Difficulty, CurrentLanguage, StartCount,
               BetLevel, Money, LastVersionCode, VersionStartCount, RateReferenceTime, RateAnswer,
               ComputerProfile, SavedGame, CanContinueGame, DailyRewardNeverCollected,
               DailyRewardDay, DailyRewardTime, LuckyStar, GamesStarted, StakeMarker,
               GameStatisticsRecord, AnimationSpeed, CoachEnabled, GuidedGameOffered, GameStake,
               RewardedVideoTime, LuckyStarNextGame>;

namespace detail {

/// Every number up to kLastKey is exactly one of: a stored key, a memory key, an unused number.
template <typename... Keys> constexpr bool isEveryKeyListedOnce(std::tuple<Keys...>*) {
    for (unsigned number = 0; number <= kLastKey; ++number) {
        int kinds = ((Keys::key == number ? 1 : 0) + ...);
        kinds += number >= kFirstMemoryKey && number <= kLastMemoryKey ? 1 : 0;
        for (unsigned unused : kUnusedKeys) {
            kinds += unused == number ? 1 : 0;
        }
        if (kinds != 1) {
            return false;
        }
    }
    return ((Keys::key <= kLastKey) && ...);
}

} // namespace detail

static_assert(detail::isEveryKeyListedOnce(static_cast<StoredKeys*>(nullptr)),
              "a key must be stored, in memory or unused, and listed once");

} // namespace drel::keys
