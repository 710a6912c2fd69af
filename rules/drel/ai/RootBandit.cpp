/*
 * Compares the searching seat's root moves by play-outs and returns their summed rewards and
 * visits. One search walks round a fixed list of worlds and lets the confidence bound choose one
 * move per iteration. The other deals a world per round and plays every move still in the race in
 * it, recording the differences between moves so that clearly beaten ones can leave. Both reset
 * the shared statistics at the start and return a reference to them, so a result lasts only until
 * the next search.
 */
#include "rules/drel/ai/RootBandit.hpp"

#include "rules/core/RandomSeed.hpp"
#include "rules/drel/ai/FeedRisk.hpp"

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
    // The loop below runs its body before asking whether to stop, and takes a remainder by the
    // number of worlds, so empty input has to leave here.
    if (stats_.empty() || worlds.empty()) {
        return stats_;
    }
    do {
        // The worlds are taken in turn: with 3 of them, iterations 0 to 4 use worlds 0, 1, 2, 0,
        // 1.
        State const& world = worlds[iterations_ % worlds.size()];
        auto const seat = static_cast<unsigned>(world.getNextPlayerIndex());
        // Must come before the play-out, because the policy picks its random rate and feed weight
        // by comparing each seat with the searcher.
        policy_.setSearcher(seat);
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
    rounds_ = 0;
    for (Action const& move : moves) {
        stats_.push_back({move, 0, 0.0f});
    }
    if (stats_.empty()) {
        return stats_;
    }
    std::size_t const count = stats_.size();
    active_.clear();
    for (std::size_t i = 0; i < count; ++i) {
        active_.push_back(i);
    }
    roundRewards_.assign(count, 0.0f);
    // Square tables stored row by row and indexed by position in the statistics, not in the active
    // list, so entries stay valid as moves drop out.
    pairSums_.assign(count * count, 0.0f);
    pairSquares_.assign(count * count, 0.0f);
    do {
        State const world = dealWorld();
        auto const seat = static_cast<unsigned>(world.getNextPlayerIndex());
        policy_.setSearcher(seat);
        // One seed serves the whole round; each move restarts its own generator from it.
        std::minstd_rand::result_type const draws = generator();
        // The look-ahead's re-deals draw from the thread's shared generator: every move starts
        // from the same state of it, so the moves stay compared on equal terms.
        std::minstd_rand& shared = core::RandomSeed::minimalStandard();
        std::minstd_rand const sharedAtRound = shared;
        for (std::size_t index : active_) {
            RootMoveStats& move = stats_[index];
            std::minstd_rand roundGenerator(draws);
            playout_ = world;
            playout_.applyAction(move.action);
            if (lookahead_.isActive()) {
                // Writes the saved state back into the live generator, undoing what the previous
                // move's re-deals drew from it.
                shared = sharedAtRound;
                lookahead_.playToEnd(policy_, playout_, seat, roundGenerator);
            } else {
                policy_.playToEnd(playout_, roundGenerator);
            }
            float const reward = WorldTree::rewards(playout_, settings_.pointsScale)[seat] -
                                 feedPenalty(world, seat, move.action);
            // Kept per move for the pair differences. Entries of dropped moves go stale, but only
            // active ones are read.
            roundRewards_[index] = reward;
            move.reward += reward;
            ++move.visits;
        }
        // Counts play-outs, not rounds: with 5 moves in the race, the stop test sees the number
        // rise by 5 each time.
        iterations_ += static_cast<std::uint32_t>(active_.size());
        ++rounds_;
        if (raceConfidence_ > 0.0f) {
            recordRound();
            dropBeatenMoves();
        }
    } while (active_.size() > 1 && !stop(iterations_));
    return stats_;
}

// The penalty is in reward units: the points as the reward scales them (or a twentieth of the
// reward's range per point when the reward is the lead over the best other seat).
float RootBandit::feedPenalty(State const& world, unsigned seat, Action const& move) const {
    // Only a discard that could be taken in this particular world is charged, so over many worlds
    // the average penalty follows how often that happens. With a penalty of 5 points and a scale
    // of 0.04, each such world costs 0.2.
    if (rootFeedPenalty_ <= 0.0f || move.getType() != Action::Type::Play ||
        !FeedRisk::takeableIn(world, seat, move.getCard())) {
        return 0.0f;
    }
    float const perPoint = settings_.pointsScale > 0.0f ? settings_.pointsScale : 0.05f;
    return rootFeedPenalty_ * perPoint;
}

// Both orders of a pair are filled, with opposite signs in the sums, so a lookup by winner and
// loser needs no sorting of the indices. The diagonal stays zero.
void RootBandit::recordRound() {
    std::size_t const count = stats_.size();
    for (std::size_t i : active_) {
        for (std::size_t j : active_) {
            float const difference = roundRewards_[i] - roundRewards_[j];
            pairSums_[i * count + j] += difference;
            pairSquares_[i * count + j] += difference * difference;
        }
    }
}

// Every pair still in the race has played the same rounds, so their differences are paired.
void RootBandit::dropBeatenMoves() {
    // The minimum also keeps the divisor of rounds less one, used below, above zero.
    if (rounds_ < kRaceRounds) {
        return;
    }
    std::size_t const count = stats_.size();
    auto const rounds = static_cast<float>(rounds_);
    auto const beaten = [&](std::size_t loser) {
        for (std::size_t winner : active_) {
            // The average lead of the winner over the loser per round; a move without a positive
            // lead cannot beat anything.
            float const mean = pairSums_[winner * count + loser] / rounds;
            if (winner == loser || mean <= 0.0f) {
                continue;
            }
            // The sample variance of the differences, from their sum and sum of squares. Rounding
            // can push it slightly below zero, where the square root would give no number, hence
            // the floor.
            float const variance = std::max(
                (pairSquares_[winner * count + loser] - rounds * mean * mean) / (rounds - 1.0f),
                0.0f);
            // With 16 rounds, a mean lead of 0.1 and a variance of 0.04, the standard error is
            // 0.05. A confidence of 1.5 needs 0.075 and drops the loser; 2.5 needs 0.125 and keeps
            // it.
            if (mean > raceConfidence_ * std::sqrt(variance / rounds)) {
                return true;
            }
        }
        return false;
    };
    // Decided against the whole field before any move leaves it; the best mean is never
    // beaten, but rounding must not empty the race either.
    dropped_.assign(active_.size(), 0);
    for (std::size_t i = 0; i < active_.size(); ++i) {
        dropped_[i] = beaten(active_[i]) ? 1 : 0;
    }
    // Closes the gaps in place and keeps the order: 0, 2, 5 with 2 dropped becomes 0, 5. The write
    // position never passes the read position.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < active_.size(); ++i) {
        if (dropped_[i] == 0) {
            active_[kept++] = active_[i];
        }
    }
    // Nothing has been overwritten in this case, so the race goes on with the whole field.
    if (kept == 0) {
        return;
    }
    active_.resize(kept);
}

// Every move once, in order; then the upper confidence bound over all worlds' results.
std::size_t RootBandit::pick(std::uint32_t iteration) const {
    // This opening pass also gives every move a visit, without which the divisions below would be
    // by zero.
    if (iteration < stats_.size()) {
        return iteration;
    }
    float const scaled = settings_.exploration * std::log(static_cast<float>(iteration));
    std::size_t best = 0;
    float bestScore = std::numeric_limits<float>::lowest();
    for (std::size_t i = 0; i < stats_.size(); ++i) {
        float const visits = static_cast<float>(stats_[i].visits);
        // Mean reward plus a bonus that shrinks with visits. With a scaled term of 1, a move with
        // reward 2 from 4 visits scores 0.5 + 0.5 = 1.0 and goes ahead of one with 10 from 16, at
        // 0.625 + 0.25 = 0.875.
        float const score = stats_[i].reward / visits + std::sqrt(scaled / visits);
        if (score > bestScore) {
            bestScore = score;
            best = i;
        }
    }
    return best;
}

} // namespace engine_kiro::drel::ai
