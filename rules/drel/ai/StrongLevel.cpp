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
    // Only the seat's own move is searched, over many worlds at once: the later moves of every
    // seat are played by the rule of thumb, which knows no more than that seat does. Level 5
    // draws each world from 16 re-deals weighed against the public game and keeps 128 worlds a
    // job; level 4 keeps 32 plain re-deals.
    if (level > kFirst) {
        settings.dealCandidates = 16;
        settings.flatWorlds = 128;
    } else {
        settings.dealCandidates = 1;
        settings.flatWorlds = 32;
    }
    return settings;
}

} // namespace engine_kiro::drel::ai
