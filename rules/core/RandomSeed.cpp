/*
 * Gives each thread its own generators and reseeds them lazily. Reseeding the process raises a
 * shared epoch, which a thread compares with its own on its next access through current(). In
 * deterministic mode the seeds derive from the process seed and the thread's stream number,
 * otherwise from the random device.
 */
#include "rules/core/RandomSeed.hpp"

#include <atomic>
#include <ctime>

namespace engine_kiro::core {

namespace {

constexpr std::uint32_t kMinimalStandardModulus = 2147483647u;

// Starts above the 0 in ThreadGenerators, so a thread's first access seeds its generators.
std::atomic<std::uint64_t> epoch{1};
std::atomic<std::uint32_t> processSeed{0};
std::atomic<bool> deterministic{false};
std::atomic<std::uint32_t> streamCounter{1};

struct ThreadGenerators {
    std::uint64_t epoch = 0;
    std::uint32_t stream = 0;
    bool hasStream = false;
    std::minstd_rand minimalStandard;
    std::mt19937 mersenneTwister;
    std::minstd_rand favourClock;
};

thread_local ThreadGenerators generators;

std::uint32_t deviceSeed() {
    std::random_device device("/dev/urandom");
    std::uint32_t const seed = static_cast<std::uint32_t>(device()) % kMinimalStandardModulus;
    return seed == 0 ? 1 : seed;
}

// A well-mixed 32-bit value from the process seed and a stream number, so neighbouring streams
// are unrelated.
std::uint32_t mix(std::uint32_t seed, std::uint32_t stream) {
    std::uint64_t z = (static_cast<std::uint64_t>(seed) << 32) ^ stream;
    z += 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    return static_cast<std::uint32_t>(z);
}

void reseed(ThreadGenerators& g) {
    // Read before the mode and seed, so a change arriving midway leaves this epoch stale and the
    // next access reseeds again.
    g.epoch = epoch.load(std::memory_order_acquire);
    if (!deterministic.load(std::memory_order_acquire)) {
        g.minimalStandard.seed(deviceSeed());
        g.mersenneTwister.seed(deviceSeed());
        return;
    }
    // A stream number, once assigned, is kept through later reseeds.
    if (!g.hasStream) {
        g.stream = streamCounter.fetch_add(1, std::memory_order_relaxed);
        g.hasStream = true;
    }
    std::uint32_t const seed = processSeed.load(std::memory_order_acquire);
    // Stream 0 takes the seed unmixed, so minimalStandard then starts from the given number
    // itself, reduced by the modulus.
    std::uint32_t const first = g.stream == 0 ? seed : mix(seed, g.stream);
    std::uint32_t const minimal = first % kMinimalStandardModulus;
    g.minimalStandard.seed(minimal == 0 ? 1 : minimal);
    g.mersenneTwister.seed(mix(seed, g.stream ^ 0x6d657273u));
    g.favourClock.seed(mix(seed, g.stream ^ 0x636c6f63u) % kMinimalStandardModulus + 1);
}

ThreadGenerators& current() {
    if (generators.epoch != epoch.load(std::memory_order_acquire)) {
        reseed(generators);
    }
    return generators;
}

} // namespace

void RandomSeed::seed(std::uint32_t seed) {
    processSeed.store(seed, std::memory_order_release);
    deterministic.store(true, std::memory_order_release);
    streamCounter.store(1, std::memory_order_relaxed);
    // Raised after the stores above, so a thread that sees the new epoch also sees the new seed
    // and mode.
    epoch.fetch_add(1, std::memory_order_acq_rel);
    // The calling thread takes stream 0; the counter hands out numbers from 1.
    generators.stream = 0;
    generators.hasStream = true;
    reseed(generators);
}

void RandomSeed::seedFromDevice() {
    deterministic.store(false, std::memory_order_release);
    epoch.fetch_add(1, std::memory_order_acq_rel);
    reseed(generators);
}

bool RandomSeed::isDeterministic() {
    return deterministic.load(std::memory_order_acquire);
}

// Restarts the calling thread's generators even if the stream is unchanged.
void RandomSeed::useStream(std::uint32_t stream) {
    generators.stream = stream;
    generators.hasStream = true;
    reseed(generators);
}

// The reference belongs to the calling thread, and holding on to it bypasses the epoch check.
std::minstd_rand& RandomSeed::minimalStandard() {
    return current().minimalStandard;
}

std::mt19937& RandomSeed::mersenneTwister() {
    return current().mersenneTwister;
}

std::uint32_t RandomSeed::favourClockSeconds() {
    ThreadGenerators& g = current();
    if (!deterministic.load(std::memory_order_acquire)) {
        return static_cast<std::uint32_t>(std::time(nullptr));
    }
    // Each call advances the generator, so successive values need not rise as clock seconds do.
    return static_cast<std::uint32_t>(g.favourClock());
}

} // namespace engine_kiro::core
