/*
 * Creates autoreleased touch listeners and clones them.
 */
#include "platform/stage/EventListenerTouchOneByOne.hpp"

namespace stage {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne();
    listener->autorelease();
    return listener;
}

// Copies the callbacks and the swallow setting; registration, pause and claim stay at their
// defaults, so the copy can be registered on its own.
EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() const {
    auto* copy = create();
    copy->onTouchBegan = onTouchBegan;
    copy->onTouchMoved = onTouchMoved;
    copy->onTouchEnded = onTouchEnded;
    copy->onTouchCancelled = onTouchCancelled;
    copy->swallowTouches_ = swallowTouches_;
    return copy;
}

} // namespace stage
