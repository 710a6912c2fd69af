/*
 * Chooses a move by Monte Carlo tree search over hidden-card worlds. Each iteration deals the
 * unseen cards anew, walks one shared tree using only the moves legal in that world, adds at most
 * one node, plays randomly onwards and credits the result along the path. The tree lives in
 * nodes_, linked by index with the root at 0, and is rebuilt for each search. The most visited
 * root move is the answer.
 */
#include "rules/drel/ai/InformationSetSearch.hpp"

#include "rules/drel/RandomizedNodeCreator.hpp"
#include "rules/drel/ai/WorldTree.hpp"

#include <chrono>
#include <cmath>
#include <limits>

namespace engine_kiro::drel::ai {

namespace {

std::int64_t steadyMicroseconds() {
    auto const now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::microseconds>(now).count();
}

// A play-out that has not ended after this many moves is abandoned where it stands.
constexpr unsigned kMaxPlayoutMoves = 10000;

} // namespace

InformationSetSearch::InformationSetSearch(Settings settings)
    : settings_(settings), clock_(steadyMicroseconds) {}

// A finished game or a position without moves gives the null action, and a single legal move is
// returned without searching.
Action InformationSetSearch::chooseAction(SeatView const& view, std::minstd_rand& generator) {
    State const& masked = view.getMaskedState();
    if (masked.isOver()) {
        return Action::createNullAction();
    }
    std::vector<Action> const moves = masked.getActions();
    if (moves.size() <= 1) {
        return moves.empty() ? Action::createNullAction() : moves.front();
    }
    nodes_.clear();
    nodes_.emplace_back();
    iterations_ = 0;
    // The clock counts microseconds, so the time setting is in milliseconds.
    std::int64_t const deadline = clock_() + settings_.time * 1000;
    do {
        iterate(view, generator);
        ++iterations_;
    } while (settings_.iterations > 0 ? iterations_ < settings_.iterations : clock_() < deadline);
    std::uint32_t best = kNone;
    for (std::uint32_t child = nodes_[0].firstChild; child != kNone;
         child = nodes_[child].nextSibling) {
        // Visits are compared rather than average reward, because a rarely tried move can have a
        // high average by luck. On a tie the child met first stays.
        if (best == kNone || nodes_[child].visits > nodes_[best].visits) {
            best = child;
        }
    }
    // The root's moves are the same in every world; answer with the game's own copy.
    for (Action const& move : moves) {
        if (best != kNone && move.hash() == nodes_[best].action.hash()) {
            return move;
        }
    }
    return moves.front();
}

// The generator decides only which untried move is expanded; the re-deal and the random play-out
// are not given it.
void InformationSetSearch::iterate(SeatView const& view, std::minstd_rand& generator) {
    State world = RandomizedNodeCreator::redeal(view.getMaskedState());
    std::uint32_t node = 0;
    // Selection: down while every move legal in this world has a node.
    while (!world.isOver()) {
        legal_.clear();
        std::vector<Action>* const legal = &legal_;
        world.findActions([legal](Action const& move) { legal->push_back(move); });
        children_.clear();
        untried_.clear();
        // Moves are split per world: a child whose move is illegal under this deal lands in
        // neither list and is passed over.
        for (Action const& move : legal_) {
            std::uint32_t const child = findChild(node, move);
            if (child == kNone) {
                untried_.push_back(move);
            } else {
                children_.push_back(child);
            }
        }
        if (!untried_.empty()) {
            break;
        }
        std::uint32_t chosen = kNone;
        float bestScore = std::numeric_limits<float>::lowest();
        for (std::uint32_t child : children_) {
            Node& candidate = nodes_[child];
            // Availability counts the iterations in which this move could have been chosen. It
            // replaces the parent's visit count in the exploration term, so a move that few deals
            // allow is not favoured merely for being rare.
            ++candidate.availability;
            float const visits = static_cast<float>(candidate.visits);
            // Visits are at least 1 here, because a node is credited in the same iteration that
            // adds it. With reward 3, 4 visits and availability 10, the score is 0.75 plus about
            // 0.76 times the exploration setting.
            float const score =
                candidate.reward / visits +
                settings_.exploration *
                    std::sqrt(std::log(static_cast<float>(candidate.availability)) / visits);
            if (score > bestScore) {
                bestScore = score;
                chosen = child;
            }
        }
        world.applyAction(nodes_[chosen].action);
        node = chosen;
    }
    // Expansion: one untried move of this world.
    if (!world.isOver() && !untried_.empty()) {
        // The siblings were legal too, so they count as available although the new move is taken.
        for (std::uint32_t child : children_) {
            ++nodes_[child].availability;
        }
        std::uniform_int_distribution<std::size_t> pick(0, untried_.size() - 1);
        Action const move = untried_[pick(generator)];
        // Read before the move is applied, since applying it can pass the turn to another seat.
        auto const mover = static_cast<unsigned>(world.getNextPlayerIndex());
        node = addChild(node, move, mover);
        ++nodes_[node].availability;
        world.applyAction(move);
    }
    // Simulation: uniformly random moves to the end.
    for (unsigned moves = 0; moves < kMaxPlayoutMoves && !world.isOver(); ++moves) {
        world.applyRandomAction();
    }
    auto const rewards = WorldTree::rewards(world, settings_.pointsScale);
    for (std::uint32_t at = node; at != kNone; at = nodes_[at].parent) {
        Node& passed = nodes_[at];
        ++passed.visits;
        // Each node collects the reward of the seat that moved into it, so during selection every
        // seat favours what is good for itself, not for the viewer.
        passed.reward += rewards[passed.player];
    }
}

std::uint32_t InformationSetSearch::findChild(std::uint32_t parent, Action const& action) const {
    for (std::uint32_t child = nodes_[parent].firstChild; child != kNone;
         child = nodes_[child].nextSibling) {
        // Actions are matched by hash, which lets a node be found again from a different world's
        // copy of the move.
        if (nodes_[child].action.hash() == action.hash()) {
            return child;
        }
    }
    return kNone;
}

std::uint32_t InformationSetSearch::addChild(std::uint32_t parent, Action const& action,
                                             unsigned player) {
    // The index must be taken before the node is appended, while the size still equals its future
    // position.
    auto const index = static_cast<std::uint32_t>(nodes_.size());
    Node& child = nodes_.emplace_back();
    child.action = action;
    child.parent = parent;
    child.player = static_cast<std::uint8_t>(player);
    // New children go to the front of the sibling list, so walks meet the newest first.
    child.nextSibling = nodes_[parent].firstChild;
    nodes_[parent].firstChild = index;
    return index;
}

} // namespace engine_kiro::drel::ai
