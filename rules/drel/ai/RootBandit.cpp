#include "rules/drel/ai/RootBandit.hpp"

#include <cmath>
#include <limits>

namespace engine_kiro::drel::ai {

std::vector<RootMoveStats> const& RootBandit::search(std::vector<Action> const& moves,
                                                     std::vector<State> const& worlds,
                                                     Stop const& stop,
                                                     std::minstd_rand& generator) {
    stats_.clear();
    stats_.reserve(moves.size());
    iterations_ = 0;
    for (Action const& move : moves) {
        stats_.push_back({move, 0, 0.0f});
    }
    if (stats_.empty() || worlds.empty()) {
        return stats_;
    }
    do {
        State const& world = worlds[iterations_ % worlds.size()];
        auto const seat = static_cast<unsigned>(world.getNextPlayerIndex());
        RootMoveStats& move = stats_[pick(iterations_)];
        playout_ = world;
        playout_.applyAction(move.action);
        policy_.playToEnd(playout_, generator);
        move.reward += WorldTree::rewards(playout_, settings_.pointsScale)[seat];
        ++move.visits;
        ++iterations_;
    } while (!stop(iterations_));
    return stats_;
}

std::vector<RootMoveStats> const& RootBandit::searchPaired(std::vector<Action> const& moves,
                                                           DealWorld const& dealWorld,
                                                           Stop const& stop,
                                                           std::minstd_rand& generator) {
    stats_.clear();
    stats_.reserve(moves.size());
    iterations_ = 0;
    for (Action const& move : moves) {
        stats_.push_back({move, 0, 0.0f});
    }
    if (stats_.empty()) {
        return stats_;
    }
    do {
        State const world = dealWorld();
        auto const seat = static_cast<unsigned>(world.getNextPlayerIndex());
        std::minstd_rand::result_type const draws = generator();
        for (RootMoveStats& move : stats_) {
            std::minstd_rand roundGenerator(draws);
            playout_ = world;
            playout_.applyAction(move.action);
            policy_.playToEnd(playout_, roundGenerator);
            move.reward += WorldTree::rewards(playout_, settings_.pointsScale)[seat];
            ++move.visits;
        }
        iterations_ += static_cast<std::uint32_t>(stats_.size());
    } while (!stop(iterations_));
    return stats_;
}

// Every move once, in order; then the upper confidence bound over all worlds' results.
std::size_t RootBandit::pick(std::uint32_t iteration) const {
    if (iteration < stats_.size()) {
        return iteration;
    }
    float const scaled =
        settings_.exploration * std::log(static_cast<float>(iteration));
    std::size_t best = 0;
    float bestScore = std::numeric_limits<float>::lowest();
    for (std::size_t i = 0; i < stats_.size(); ++i) {
        float const visits = static_cast<float>(stats_[i].visits);
        float const score = stats_[i].reward / visits + std::sqrt(scaled / visits);
        if (score > bestScore) {
            bestScore = score;
            best = i;
        }
    }
    return best;
}

} // namespace engine_kiro::drel::ai
