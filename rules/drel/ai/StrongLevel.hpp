#pragma once

#include "rules/drel/Parameter.hpp"
#include "rules/drel/ai/StrongSearch.hpp"

namespace engine_kiro::drel::ai {

// The hardest difficulty levels, which search with StrongSearch in the time and on the threads
// the parameter gives (the same as the strongest level of the time table).
class StrongLevel {
  public:
    static constexpr unsigned kFirst = 4;
    static constexpr unsigned kLast = 5;
    // Play-outs per job of a level-4 search.
    static constexpr std::uint32_t kLevelFourPlayouts = 200;

    static bool isStrong(unsigned level) { return level >= kFirst; }
    // The search settings of a level (4 or 5; higher levels search as 5) for the parameter's
    // time and threads.
    static StrongSearch::Settings settings(unsigned level, Parameter const& parameter);
};

} // namespace engine_kiro::drel::ai
