#pragma once

#include "rules/drel/Action.hpp"
#include "rules/drel/ai/HandInference.hpp"
#include "rules/drel/ai/PlayoutLookahead.hpp"
#include "rules/drel/ai/SeatView.hpp"
#include "rules/drel/ai/WorldTree.hpp"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine_kiro::drel::ai {

/// The search of the hardest computer seats. Several parallel jobs search the seat's move over
/// re-dealt worlds, each drawn to fit what the public game says of the hidden hands, and play
/// the games out as a sound player would: one tree per world, the seat's own move over many
/// worlds at once (RootBandit), or every move on the same fresh world each round, beaten moves
/// dropped (RootBandit::searchPaired). The moves at the root are the same in every world, so
/// their visits are summed over all jobs and the most visited is played: the move that did best
/// across worlds, not the one that won in most of them.
///
/// It is handed a SeatView, never the game itself, so it cannot see a card its seat cannot.
class StrongSearch {
  public:
    struct Settings {
        /// Wall time of the whole search in milliseconds; every job has all of it.
        std::int64_t time = 500;
        std::uint32_t threadCount = 4;
        /// Worlds searched one after another by each job.
        std::uint32_t treesPerThread = 4;
        /// When not 0, every tree runs exactly this many iterations and the clock is not read.
        std::uint32_t iterationsPerTree = 0;
        /// Re-deals drawn per world, one kept in proportion to its plausibility; 1 draws a
        /// plain re-deal.
        std::uint32_t dealCandidates = 16;
        /// When not 0, each job searches only the seat's own move, over this many worlds at
        /// once (RootBandit), for trees × iterations iterations or the whole time.
        std::uint32_t flatWorlds = 0;
        /// With flatWorlds, compare the moves in pairs on fresh worlds (RootBandit::searchPaired)
        /// instead of sharing out the play-outs by the upper confidence bound.
        bool paired = false;
        /// With paired, a move leaves the comparison once another has beaten it by this many
        /// standard errors; 0 keeps every move to the end.
        float raceConfidence = 0.0f;
        /// With paired, when not 0, each job ends its comparison after this many play-outs even
        /// with time left.
        std::uint32_t playoutLimit = 0;
        /// With paired, each job plays at least this many play-outs before the clock may end
        /// its comparison: a machine too busy for the budget makes the search late, not weaker
        /// than this.
        std::uint32_t playoutFloor = 0;
        /// Feeding the seat that answers a discard: the play-outs' weights for the searcher's own
        /// discards and for the other seats' (PlayoutPolicy::setFeedWeights), and the points the
        /// root's paired comparison takes off a discard in each world whose answering seat could
        /// capture it.
        float ownFeedWeight = 0.0f;
        float otherFeedWeight = 0.0f;
        float rootFeedPenalty = 0.0f;
        /// The play-outs count only the searcher's live near-melds (PlayoutPolicy).
        bool ownLiveNearMelds = false;
        /// With paired, the play-outs' search of the seat's own next discards.
        PlayoutLookahead::Settings lookahead;
        /// How the public game weighs each candidate re-deal.
        HandInference::Weights weights;
        WorldTree::Settings tree;
    };
    /// Microseconds of a monotonic clock.
    using Clock = std::function<std::int64_t()>;

    explicit StrongSearch(Settings settings);

    void setClock(Clock clock) { clock_ = std::move(clock); }
    Settings const& getSettings() const { return settings_; }

    /// The move for the view's seat. A game that is over gives Null; a single legal move is
    /// returned at once.
    Action chooseAction(SeatView const& view) const;

    /// The root moves of every tree with their statistics summed over the trees, in the order
    /// they were first met.
    std::vector<RootMoveStats> searchRoot(SeatView const& view) const;

    /// The most visited move; ties go to the higher mean reward, then to the first met.
    static Action mostVisited(std::vector<RootMoveStats> const& moves);

  private:
    std::vector<RootMoveStats> runJob(SeatView const& view, std::int64_t start) const;
    std::vector<RootMoveStats> runFlatJob(SeatView const& view, std::int64_t start) const;

    Settings settings_;
    Clock clock_;
};

} // namespace engine_kiro::drel::ai
