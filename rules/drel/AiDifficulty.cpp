#include "rules/drel/AiDifficulty.hpp"

#include <algorithm>

namespace engine_kiro::drel {

namespace {

using std::chrono::milliseconds;

// Measured with drel-arena match on replayed deals (see the README's arena section): every
// level beats the one below it, and level 1 loses to the plain rule of thumb. Below the top,
// the levels are bounded by their play-outs rather than by time, so a busy machine plays them
// as a quiet one does; the top level races for its time with a floor above level 4's work.
constexpr std::array<AiLevel, AiDifficulty::kLevelCount> kLevels = {{
    {AiStyle::Plain, milliseconds(25), 0.0f, 0.0f, 0, 300},
    {AiStyle::RuleOfThumb, milliseconds(25), 0.4f, 0.3f, 0, 0},
    {AiStyle::RuleOfThumb, milliseconds(25), 0.1f, 0.1f, 0, 0},
    {AiStyle::Strong, milliseconds(500), 0.0f, 0.0f, 25, 25},
    {AiStyle::Strong, milliseconds(500), 0.0f, 0.0f, 100, 100},
    {AiStyle::Strong, milliseconds(500), 0.0f, 0.0f, 0, 400},
}};

} // namespace

AiLevel const& AiDifficulty::level(unsigned level) {
    return kLevels[std::min(level, kLevelCount - 1)];
}

std::chrono::milliseconds AiDifficulty::thinkingTime(unsigned level) {
    return AiDifficulty::level(level).thinkingTime;
}

std::chrono::milliseconds AiDifficulty::pace(AiDecision decision) {
    switch (decision) {
    case AiDecision::Play:
        return std::chrono::milliseconds(500);
    case AiDecision::Draw:
        return std::chrono::milliseconds(150);
    case AiDecision::DrawOrCapture:
    case AiDecision::Show:
    case AiDecision::Consign:
        return std::chrono::milliseconds(250);
    }
    return std::chrono::milliseconds(250);
}

std::chrono::milliseconds AiDifficulty::budget(unsigned level, AiDecision decision) {
    // Level 3 on a Draw gets min(500, 150) = 150 ms, level 0 on a Play min(25, 500) = 25 ms.
    return std::min(thinkingTime(level), pace(decision));
}

} // namespace engine_kiro::drel
