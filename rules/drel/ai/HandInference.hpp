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
    /// Read the evidence from the public log: every discard the seat let pass and every one it
    /// made, weighed by how likely the partners it holds now were already in its hand then (a
    /// card drawn since could not have helped). Without it, only the discards still lying in
    /// front of the seats count, as if the hand had never changed.
    bool useLog = true;
};

/// What the public game suggests about the hands a seat cannot see, used to prefer some re-deals
/// over others (what it proves, every re-deal keeps: RandomizedNodeCreator). A seat that let a
/// discard pass could seldom have melded it (it would have captured it), and a seat seldom
/// throws away a card its hand could meld. Both are weighed softly, since a hand changes after
/// the move that revealed it and a person may decline a capture.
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
