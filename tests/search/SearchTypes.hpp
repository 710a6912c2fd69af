/*
 * Fixes the search templates to the toy stone game, giving the search tests one set of types, and
 * adds a clock they move by hand.
 */
#pragma once

#include "search/Node.hpp"
#include "search/Tree.hpp"
#include "search/backpropagation/MaximizeRewardDifference.hpp"
#include "search/normalizer/ApproxSigmoid.hpp"
#include "search/selection/SelectMaxChild.hpp"
#include "search/selection/UpperConfidenceBound.hpp"
#include "tests/search/NimState.hpp"

namespace mcts_kiro::testing {

using NimNode = Node<NimState>;
using NimBackpropagation =
    backpropagation::MaximizeRewardDifference<NimNode, normalizer::ApproxSigmoid>;
using NimTree = Tree<NimNode, selection::UpperConfidenceBound<NimNode>, NimBackpropagation,
                     selection::SelectMaxChild<NimNode>>;

inline NimTree makeNimTree(std::uint32_t iterations, std::int64_t budgetMs) {
    return NimTree(iterations, budgetMs, selection::UpperConfidenceBound<NimNode>(2.0f),
                   NimBackpropagation(), selection::SelectMaxChild<NimNode>());
}

/// A clock that only moves when told to, so budgets can be tested without real time.
struct ManualClock {
    std::int64_t now = 0;
    unsigned reads = 0;
    // The returned function holds a pointer to this object, so the clock must outlive it and stay
    // in place. Changing now afterwards shows at the next reading, and copies of the function
    // share one count of reads.
    Clock function() {
        return [this] {
            ++reads;
            return now;
        };
    }
};

} // namespace mcts_kiro::testing
