#pragma once

#include "rules/drel/Card.hpp"

namespace engine_kiro::drel {

/// A card counts its rank + 1: A 1, 2..10 their number, J 11, Q 12, K 13.
unsigned calculatePoints(Card const& card);
unsigned calculatePoints(CardCollection const& cards);
unsigned calculatePoints(StaticVector<Card, 10> const& cards);

// The points a game moves between seats; every amount one seat gains another pays, so the
// points of a game always sum to zero. The lobby turns them into money at the table's bet.

/// A capture: the capturer's first, second and third capture take 1, 2 and 3 points from the
/// seat that discarded; taking a seat's fourth and last discard (ăn chốt) takes 4.
inline constexpr int kFirstCapturePoints = 1;
inline constexpr int kSecondCapturePoints = 2;
inline constexpr int kThirdCapturePoints = 3;
inline constexpr int kFinalDiscardCapturePoints = 4;
/// A normal end: the places after the first pay the first this much each.
inline constexpr int kSecondPlacePoints = 1;
inline constexpr int kThirdPlacePoints = 2;
inline constexpr int kFourthPlacePoints = 3;
/// A burnt (meld-less) hand pays the winner this much.
inline constexpr int kBurntHandPoints = 4;
/// An instant win (ù), or its compensation (đền) by one seat for all: this much from each loser.
inline constexpr int kInstantWinPoints = 5;

} // namespace engine_kiro::drel
