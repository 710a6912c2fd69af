#pragma once

#include "rules/drel/State.hpp"
#include "rules/drel/ai/SeatView.hpp"

#include <random>

namespace engine_kiro::drel::ai {

/// How much each kind of public evidence against a re-dealt hand counts, each a factor in (0, 1].
struct InferenceWeights {
    /// A hand that holds a meld after its seat has shown or burnt.
    float shownMeld = 0.02f;
    /// Each passed discard that the hand could have captured.
    float passedCapture = 0.25f;
    /// Each of a seat's own discards that two cards of its hand would meld: a sound player
    /// seldom throws away a card its hand could use.
    float ownDiscardMeld = 1.0f;
};

/// What the public game says about the hands a seat cannot see, used to prefer some re-deals
/// over others. A seat that has shown keeps no meld in its hand (a show lays down the best
/// arrangement), and a seat that let a discard pass could seldom have melded it (it would have
/// captured it). Both are weighed softly, since a hand changes after the move that revealed it
/// and a person may decline a capture.
class HandInference {
  public:
    static constexpr float kShownMeldWeight = InferenceWeights{}.shownMeld;
    static constexpr float kPassedCaptureWeight = InferenceWeights{}.passedCapture;

    using Weights = InferenceWeights;

    /// How plausible the re-dealt game is, in (0, 1]: the product of the weights over the seats
    /// other than the viewer's.
    static float weigh(SeatView const& view, State const& dealt, Weights const& weights = {});

    /// A re-deal of the view's unseen cards, drawn from `candidates` independent re-deals in
    /// proportion to their weight (one candidate: a plain re-deal).
    static State deal(SeatView const& view, unsigned candidates, std::minstd_rand& generator,
                      Weights const& weights = {});
};

} // namespace engine_kiro::drel::ai
