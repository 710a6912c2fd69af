#pragma once

#include <cstdint>
#include <mutex>
#include <random>
#include <type_traits>

namespace stage {

/// The engine's random numbers: one generator for the process, seeded from the system's random
/// device and clock unless a seed is given (tests and reproducible runs).
class RandomHelper {
  public:
    static void seed(std::uint32_t value);
    /// Back to an unpredictable seed.
    static void seedFromDevice();

    template <typename T> static T randomInt(T min, T max) {
        std::uniform_int_distribution<T> distribution(min, max);
        std::lock_guard lock(mutex());
        return distribution(engine());
    }

    template <typename T> static T randomReal(T min, T max) {
        std::uniform_real_distribution<T> distribution(min, max);
        std::lock_guard lock(mutex());
        return distribution(engine());
    }

  private:
    static std::mt19937& engine();
    static std::mutex& mutex();
};

/// A uniform number between min and max: both included for integers, max excluded for reals.
/// Bounds given in the wrong order are swapped.
template <typename T> T random(T min, T max) {
    if (max < min) {
        std::swap(min, max);
    }
    if constexpr (std::is_integral_v<T>) {
        return RandomHelper::randomInt<T>(min, max);
    } else {
        return min == max ? min : RandomHelper::randomReal<T>(min, max);
    }
}

/// A uniform float in [0, 1).
inline float rand_0_1() {
    return RandomHelper::randomReal<float>(0.0f, 1.0f);
}

/// A uniform float in [-1, 1).
inline float rand_minus1_1() {
    return RandomHelper::randomReal<float>(-1.0f, 1.0f);
}

} // namespace stage
