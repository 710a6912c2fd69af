/*
 * Converts lengths between points, pixels and dp, with pixels as the common step.
 */
#include "Classes/services/UnitConversion.hpp"

#include "Classes/services/PlatformAgent.hpp"
#include "platform/stage/Director.hpp"

namespace drel {

namespace {

// Screen pixels per design point.
float pixelsPerPoint() {
    const stage::Director* director = stage::Director::getInstance();
    const float points = director->getWinSize().width;
    // A 960-pixel frame over 480 points gives 2; a width of 0 gives 1, which avoids dividing by
    // zero.
    return points > 0.0f ? director->getFrameSize().width / points : 1.0f;
}

float dipScale() {
    return PlatformAgent::getInstance().getDipScale();
}

} // namespace

float convertPointToPixel(float value) {
    return value * pixelsPerPoint();
}

float convertPixelToPoint(float value) {
    return value / pixelsPerPoint();
}

float convertPointToDp(float value) {
    // At 2 pixels per point and a dip scale of 1.5, 30 points become 40 dp.
    return value * pixelsPerPoint() / dipScale();
}

float convertDpToPoint(float value) {
    return value * dipScale() / pixelsPerPoint();
}

float convertDpToPixel(float value) {
    return value * dipScale();
}

float convertPixelToDp(float value) {
    return value / dipScale();
}

} // namespace drel
