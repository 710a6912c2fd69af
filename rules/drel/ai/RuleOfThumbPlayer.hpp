#pragma once

#include "rules/drel/Action.hpp"
#include "rules/drel/ai/SeatView.hpp"

#include <random>

namespace engine_kiro::drel::ai {

/// The easiest computer seats: the rule of thumb (capture when allowed, discard the card whose
/// loss costs the hand least, HandValue) with the slips a beginner makes. Now and then it does
/// not notice a capture, and now and then it throws a card that is nearly as good to throw as
/// the best one; it never breaks a meld it holds and never throws a card much worse than the
/// best, so its moves look like a person's. It reads only its own cards.
class RuleOfThumbPlayer {
  public:
    struct Settings {
        /// The share of discards that go to another near-best card instead of the best.
        float mistakeRate = 0.0f;
        /// The share of captures on offer that it lets pass.
        float missedCaptureRate = 0.0f;
        /// A slip throws only a card whose loss costs at most this much more than the best one.
        int slack = 8;
    };

    explicit RuleOfThumbPlayer(Settings settings) : settings_(settings) {}

    Settings const& getSettings() const { return settings_; }

    /// The move for the view's seat; Null when the game is over.
    Action chooseAction(SeatView const& view, std::minstd_rand& generator) const;

  private:
    Action chooseDiscard(State const& state, std::vector<Action> const& plays,
                         std::minstd_rand& generator) const;

    Settings settings_;
};

} // namespace engine_kiro::drel::ai
