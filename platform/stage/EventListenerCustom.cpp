/*
 * Creates an autoreleased custom listener; a caller that wants to keep it must register or retain
 * it.
 */
#include "platform/stage/EventListenerCustom.hpp"

namespace stage {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 std::function<void(EventCustom*)> callback) {
    auto* listener = new EventListenerCustom(eventName, std::move(callback));
    listener->autorelease();
    return listener;
}

} // namespace stage
