#pragma once

#include "Classes/components/DataKeys.hpp"
#include "libraries/zo-library/Classes/ZODataInfo.hpp"

namespace drel::timings {

/// Timings of the table without a data key, in seconds.
inline constexpr float kSceneFade = 0.5f;
inline constexpr float kCardLift = 0.15f;
inline constexpr float kCardLiftHeight = 10.0f;
inline constexpr float kFanSettle = 0.1f;
inline constexpr float kAutoSortDelay = 0.5f;
inline constexpr float kDealStep = 0.008f;
inline constexpr float kDealFlight = 0.35f;
inline constexpr float kDealFadeDelay = 0.28f;
inline constexpr float kDealFade = 0.07f;
inline constexpr float kDealTail = 0.422f;
inline constexpr float kDealtHandSettle = 0.2f;
inline constexpr float kArrivalPause = 0.2f;
inline constexpr float kThrowDuration = 1.0f;
inline constexpr float kThrowRaise = 20.0f;
inline constexpr float kPointsFloat = 3.0f;
/// What a computer seat just did stays beside it this long, then fades.
inline constexpr float kAsideShown = 2.5f;
inline constexpr float kAsideFade = 0.3f;
inline constexpr float kPointsDistance = 15.0f;
inline constexpr float kBannerFade = 0.5f;
inline constexpr float kBannerHold = 2.0f;
inline constexpr float kEmojiFade = 0.125f;
inline constexpr float kEmojiHold = 3.0f;
inline constexpr float kBackFanUpright = 0.1f;
inline constexpr float kBackFanSpread = 0.2f;
inline constexpr float kHintPulse = 0.25f;
inline constexpr float kBadgeLightGap = 0.3f;
inline constexpr float kBadgeLightSweep = 2.0f;
inline constexpr long long kContinueGuardSeconds = 2;

/// The flight durations come from their keys, written at every start; a run that skipped the
/// start-up steps (a test, a tool) still gets the usual ones.
struct FlightDefaults {
    static constexpr float kDraw = 0.3f;
    static constexpr float kDiscard = 0.2f;
    static constexpr float kCapture = 0.3f;
    static constexpr float kPileMove = 0.3f;
    static constexpr float kConsign = 0.5f;
    static constexpr float kMeldShow = 0.3f;
};

template <class Key> float flight(float fallback) {
    const float value = zo::get<Key>();
    // Zero, a negative value and NaN all fail this test: a stored 0 for the draw gives 0.3, a
    // stored 0.15 is used as it is.
    return value > 0.0f ? value : fallback;
}

inline float drawFlight() {
    return flight<keys::DrawDuration>(FlightDefaults::kDraw);
}
inline float discardFlight() {
    return flight<keys::DiscardDuration>(FlightDefaults::kDiscard);
}
inline float captureFlight() {
    return flight<keys::CaptureDuration>(FlightDefaults::kCapture);
}
inline float pileMoveFlight() {
    return flight<keys::PileMoveDuration>(FlightDefaults::kPileMove);
}
inline float consignFlight() {
    return flight<keys::ConsignDuration>(FlightDefaults::kConsign);
}
inline float meldShowFlight() {
    return flight<keys::MeldShowDuration>(FlightDefaults::kMeldShow);
}

} // namespace drel::timings
