#pragma once

#include <array>
#include <chrono>
#include <cstdint>

namespace engine_kiro::drel {

// What a computer seat is asked to decide; each kind of decision has its own pace, the time
// from the prompt until the move is made.
enum class AiDecision : std::uint32_t { Play, Draw, DrawOrCapture, Show, Consign };

// Search times and paces of the computer seats.
class AiDifficulty {
  public:
    static constexpr unsigned kLevelCount = 4;

    // The search time of a difficulty level (25, 50, 250, 500 ms); levels beyond the table use
    // the strongest one, so levels 4 and 5 think as long as level 3 and differ from it only in
    // how they search (makeAiMaker).
    static std::chrono::milliseconds thinkingTime(unsigned level);
    static std::chrono::milliseconds pace(AiDecision decision);
    // The search budget of one decision: the smaller of the level's time and the pace.
    static std::chrono::milliseconds budget(unsigned level, AiDecision decision);
};

} // namespace engine_kiro::drel
