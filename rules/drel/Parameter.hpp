#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace engine_kiro::drel {

/// The settings of one computer move search.
struct Parameter {
    /// Total search time in milliseconds; every job gets all of it and shares it among its trees.
    std::int64_t time = 0;
    /// Parallel jobs.
    std::uint32_t threadCount = 4;
    /// Searches per job, run one after another, each from its own re-deal.
    std::uint32_t treeCount = 1;
    /// Iteration cap of each search.
    std::uint32_t iterationCount = 50000;
    /// Iterations each search runs however late it is, so load cannot cut it below this.
    std::uint32_t iterationFloor = 0;
    /// Handed to the searches, which do not call it.
    std::function<void(std::string const&)> logger;

    /// The parameter for a search budget as the computer seats use it: four jobs, budget^0.35
    /// trees per job (3 for 25 ms, 8 for 500 ms), 50000 iterations per tree.
    static Parameter forBudget(std::chrono::milliseconds budget);
    /// budget^0.35 in double precision, truncated; at least one tree.
    static std::uint32_t treeCountForBudget(std::int64_t budgetMs);
};

} // namespace engine_kiro::drel
