/*
 * Gives the time from an installed source function, or from the system clock while none is
 * installed.
 */
#include "Classes/Utility/WallClock.hpp"

#include <chrono>

namespace drel {

WallClock::Source& WallClock::source() {
    // Being local, the source is constructed on first use, whichever caller comes first.
    static Source installed;
    return installed;
}

long long WallClock::nowSeconds() {
    if (source()) {
        return source()();
    }
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch).count();
}

void WallClock::setSource(Source replacement) {
    source() = std::move(replacement);
}

} // namespace drel
