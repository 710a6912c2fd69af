/*
 * Guesses the hidden hands of a game by re-dealing the masked state several times and keeping one
 * result, chosen at random in proportion to its weight. The weight starts at 1 and shrinks by a
 * factor for each sign that a re-dealt hand does not fit what its seat did in public. The
 * generator passed in decides which candidate is kept; the re-deals themselves are not given it.
 */
#include "rules/drel/ai/HandInference.hpp"

#include "rules/drel/Capture.hpp"
#include "rules/drel/RandomizedNodeCreator.hpp"
#include "rules/drel/ai/HandValue.hpp"

namespace engine_kiro::drel::ai {

namespace {

constexpr unsigned kMaxCandidates = 64;

// The discard still waiting for its next seat's answer is no evidence yet.
bool isPending(State const& state, unsigned discarder, std::size_t index) {
    auto const& played = state.getPlayerState(discarder).getPlayedCollection();
    // All three conditions must hold: this seat moved last, that move was a discard, and the card
    // is the newest of its pile. Older discards of the same seat still count as evidence.
    return static_cast<int>(discarder) == state.getLastPlayerIndex() &&
           state.getLastAction().getType() == Action::Type::Play && index + 1 == played.size();
}

float weighPassedDiscards(State const& dealt, unsigned seat, float passedWeight) {
    PlayerState const& player = dealt.getPlayerState(seat);
    CardCollection const captured = player.getCapturedCollection();
    // Three captured cards or a neutral factor leave nothing to weigh, so the capture tests below
    // are skipped.
    if (captured.getSize() >= 3 || passedWeight >= 1.0f) {
        return 1.0f;
    }
    // For seat 0 this gives the highest seat; adding the player count first avoids subtracting
    // from zero.
    unsigned const discarder = (seat + State::kPlayerCount - 1) % State::kPlayerCount;
    auto const& played = dealt.getPlayerState(discarder).getPlayedCollection();
    float weight = 1.0f;
    for (std::size_t i = 0; i < played.size(); ++i) {
        if (!isPending(dealt, discarder, i) &&
            canCapture(player.getCardCollection(), captured, played[i])) {
            // Factors multiply per discard: two passed cards that this hand could capture give
            // 0.25 * 0.25 = 0.0625 at the default weight.
            weight *= passedWeight;
        }
    }
    return weight;
}

float weighOwnDiscards(State const& dealt, unsigned seat, float discardWeight) {
    // The default factor is 1, so this evidence is off unless a caller lowers it.
    if (discardWeight >= 1.0f) {
        return 1.0f;
    }
    PlayerState const& player = dealt.getPlayerState(seat);
    CardCollection const hand = player.getCardCollection();
    float weight = 1.0f;
    for (Card const discarded : player.getPlayedCollection()) {
        if (canCapture(hand, discarded)) {
            weight *= discardWeight;
        }
    }
    return weight;
}

} // namespace

float HandInference::weigh(SeatView const& view, State const& dealt, Weights const& weights) {
    float weight = 1.0f;
    for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
        if (seat == view.getSeat()) {
            continue;
        }
        PlayerState const& player = dealt.getPlayerState(seat);
        // A burnt seat is tested for melds too, although being finished may exclude it from the
        // discard evidence below.
        bool const revealed = player.hasShown() || player.getRanking() == PlayerRanking::Burnt;
        if (revealed && HandValue::holdsMeld(player.getCardCollection())) {
            weight *= weights.shownMeld;
        }
        if (!player.isFinished()) {
            weight *= weighPassedDiscards(dealt, seat, weights.passedCapture) *
                      weighOwnDiscards(dealt, seat, weights.ownDiscardMeld);
        }
    }
    return weight;
}

State HandInference::deal(SeatView const& view, unsigned candidates, std::minstd_rand& generator,
                          Weights const& weights) {
    State chosen = RandomizedNodeCreator::redeal(view.getMaskedState());
    // A request for zero candidates still yields the one re-deal made above; large requests stop
    // at the cap.
    unsigned const count = std::min(candidates, kMaxCandidates);
    if (count <= 1) {
        return chosen;
    }
    // Weighted reservoir: each candidate replaces the kept one with probability weight ÷ the
    // total weight so far, so the kept one is drawn in proportion to its weight.
    float total = weigh(view, chosen, weights);
    std::uniform_real_distribution<float> uniform(0.0f, 1.0f);
    for (unsigned i = 1; i < count; ++i) {
        State candidate = RandomizedNodeCreator::redeal(view.getMaskedState());
        float const weight = weigh(view, candidate, weights);
        total += weight;
        // With weights 0.25 and then 1, the second candidate wins with probability 1 / 1.25 = 0.8.
        // If all weights so far are zero, the first re-deal stays and no random number is drawn.
        if (total > 0.0f && uniform(generator) * total < weight) {
            chosen = std::move(candidate);
        }
    }
    return chosen;
}

} // namespace engine_kiro::drel::ai
