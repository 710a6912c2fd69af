/*
 * Creates autoreleased keyboard listeners; a clone copies both callbacks but starts unregistered
 * and enabled, whatever the state of its source.
 */
#include "platform/stage/EventListenerKeyboard.hpp"

namespace stage {

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* listener = new EventListenerKeyboard();
    listener->autorelease();
    return listener;
}

EventListenerKeyboard* EventListenerKeyboard::clone() const {
    auto* copy = create();
    copy->onKeyPressed = onKeyPressed;
    copy->onKeyReleased = onKeyReleased;
    return copy;
}

} // namespace stage
