/*
 * Turns a cycle's length into a whole number of repeats, so playback stops at the end of a cycle.
 */
#include "Classes/common/Decoration.hpp"

#include "platform/stage/IntervalActions.hpp"

#include <algorithm>
#include <cmath>

namespace drel {

unsigned Decoration::cyclesFor(float cycleSeconds) {
    // Negated so that NaN is caught along with zero and negative lengths.
    if (!(cycleSeconds > 0.0f)) {
        return 1;
    }
    // A 1.5 s cycle gives 2.67, so 3 repeats; a 10 s cycle rounds to 0 and is raised to 1.
    return static_cast<unsigned>(std::max(1.0f, std::round(kPlaySeconds / cycleSeconds)));
}

stage::ActionInterval* Decoration::settling(stage::FiniteTimeAction* cycle) {
    return stage::Repeat::create(cycle, cyclesFor(cycle->getDuration()));
}

} // namespace drel
