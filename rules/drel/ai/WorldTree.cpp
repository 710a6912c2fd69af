/*
 * Grows a search tree for one fully dealt world and returns how often each root move was tried and
 * how well it did. Each iteration walks down from node 0 to a node with an untried move, makes
 * that one position, plays a copy of it to the end and adds the result to the nodes on the path.
 * Nodes refer to each other and to their positions by index, because both vectors may move their
 * contents as they grow. A search clears the tree before it starts, so the returned statistics
 * hold only until the next one.
 */
#include "rules/drel/ai/WorldTree.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace engine_kiro::drel::ai {

namespace {

// How far the seat ended ahead of the best other seat, squeezed into (0, 1) as the other
// levels' search does: 0.5 for a tie with the best other.
std::array<float, State::kPlayerCount> normalizedRewards(State const& terminal, float pointsScale) {
    std::array<float, State::kPlayerCount> rewards{};
    if (pointsScale > 0.0f) {
        for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
            // With a scale of 0.03, a reward of 10 gives 0.8, while 17 would give 1.01 and is
            // clipped to 1.
            rewards[seat] = std::clamp(0.5f + terminal.getReward(seat) * pointsScale, 0.0f, 1.0f);
        }
        return rewards;
    }
    for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
        float bestOther = std::numeric_limits<float>::lowest();
        for (unsigned other = 0; other < State::kPlayerCount; ++other) {
            if (other != seat) {
                bestOther = std::max(bestOther, terminal.getReward(other));
            }
        }
        float const difference = terminal.getReward(seat) - bestOther;
        // The curve flattens as the gap widens: a lead of 3 gives 0.5 * (3/4 + 1) = 0.875, a
        // deficit of 3 gives 0.125.
        rewards[seat] = 0.5f * (difference / (1.0f + std::fabs(difference)) + 1.0f);
    }
    return rewards;
}

} // namespace

std::array<float, State::kPlayerCount> WorldTree::rewards(State const& terminal,
                                                          float pointsScale) {
    return normalizedRewards(terminal, pointsScale);
}

std::vector<RootMoveStats> const& WorldTree::search(State const& world, Stop const& stop,
                                                    std::minstd_rand& generator) {
    nodes_.clear();
    states_.clear();
    moves_.clear();
    rootStats_.clear();
    iterations_ = 0;
    Node& root = nodes_.emplace_back();
    root.state = 0;
    states_.push_back(world);
    root.action = world.getLastAction();
    root.player = static_cast<std::uint8_t>(std::max(world.getLastPlayerIndex(), 0));
    root.terminal = world.isOver();
    if (root.terminal) {
        return rootStats_;
    }
    // The searcher is the seat to act at the root, so this has to be set for each world before the
    // first play-out.
    policy_.setSearcher(static_cast<unsigned>(world.getNextPlayerIndex()));
    do {
        iterate(generator);
        ++iterations_;
    } while (!stop(iterations_));
    Node const& top = nodes_.front();
    // Slots not yet made are left out, so every move returned has at least one visit.
    for (std::uint16_t i = 0; i < top.madeChildren; ++i) {
        Node const& child = nodes_[top.firstChild + i];
        rootStats_.push_back({child.action, child.visits, child.reward});
    }
    return rootStats_;
}

void WorldTree::iterate(std::minstd_rand& generator) {
    std::uint32_t index = descend();
    if (!nodes_[index].terminal) {
        index = expand(index, generator);
    }
    // The play-out runs on a copy, since the stored position is needed again when further children
    // are made from it.
    playout_ = states_[nodes_[index].state];
    policy_.playToEnd(playout_, generator);
    backpropagate(index, playout_);
}

// Follows the upper confidence bound while every move of the node has been tried.
std::uint32_t WorldTree::descend() {
    std::uint32_t index = 0;
    while (true) {
        Node const& node = nodes_[index];
        if (node.terminal || !node.listed || node.madeChildren < node.childCount ||
            node.childCount == 0) {
            return index;
        }
        // Every child here has been made and so has at least one visit, which keeps the divisions
        // below valid. With exploration 0.5 and 100 visits to the node, a child with 10 visits and
        // mean 0.6 scores about 1.08, ahead of one with 50 visits and mean 0.7 at about 0.91.
        float const scaled = settings_.exploration * std::log(static_cast<float>(node.visits));
        std::uint32_t best = node.firstChild;
        float bestScore = std::numeric_limits<float>::lowest();
        for (std::uint16_t i = 0; i < node.childCount; ++i) {
            Node const& child = nodes_[node.firstChild + i];
            float const visits = static_cast<float>(child.visits);
            float const score = child.reward / visits + std::sqrt(scaled / visits);
            if (score > bestScore) {
                bestScore = score;
                best = node.firstChild + i;
            }
        }
        index = best;
    }
}

void WorldTree::listMoves(std::uint32_t index, std::minstd_rand& generator) {
    moves_.clear();
    std::vector<Action>* moves = &moves_;
    states_[nodes_[index].state].findActions(
        [moves](Action const& action) { moves->push_back(action); });
    // Children are made in slot order, so shuffling here is what makes the order of first tries
    // random.
    std::shuffle(moves_.begin(), moves_.end(), generator);
    auto const first = static_cast<std::uint32_t>(nodes_.size());
    auto const count = static_cast<std::uint16_t>(std::min<std::size_t>(moves_.size(), 0xffff));
    nodes_.resize(nodes_.size() + count);
    for (std::uint16_t i = 0; i < count; ++i) {
        nodes_[first + i].action = moves_[i];
        nodes_[first + i].parent = index;
    }
    // Taken only after the resize, which may have moved the nodes.
    Node& node = nodes_[index];
    node.firstChild = first;
    node.childCount = count;
    node.listed = true;
}

// Makes the position of the node's next untried move; a position without moves plays out
// from itself.
std::uint32_t WorldTree::expand(std::uint32_t index, std::minstd_rand& generator) {
    if (!nodes_[index].listed) {
        listMoves(index, generator);
    }
    Node& node = nodes_[index];
    if (node.madeChildren >= node.childCount) {
        return index;
    }
    std::uint32_t const childIndex = node.firstChild + node.madeChildren;
    ++node.madeChildren;
    std::uint32_t const parentState = node.state;
    auto const made = static_cast<std::uint32_t>(states_.size());
    states_.push_back(states_[parentState]);
    State& position = states_.back();
    Node& child = nodes_[childIndex];
    child.state = made;
    // Read before the move is applied, while the seat to act is still the one making the move.
    child.player = static_cast<std::uint8_t>(std::max(position.getNextPlayerIndex(), 0));
    position.applyAction(child.action);
    child.terminal = position.isOver();
    return childIndex;
}

void WorldTree::backpropagate(std::uint32_t index, State const& terminal) {
    std::array<float, State::kPlayerCount> const rewards =
        normalizedRewards(terminal, settings_.pointsScale);
    while (index != 0) {
        Node& node = nodes_[index];
        // Credit goes to the seat that chose this move, so descend picks what is best for the seat
        // to act at each node, not for the searcher alone.
        node.reward += rewards[node.player % State::kPlayerCount];
        ++node.visits;
        index = node.parent;
    }
    // The loop stops short of the root, which needs no reward but whose visits feed the logarithm
    // in descend.
    ++nodes_.front().visits;
}

} // namespace engine_kiro::drel::ai
