#pragma once

#include "rules/core/RandomSeed.hpp"
#include "search/Tree.hpp"

#include <algorithm>
#include <cstdint>
#include <future>
#include <utility>
#include <vector>

namespace mcts_kiro {

/// Runs many independent searches of one position, on several threads, each from a fresh root
/// made by the node creator, and lets the parallel policy pick one of their moves.
template <class ParallelPolicy, class NodeCreatorT, class Selection, class Backpropagation,
          class FinalSelection>
class TreeBuilder {
  public:
    using Node = typename NodeCreatorT::Node;
    using State = typename Node::State;
    using Action = typename Node::Action;
    using SearchTree = Tree<Node, Selection, Backpropagation, FinalSelection>;

    TreeBuilder(ParallelPolicy policy, NodeCreatorT creator, Selection selection,
                Backpropagation backpropagation, FinalSelection finalSelection)
        : policy_(std::move(policy)), creator_(std::move(creator)),
          selection_(std::move(selection)), backpropagation_(std::move(backpropagation)),
          finalSelection_(std::move(finalSelection)) {}

    void setParallelPolicy(ParallelPolicy policy) { policy_ = std::move(policy); }
    /// The clock of the searches; it is called from every job's thread at once.
    void setClock(Clock clock) { clock_ = std::move(clock); }
    void setTime(std::int64_t milliseconds) { time_ = milliseconds; }
    void setIterationCount(std::uint32_t count) { iterationCount_ = count; }
    void setThreadCount(std::uint32_t count) { threadCount_ = count; }
    void setTreeCount(std::uint32_t count) { treeCount_ = count; }
    /// Iterations every tree runs however late it is (Tree::setIterationFloor).
    void setIterationFloor(std::uint32_t floor) { iterationFloor_ = floor; }
    std::uint32_t getIterationFloor() const { return iterationFloor_; }
    std::int64_t getTime() const { return time_; }
    std::uint32_t getIterationCount() const { return iterationCount_; }
    /// At least one job with at least one tree always runs, so the vote is never empty.
    std::uint32_t getThreadCount() const { return std::max<std::uint32_t>(threadCount_, 1); }
    std::uint32_t getTreeCount() const { return std::max<std::uint32_t>(treeCount_, 1); }
    ParallelPolicy const& getParallelPolicy() const { return policy_; }

    Action computeActions(State const& state, Logger const& logger = {}) const {
        return policy_.choose(proposeActions(state, logger));
    }

    /// The moves of every search, job after job (thread count × tree count of them). Each job
    /// runs on its own thread with its own generators, drawn from a stream of its own so that a
    /// seeded run does not depend on how the threads are scheduled; a single job runs on the
    /// calling thread. The clock is read once, before any job is queued: a job that a busy
    /// machine starts late has only what is left of the time, not all of it.
    std::vector<Action> proposeActions(State const& state, Logger const& logger = {}) const {
        std::uint32_t const jobs = getThreadCount();
        std::int64_t const start = clock_();
        std::vector<std::future<std::vector<Action>>> futures;
        futures.reserve(jobs);
        if (jobs == 1) {
            futures.push_back(std::async(std::launch::deferred, [this, &state, &logger, start] {
                return runJob(state, logger, start);
            }));
        } else {
            std::uint32_t const base = engine_kiro::core::RandomSeed::mersenneTwister()() >> 4;
            for (std::uint32_t job = 0; job < jobs; ++job) {
                std::uint32_t const stream = base * 8 + job + 1;
                futures.push_back(
                    std::async(std::launch::async, [this, &state, &logger, start, stream] {
                        engine_kiro::core::RandomSeed::useStream(stream);
                        return runJob(state, logger, start);
                    }));
            }
        }
        std::vector<Action> actions;
        actions.reserve(static_cast<std::size_t>(jobs) * getTreeCount());
        for (auto& future : futures) {
            std::vector<Action> const proposed = future.get();
            actions.insert(actions.end(), proposed.begin(), proposed.end());
        }
        return actions;
    }

  private:
    /// The trees of a job share one deadline, the search's start plus the whole time: tree i
    /// searches until i + 1 shares of the time have passed. On average each tree gets time ÷
    /// treeCount, and the work around each search (the re-deal, its last batch of iterations,
    /// freeing its nodes) is absorbed by the next one instead of adding up past the budget.
    /// The last tree has no successor, so it stops early by the mean of that extra work as
    /// measured on the trees before it.
    std::vector<Action> runJob(State const& state, Logger const& logger, std::int64_t start) const {
        std::uint32_t const trees = getTreeCount();
        std::int64_t const totalUs = time_ * 1000;
        std::int64_t extraWork = 0;
        std::vector<Action> actions;
        actions.reserve(trees);
        for (std::uint32_t i = 0; i < trees; ++i) {
            std::int64_t const treeStart = clock_();
            std::int64_t budget = start + totalUs * (i + 1) / trees - treeStart;
            if (i + 1 == trees && i > 0) {
                budget -= extraWork / i;
            }
            budget = std::max<std::int64_t>(budget, 0);
            {
                SearchTree tree(iterationCount_, time_ / trees, selection_, backpropagation_,
                                finalSelection_);
                tree.setTimeBudgetMicroseconds(budget);
                tree.setClock(clock_);
                tree.setIterationFloor(iterationFloor_);
                actions.push_back(tree.computeAction(creator_.createNode(state), logger));
            }
            extraWork += std::max<std::int64_t>(clock_() - treeStart - budget, 0);
        }
        return actions;
    }

    ParallelPolicy policy_;
    NodeCreatorT creator_;
    Selection selection_;
    Backpropagation backpropagation_;
    FinalSelection finalSelection_;
    std::int64_t time_ = 0;
    std::uint32_t iterationCount_ = 50000;
    std::uint32_t threadCount_ = 1;
    std::uint32_t treeCount_ = 1;
    std::uint32_t iterationFloor_ = 0;
    Clock clock_ = steadyMicroseconds;
};

template <class ParallelPolicy, class NodeCreatorT, class Selection, class Backpropagation,
          class FinalSelection>
TreeBuilder<ParallelPolicy, NodeCreatorT, Selection, Backpropagation, FinalSelection>
make_tree_builder(ParallelPolicy policy, NodeCreatorT creator, Selection selection,
                  Backpropagation backpropagation, FinalSelection finalSelection) {
    return {std::move(policy), std::move(creator), std::move(selection), std::move(backpropagation),
            std::move(finalSelection)};
}

} // namespace mcts_kiro
