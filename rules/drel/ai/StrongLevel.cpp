#include "rules/drel/ai/StrongLevel.hpp"

#include <algorithm>

namespace engine_kiro::drel::ai {

StrongSearch::Settings StrongLevel::settings(unsigned level, Parameter const& parameter) {
    StrongSearch::Settings settings;
    settings.time = std::max<std::int64_t>(parameter.time, 0);
    settings.threadCount = std::max<std::uint32_t>(parameter.threadCount, 1);
    settings.treesPerThread = 4;
    settings.tree.exploration = 0.5f;
    if (level <= kFirst) {
        // Play-outs by the rule of thumb, worlds without inference.
        settings.dealCandidates = 1;
        settings.tree.epsilon = 0.1f;
    } else {
        settings.dealCandidates = 16;
        settings.tree.epsilon = 0.1f;
    }
    return settings;
}

} // namespace engine_kiro::drel::ai
