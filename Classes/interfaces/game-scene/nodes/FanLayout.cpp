/*
 * Computes card centres and tilts for a fan from plain numbers, without touching any node.
 */
#include "Classes/interfaces/game-scene/nodes/FanLayout.hpp"

#include <algorithm>

namespace drel {

std::vector<stage::Vec2> fanPositions(unsigned count, float width, float height, float maxWidth,
                                      float maxWidthDelta, bool centred) {
    std::vector<stage::Vec2> positions;
    if (count == 0) {
        return positions;
    }
    if (count == 1) {
        positions.push_back({centred ? 0.0f : width / 2, height / 2});
        return positions;
    }
    // With width 100, maxWidth 400, maxWidthDelta 100 and 5 cards, the step is min(100, 300 / 4) =
    // 75; centred positions then run from -150 to 150.
    const float step = std::min(maxWidthDelta, (maxWidth - width) / float(count - 1));
    float first = width / 2;
    if (centred) {
        first -= (width + step * float(count - 1)) / 2;
    }
    positions.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        positions.push_back({first + float(i) * step, height / 2});
    }
    return positions;
}

float backFanRotation(unsigned index, unsigned count) {
    // Three cards get 20, 0 and -20 degrees.
    return 10.0f * (float(count) - 1.0f - 2.0f * float(index));
}

} // namespace drel
