/*
 * Turns a time budget in milliseconds into search settings, treating a negative budget as zero.
 */
#include "rules/drel/Parameter.hpp"

#include <algorithm>
#include <cmath>

namespace engine_kiro::drel {

Parameter Parameter::forBudget(std::chrono::milliseconds budget) {
    Parameter parameter;
    parameter.time = std::max<std::int64_t>(budget.count(), 0);
    parameter.threadCount = 4;
    parameter.treeCount = treeCountForBudget(parameter.time);
    parameter.iterationCount = 50000;
    return parameter;
}

std::uint32_t Parameter::treeCountForBudget(std::int64_t budgetMs) {
    // Without this a budget of 0 would give 0 trees; 2 ms gives about 1.27, truncated to 1.
    if (budgetMs <= 1) {
        return 1;
    }
    return static_cast<std::uint32_t>(std::pow(static_cast<double>(budgetMs), 0.35));
}

} // namespace engine_kiro::drel
