/*
 * Decides how long a computer seat may search: the difficulty level gives a time, the kind of
 * decision gives a pace, and budget takes the smaller.
 */
#include "rules/drel/AiDifficulty.hpp"

#include <algorithm>

namespace engine_kiro::drel {

namespace {

// Seconds, as the seat's table holds them; converted by truncation of seconds × 1000.
constexpr std::array<float, AiDifficulty::kLevelCount> kThinkingSeconds = {0.025f, 0.05f, 0.25f,
                                                                           0.5f};

} // namespace

std::chrono::milliseconds AiDifficulty::thinkingTime(unsigned level) {
    // The clamp keeps the index inside the table: level 7 reads entry 3 and yields 500 ms.
    float const seconds = kThinkingSeconds[std::min(level, kLevelCount - 1)];
    return std::chrono::milliseconds(static_cast<std::int64_t>(seconds * 1000.0f));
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
