#pragma once

#include "rules/core/SearchHeap.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <memory_resource>
#include <string>
#include <utility>

namespace mcts_kiro {

/// Microseconds of a monotonic clock; the search measures elapsed time with it.
using Clock = std::function<std::int64_t()>;
using Logger = std::function<void(std::string const&)>;

inline std::int64_t steadyMicroseconds() {
    auto const now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::microseconds>(now).count();
}

/// One tree search from a fully known position: select, expand, play out, back-propagate, until
/// the iteration cap or the time budget is reached; then the final selection picks the move. The
/// nodes of one search come from an arena of the tree's own, in a few large blocks handed back
/// when the next search starts: the search's threads never meet in the global heap, and no
/// thread's heap keeps the scattered leftovers of a freed tree; the blocks go back to a cache
/// (core::searchBlocks) for the next tree.
template <class NodeT, class Selection, class Backpropagation, class FinalSelection> class Tree {
  public:
    using Node = NodeT;
    using State = typename Node::State;
    using Action = typename Node::Action;

    /// The clock is read once per batch, so a search may overrun its budget by one batch.
    static constexpr unsigned kIterationsPerClockRead = 30;
    /// A play-out that has not ended after this many moves is abandoned where it stands, so a
    /// faulty game that never ends cannot hang a search.
    static constexpr unsigned kMaxPlayoutMoves = 10000;

    Tree(std::uint32_t maxIterations, std::int64_t timeBudgetMs, Selection selection,
         Backpropagation backpropagation, FinalSelection finalSelection)
        : maxIterations_(maxIterations), timeBudgetUs_(timeBudgetMs * 1000),
          selection_(std::move(selection)), backpropagation_(std::move(backpropagation)),
          finalSelection_(std::move(finalSelection)), clock_(steadyMicroseconds) {}

    void setClock(Clock clock) { clock_ = std::move(clock); }
    /// A finer budget than whole milliseconds, for a caller that shares one deadline among
    /// several searches.
    void setTimeBudgetMicroseconds(std::int64_t budget) { timeBudgetUs_ = budget; }
    /// Iterations run whatever the clock says (up to the cap), so a machine too busy to run
    /// them in the budget makes the search late rather than weaker than this.
    void setIterationFloor(std::uint32_t floor) { iterationFloor_ = floor; }

    /// Searches the root's position and returns the chosen move. A terminal root has no move
    /// and gives a default (null) move; a cap of 0 iterations still tries one move, so a live
    /// position always gets a legal answer.
    Action computeAction(Node root, Logger const& logger = {}) {
        (void)logger;
        iterations_ = 0;
        if constexpr (requires { root.useMemory(arena_.get()); }) {
            arena_->release();
            root.useMemory(arena_.get());
        }
        std::int64_t const start = clock_();
        if (maxIterations_ > 0 && !root.isTerminal()) {
            while (true) {
                for (unsigned i = 0; i < kIterationsPerClockRead; ++i) {
                    fourSteps(root);
                }
                iterations_ += kIterationsPerClockRead;
                bool const late = clock_() - start > timeBudgetUs_;
                if (iterations_ >= maxIterations_ || (late && iterations_ >= iterationFloor_)) {
                    break;
                }
            }
        }
        Node* best = finalSelection_.select(root);
        if (best == nullptr && !root.isTerminal()) {
            best = root.expand();
        }
        return best == nullptr ? Action{} : best->getAction();
    }

    /// One iteration.
    void fourSteps(Node& root) {
        Node* node = select(root);
        if (!node->isTerminal()) {
            node = node->expand();
        }
        State const terminal = simulate(*node);
        backpropagation_.update(*node, terminal);
    }

    /// Descends while the node is fully expanded and not over.
    Node* select(Node& root) const {
        Node* node = &root;
        while (node->getChildrenCount() > 0 && node->isExpanded() && !node->isTerminal()) {
            node = selection_.select(*node);
        }
        return node;
    }

    /// Plays random moves from the node's position to the end of the game.
    State simulate(Node const& node) const {
        State state = node.getState();
        for (unsigned moves = 0; moves < kMaxPlayoutMoves && !state.isTerminal(); ++moves) {
            state.applyRandomAction();
        }
        return state;
    }

    /// Iterations run by the last search.
    std::uint32_t getIterationCount() const { return iterations_; }
    std::uint32_t getMaxIterations() const { return maxIterations_; }
    std::uint32_t getIterationFloor() const { return iterationFloor_; }
    std::int64_t getTimeBudgetMicroseconds() const { return timeBudgetUs_; }

  private:
    /// The first block of the arena; each next one is larger, so a tree of any size takes a
    /// few dozen blocks at most.
    static constexpr std::size_t kFirstArenaBlock = 256 * 1024;

    std::uint32_t maxIterations_;
    std::int64_t timeBudgetUs_;
    Selection selection_;
    Backpropagation backpropagation_;
    FinalSelection finalSelection_;
    Clock clock_;
    std::uint32_t iterationFloor_ = 0;
    std::uint32_t iterations_ = 0;
    /// Held by pointer, so a tree can still be moved.
    std::unique_ptr<std::pmr::monotonic_buffer_resource> arena_ =
        std::make_unique<std::pmr::monotonic_buffer_resource>(kFirstArenaBlock,
                                                              engine_kiro::core::searchBlocks());
};

} // namespace mcts_kiro
