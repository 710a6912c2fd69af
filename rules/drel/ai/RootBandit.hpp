#pragma once

#include "rules/drel/State.hpp"
#include "rules/drel/ai/PlayoutLookahead.hpp"
#include "rules/drel/ai/PlayoutPolicy.hpp"
#include "rules/drel/ai/WorldTree.hpp"

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

namespace engine_kiro::drel::ai {

/// A search of the seat's own move only, over many re-dealt worlds at once: each iteration takes
/// the next world, picks a root move by the upper confidence bound on the statistics gathered
/// over all worlds, and plays the game out with the play-out policy. The seat's later choices
/// are made by that policy too, which knows no more than the seat would, so no choice is made
/// as if the hidden cards were known.
class RootBandit {
  public:
    using Stop = WorldTree::Stop;

    /// With `raceConfidence` above 0, the paired comparison drops a move once some other move
    /// has beaten it by that many standard errors of their paired difference.
    explicit RootBandit(WorldTree::Settings settings, float raceConfidence = 0.0f)
        : settings_(settings), policy_(WorldTree::policyOf(settings)),
          raceConfidence_(raceConfidence) {}

    /// The play-outs' weights of feeding the answering seat (PlayoutPolicy::setFeedWeights), and
    /// the points the paired comparison takes off a discard in every world whose answering seat
    /// could capture it.
    void setOwnLiveNearMelds(bool live) { policy_.setOwnLiveNearMelds(live); }
    void setFeeding(float own, float others, float rootPenalty) {
        policy_.setFeedWeights(own, others);
        rootFeedPenalty_ = rootPenalty;
    }

    /// The paired comparison's play-outs search the searcher's next discards (PlayoutLookahead).
    void setLookahead(PlayoutLookahead::Settings settings) {
        lookahead_ = PlayoutLookahead(settings);
    }

    /// Rounds every move plays before any may be dropped.
    static constexpr std::uint32_t kRaceRounds = 16;

    /// `moves` are the seat's legal moves (the same in every world), `worlds` at least one.
    std::vector<RootMoveStats> const& search(std::vector<Action> const& moves,
                                             std::vector<State> const& worlds, Stop const& stop,
                                             std::minstd_rand& generator);

    /// Paired comparison: every round deals a fresh world and plays every move out in it, each
    /// with the same random draws, so the moves are compared on equal terms and the luck of the
    /// world cancels out of their differences. Stops only between rounds, so every move has the
    /// same number of visits and the best mean decides. A move dropped from the race keeps the
    /// visits it had, so the moves left are the most visited; when one is left the search ends.
    using DealWorld = std::function<State()>;
    std::vector<RootMoveStats> const& searchPaired(std::vector<Action> const& moves,
                                                   DealWorld const& dealWorld, Stop const& stop,
                                                   std::minstd_rand& generator);

    std::uint32_t getIterationCount() const { return iterations_; }

  private:
    std::size_t pick(std::uint32_t iteration) const;
    float feedPenalty(State const& world, unsigned seat, Action const& move) const;
    void recordRound();
    void dropBeatenMoves();

    WorldTree::Settings settings_;
    PlayoutPolicy policy_;
    float raceConfidence_;
    float rootFeedPenalty_ = 0.0f;
    PlayoutLookahead lookahead_;
    std::vector<RootMoveStats> stats_;
    /// The race: the moves still in it, the last round's rewards, and for every ordered pair of
    /// moves the sum and the sum of squares of their reward differences.
    std::vector<std::size_t> active_;
    std::vector<float> roundRewards_;
    std::vector<float> pairSums_;
    std::vector<float> pairSquares_;
    std::vector<char> dropped_;
    std::uint32_t rounds_ = 0;
    State playout_;
    std::uint32_t iterations_ = 0;
};

} // namespace engine_kiro::drel::ai
