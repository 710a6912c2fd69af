/*
 * Keeps the one generator and its lock in function-local statics, built on first use. Seeding
 * takes the same lock as the header's draw templates, so a reseed cannot interleave with a draw.
 */
#include "platform/stage/RandomHelper.hpp"

#include <chrono>

namespace stage {

namespace {

std::uint32_t unpredictableSeed() {
    std::random_device device;
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return device() ^ static_cast<std::uint32_t>(ticks);
}

} // namespace

std::mt19937& RandomHelper::engine() {
    static std::mt19937 generator(unpredictableSeed());
    return generator;
}

std::mutex& RandomHelper::mutex() {
    static std::mutex lock;
    return lock;
}

void RandomHelper::seed(std::uint32_t value) {
    std::lock_guard lock(mutex());
    engine().seed(value);
}

void RandomHelper::seedFromDevice() {
    seed(unpredictableSeed());
}

} // namespace stage
