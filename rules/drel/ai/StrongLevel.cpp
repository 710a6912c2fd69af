#include "rules/drel/ai/StrongLevel.hpp"

#include <algorithm>

namespace engine_kiro::drel::ai {

StrongSearch::Settings StrongLevel::settings(unsigned level, Parameter const& parameter) {
    StrongSearch::Settings settings;
    settings.time = std::max<std::int64_t>(parameter.time, 0);
    settings.threadCount = std::max<std::uint32_t>(parameter.threadCount, 1);
    settings.treesPerThread = 4;
    settings.tree.exploration = 0.5f;
    settings.tree.epsilon = 0.1f;
    if (level <= kFirst) {
        // A tree per re-dealt world, four after another on each job, with plain re-deals.
        settings.dealCandidates = 1;
    } else {
        // Only the seat's own move is searched, over 128 worlds a job, each drawn from 16
        // re-deals weighed against the public game: the later moves of every seat are played
        // by the rule of thumb, which knows no more than that seat does.
        settings.dealCandidates = 16;
        settings.flatWorlds = 128;
    }
    return settings;
}

} // namespace engine_kiro::drel::ai
