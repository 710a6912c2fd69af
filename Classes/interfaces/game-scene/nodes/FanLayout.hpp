#pragma once

#include "platform/stage/Vec2.hpp"

#include <vector>

namespace drel {

/// Where the cards of a fan rest: `count` cards of width `width` and height `height`, at most
/// `maxWidthDelta` apart, spread over no more than `maxWidth` when that leaves room. Positions
/// are card centres in the collection's space; `centred` puts the middle of the fan at x = 0.
std::vector<stage::Vec2> fanPositions(unsigned count, float width, float height, float maxWidth,
                                      float maxWidthDelta, bool centred);

/// The rotation of back card `index` of a hidden hand of `count` cards: 20 degrees apart,
/// symmetric about upright.
float backFanRotation(unsigned index, unsigned count);

} // namespace drel
