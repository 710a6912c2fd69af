#pragma once

#include <chrono>
#include <string>

namespace drel {

/// How fast the table moves: every table duration at its usual length, halved, or gone.
enum class TableSpeed : unsigned { Normal = 0, Fast = 1, Instant = 2 };
inline constexpr unsigned kTableSpeedCount = 3;

/// The animation-speed setting and the durations it shapes. Main thread.
class TablePace {
  public:
    /// A flight at instant speed: over by the next frame, yet longer than zero, which the
    /// duration keys read as "not written".
    static constexpr float kInstantFlight = 0.001f;

    /// The stored speed; a value outside the known ones reads as normal.
    static TableSpeed current();
    /// Stores the speed and rewrites the flight durations to match.
    static void set(TableSpeed speed);
    /// The share of the usual duration: 1, 1/2 or 0.
    static float factor(TableSpeed speed);
    /// A table duration at the stored speed.
    static float scaled(float seconds);
    static float scaled(float seconds, TableSpeed speed);
    /// A flight at the stored speed: never zero, see kInstantFlight.
    static float scaledFlight(float seconds, TableSpeed speed);
    /// A computer seat's pace (prompt to move) at the stored speed: shorter with the speed, yet
    /// never below its search time, so a faster table does not make a weaker opponent.
    static std::chrono::milliseconds scaledPace(std::chrono::milliseconds pace,
                                                std::chrono::milliseconds searchTime);
    static std::chrono::milliseconds scaledPace(std::chrono::milliseconds pace,
                                                std::chrono::milliseconds searchTime,
                                                TableSpeed speed);
    /// Writes the flight-duration keys (memory only) for the stored speed; done at every start.
    static void writeFlightDurations();
    /// The text key of a speed's name.
    static std::string textKey(TableSpeed speed);
};

} // namespace drel
