#pragma once

#include "rules/drel/State.hpp"
#include "rules/drel/ai/SeatView.hpp"

#include <random>

namespace engine_kiro::drel::ai {

// What the public game says about the hands a seat cannot see, used to prefer some re-deals
// over others. A seat that has shown keeps no meld in its hand (a show lays down the best
// arrangement), and a seat that let a discard pass could seldom have melded it (it would have
// captured it). Both are weighed softly, since a hand changes after the move that revealed it
// and a person may decline a capture.
class HandInference {
  public:
    // The weight of a hand that holds a meld after its seat has shown or burnt.
    static constexpr float kShownMeldWeight = 0.02f;
    // The weight of each passed discard that the hand could have captured.
    static constexpr float kPassedCaptureWeight = 0.25f;

    // How plausible the re-dealt game is, in (0, 1]: the product of the weights above over the
    // seats other than the viewer's.
    static float weigh(SeatView const& view, State const& dealt);

    // A re-deal of the view's unseen cards, drawn from `candidates` independent re-deals in
    // proportion to their weight (one candidate: a plain re-deal).
    static State deal(SeatView const& view, unsigned candidates, std::minstd_rand& generator);
};

} // namespace engine_kiro::drel::ai
