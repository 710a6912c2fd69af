/*
 * Turns the stored table speed into the lengths of animations and the pace of computer seats. The
 * speed lives in the key-value store, not in the class, so the overloads without a speed argument
 * read it again on each call. Flight lengths are different: they are worked out ahead and written
 * to their own keys, so they follow a new speed only after writeFlightDurations() has run.
 */
#include "Classes/common/TablePace.hpp"

#include "Classes/components/DataKeys.hpp"
#include "libraries/zo-library/Classes/ZODataInfo.hpp"

#include <algorithm>
#include <cmath>

namespace drel {
namespace {

// The usual flights, in seconds.
constexpr float kDraw = 0.3f;
constexpr float kDiscard = 0.2f;
constexpr float kCapture = 0.3f;
constexpr float kPileMove = 0.3f;
constexpr float kConsign = 0.5f;
constexpr float kSpareA = 0.2f;
constexpr float kSpareB = 0.1f;
constexpr float kMeldShow = 0.3f;

} // namespace

TableSpeed TablePace::current() {
    const unsigned stored = zo::get<keys::AnimationSpeed>();
    // The range check comes before the cast, so a stored 3 or more gives Normal and not an enum
    // value without a name.
    return stored < kTableSpeedCount ? static_cast<TableSpeed>(stored) : TableSpeed::Normal;
}

void TablePace::set(TableSpeed speed) {
    // Must be stored first: writeFlightDurations() reads the speed back through current() and
    // would otherwise use the old one.
    zo::set<keys::AnimationSpeed>(static_cast<unsigned>(speed));
    writeFlightDurations();
}

float TablePace::factor(TableSpeed speed) {
    switch (speed) {
    case TableSpeed::Fast:
        return 0.5f;
    case TableSpeed::Instant:
        return 0.0f;
    case TableSpeed::Normal:
        break;
    }
    return 1.0f;
}

float TablePace::scaled(float seconds) {
    return scaled(seconds, current());
}

float TablePace::scaled(float seconds, TableSpeed speed) {
    return seconds * factor(speed);
}

float TablePace::scaledFlight(float seconds, TableSpeed speed) {
    // Fast turns 0.3 s into 0.15 s; Instant skips the multiplication, which would give zero.
    return speed == TableSpeed::Instant ? kInstantFlight : scaled(seconds, speed);
}

std::chrono::milliseconds TablePace::scaledPace(std::chrono::milliseconds pace,
                                                std::chrono::milliseconds searchTime) {
    return scaledPace(pace, searchTime, current());
}

std::chrono::milliseconds TablePace::scaledPace(std::chrono::milliseconds pace,
                                                std::chrono::milliseconds searchTime,
                                                TableSpeed speed) {
    const std::chrono::milliseconds scaled(
        std::llround(static_cast<double>(pace.count()) * factor(speed)));
    // The floor is the search time, but capped at the usual pace, so the result never exceeds that
    // pace. At Fast, a pace of 1000 ms with a 700 ms search gives max(500, 700) = 700; at Instant,
    // 600 ms with a 900 ms search gives 600.
    return std::max(scaled, std::min(pace, searchTime));
}

void TablePace::writeFlightDurations() {
    const TableSpeed speed = current();
    zo::set<keys::SpareDurationA>(scaledFlight(kSpareA, speed));
    zo::set<keys::SpareDurationB>(scaledFlight(kSpareB, speed));
    zo::set<keys::DrawDuration>(scaledFlight(kDraw, speed));
    zo::set<keys::DiscardDuration>(scaledFlight(kDiscard, speed));
    zo::set<keys::CaptureDuration>(scaledFlight(kCapture, speed));
    zo::set<keys::PileMoveDuration>(scaledFlight(kPileMove, speed));
    zo::set<keys::ConsignDuration>(scaledFlight(kConsign, speed));
    zo::set<keys::MeldShowDuration>(scaledFlight(kMeldShow, speed));
}

std::string TablePace::textKey(TableSpeed speed) {
    switch (speed) {
    case TableSpeed::Fast:
        return "speed_fast";
    case TableSpeed::Instant:
        return "speed_instant";
    case TableSpeed::Normal:
        break;
    }
    return "speed_normal";
}

} // namespace drel
