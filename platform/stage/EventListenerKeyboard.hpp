/*
 * Holds the key callbacks, which are public and set after create. Set at least one before
 * registering, since checkAvailable refuses a listener with neither; the dispatcher skips the
 * empty one.
 */
#pragma once

#include "platform/stage/EventListener.hpp"

#include <functional>

namespace stage {

class EventListenerKeyboard : public EventListener {
  public:
    static constexpr const char* LISTENER_ID = "__stage_keyboard";

    static EventListenerKeyboard* create();
    bool checkAvailable() const override { return onKeyPressed || onKeyReleased; }
    EventListenerKeyboard* clone() const override;

    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;

  private:
    EventListenerKeyboard() : EventListener(Type::Keyboard, LISTENER_ID) {}
};

} // namespace stage
