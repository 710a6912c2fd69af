#pragma once

#include "rules/drel/AiDifficulty.hpp"
#include "rules/drel/Parameter.hpp"
#include "rules/drel/ai/StrongSearch.hpp"

namespace engine_kiro::drel::ai {

/// The difficulty levels that search with StrongSearch (AiDifficulty says which, and how many
/// play-outs each may or must run), in the time and on the threads the parameter gives.
class StrongLevel {
  public:
    /// The range of levels the arena's iteration-bounded forms (iterationsK=N) accept.
    static constexpr unsigned kFirst = 2;
    static constexpr unsigned kLast = AiDifficulty::kLevelCount - 1;

    static bool isStrong(unsigned level) {
        return AiDifficulty::level(level).style == AiStyle::Strong;
    }
    /// Play-outs per job after which the level's search stops with time left (0: it races on).
    static std::uint32_t playoutLimit(unsigned level) {
        return AiDifficulty::level(level).playoutLimit;
    }
    /// The search settings of a strong level for the parameter's time and threads.
    static StrongSearch::Settings settings(unsigned level, Parameter const& parameter);
};

} // namespace engine_kiro::drel::ai
