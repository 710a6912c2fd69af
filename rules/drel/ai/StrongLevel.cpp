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
    // Only the seat's own move is searched, over many worlds: the later moves of every seat are
    // played by the rule of thumb, which knows no more than that seat does. Every move is played
    // out on the same fresh world each round, each world drawn from 16 re-deals weighed against
    // the public game; the seat is credited with its own points (what the table pays), and a
    // move leaves once another has beaten it by three standard errors. The levels differ in
    // how many play-outs a job may run (a limit) and must run (a floor, however late it is).
    settings.dealCandidates = 16;
    settings.flatWorlds = 128;
    settings.paired = true;
    settings.raceConfidence = 3.0f;
    settings.tree.pointsScale = 0.03f;
    settings.playoutLimit = AiDifficulty::level(level).playoutLimit;
    settings.playoutFloor = AiDifficulty::level(level).floor;
    return settings;
}

} // namespace engine_kiro::drel::ai
