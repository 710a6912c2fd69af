#pragma once

#include <cstdint>
#include <random>

namespace engine_kiro::core {

/// The one seam through which every random generator of the rules engine and the search is
/// seeded.
///
/// By default the generators are seeded from the system random device (minimal-standard: device
/// value mod 2^31 - 1, 1 when that is 0) and the favoured-deal generators from the wall clock in
/// whole seconds. After seed(s) everything is deterministic: the generators of a thread are
/// derived from s and the thread's stream number, and the favoured-deal "clock" is drawn from a
/// seeded stream instead of the wall clock.
///
/// Every thread has its own engines (thread_local), so no lock sits on the hot path. A thread's
/// engines are (re)seeded lazily on first use after each call of seed() or seedFromDevice().
/// The stream number of a thread is 0 for the thread that called seed() and, for other threads,
/// the next value of a process-wide counter taken at their first use; a worker whose results must
/// not depend on thread scheduling (a search job) calls useStream(k) with its own job number
/// before drawing. Stream 0 is seeded with s itself, so a single-threaded run seeded with s uses
/// the minimal-standard sequence that starts from s.
class RandomSeed {
  public:
    /// Makes every generator deterministic, derived from the given seed.
    static void seed(std::uint32_t seed);
    /// Returns to the default: device-seeded generators and the wall clock.
    static void seedFromDevice();
    /// Whether seed() is in force.
    static bool isDeterministic();

    /// Gives the calling thread the generators of the given stream (reseeding them now).
    static void useStream(std::uint32_t stream);

    /// The shuffle and random-move generator (multiplier 48271, modulus 2^31 - 1) of this thread.
    static std::minstd_rand& minimalStandard();
    /// The search-expansion generator of this thread.
    static std::mt19937& mersenneTwister();
    /// The seconds value that seeds the favoured-deal generators: the wall clock, or a value of a
    /// seeded stream in deterministic mode.
    static std::uint32_t favourClockSeconds();
};

/// Shorthand for tests and tools.
inline void seedGenerators(std::uint32_t seed) {
    RandomSeed::seed(seed);
}

} // namespace engine_kiro::core
