#pragma once

#include <array>
#include <chrono>
#include <cstdint>

namespace engine_kiro::drel {

/// What a computer seat is asked to decide; each kind of decision has its own pace, the time
/// from the prompt until the move is made.
enum class AiDecision : std::uint32_t { Play, Draw, DrawOrCapture, Show, Consign };

/// How a difficulty level chooses its moves.
enum class AiStyle : std::uint8_t {
    /// The determinized parallel search of many small trees, for the level's time.
    Plain,
    /// The rule of thumb with a beginner's slips (ai::RuleOfThumbPlayer).
    RuleOfThumb,
    /// The paired race over weighed re-deals (ai::StrongSearch).
    Strong,
};

/// Everything that sets one difficulty level apart.
struct AiLevel {
    AiStyle style = AiStyle::Plain;
    /// The most a decision is searched (never longer than its pace).
    std::chrono::milliseconds thinkingTime{25};
    /// RuleOfThumb: the share of discards and of captures on offer that go wrong.
    float mistakeRate = 0.0f;
    float missedCaptureRate = 0.0f;
    /// Strong: play-outs after which each job stops with time left (0: it races on).
    std::uint32_t playoutLimit = 0;
    /// Plain (iterations per tree) and Strong (play-outs per job): the work done however busy
    /// the machine is, so that load cannot make a level weaker than the one below it.
    std::uint32_t floor = 0;
};

/// The difficulty levels of the computer seats: the one place that says how each plays. Levels
/// 1 to 5 are the five difficulties of the settings, each clearly stronger than the one below;
/// level 0, what a fresh install stores, is the plain search at its shortest time.
class AiDifficulty {
  public:
    static constexpr unsigned kLevelCount = 6;
    static constexpr unsigned kLowestSetting = 1;
    static constexpr unsigned kHighestSetting = kLevelCount - 1;

    /// The level's settings; levels beyond the table play as the highest.
    static AiLevel const& level(unsigned level);
    /// The level's search time (its entry of the table above).
    static std::chrono::milliseconds thinkingTime(unsigned level);
    static std::chrono::milliseconds pace(AiDecision decision);
    /// The search budget of one decision: the smaller of the level's time and the pace.
    static std::chrono::milliseconds budget(unsigned level, AiDecision decision);
};

} // namespace engine_kiro::drel
