/*
 * Reads milliseconds from an installed source, or from the monotonic std::chrono clock while none
 * is set.
 */
#include "Classes/Utility/SteadyClock.hpp"

#include <chrono>

namespace drel {

SteadyClock::Source& SteadyClock::source() {
    // Built on first use, so callers during static initialisation find it ready.
    static Source installed;
    return installed;
}

long long SteadyClock::nowMilliseconds() {
    if (source()) {
        return source()();
    }
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count();
}

void SteadyClock::setSource(Source replacement) {
    source() = std::move(replacement);
}

} // namespace drel
