/*
 * Keeps the start, previous and current points of a touch in step, in both coordinate systems.
 */
#include "platform/stage/Touch.hpp"

namespace stage {

Touch* Touch::create(int id) {
    auto* touch = new Touch(id);
    touch->autorelease();
    return touch;
}

void Touch::start(Vec2 location, Vec2 locationInView) {
    location_ = previousLocation_ = startLocation_ = location;
    locationInView_ = previousLocationInView_ = startLocationInView_ = locationInView;
}

// The current point becomes the previous one before it is overwritten, so getDelta covers the last
// move alone.
void Touch::moveTo(Vec2 location, Vec2 locationInView) {
    previousLocation_ = location_;
    previousLocationInView_ = locationInView_;
    location_ = location;
    locationInView_ = locationInView;
}

} // namespace stage
