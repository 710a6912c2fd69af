#pragma once

#include "rules/drel/State.hpp"
#include "rules/drel/ai/PlayoutPolicy.hpp"

#include <cstdint>
#include <random>

namespace engine_kiro::drel::ai {

/// Plays a game out as the play-out policy does, except that the searching seat's next few
/// discards are searched: the policy's best few discards are each played out on the same small
/// set of fresh re-deals of what the seat sees at that point (never the world's hidden cards),
/// with the same random draws, and the one with the most points is made. So a play-out can
/// follow a line where the seat keeps a near-meld or throws a safe card a move later, which the
/// rule of thumb alone would not.
class PlayoutLookahead {
  public:
    struct Settings {
        /// Discards compared at each searched decision (the policy's best first); 0 or 1 plays
        /// every decision by the policy.
        std::uint32_t candidates = 0;
        /// Re-deals each candidate is played out on.
        std::uint32_t worlds = 4;
        /// The searcher's discards with a choice that are searched, from the start of the
        /// play-out on.
        std::uint32_t decisions = 1;
        /// Points a game (averaged over the re-deals) by which a candidate must beat the
        /// policy's own choice to replace it.
        float margin = 0.0f;
    };

    PlayoutLookahead() = default;
    explicit PlayoutLookahead(Settings settings) : settings_(settings) {}

    bool isActive() const { return settings_.candidates > 1 && settings_.worlds > 0; }

    /// Plays the game to its end (or abandons it after `maxMoves`).
    void playToEnd(PlayoutPolicy const& policy, State& state, unsigned searcher,
                   std::minstd_rand& generator, unsigned maxMoves = 10000);

    /// The searched discard of the seat to move, which must have a discard to make.
    Card searchDiscard(PlayoutPolicy const& policy, State const& state,
                       std::minstd_rand& generator);

  private:
    Settings settings_;
    State inner_;
};

} // namespace engine_kiro::drel::ai
