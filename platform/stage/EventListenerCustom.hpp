/*
 * Ties one callback to one event name, which doubles as the listener id that the dispatcher looks
 * up. The callback is fixed at construction, and a clone shares the name and a copy of it.
 */
#pragma once

#include "platform/stage/EventListener.hpp"

#include <functional>

namespace stage {

class EventListenerCustom : public EventListener {
  public:
    static EventListenerCustom* create(const std::string& eventName,
                                       std::function<void(EventCustom*)> callback);
    bool checkAvailable() const override { return static_cast<bool>(callback_); }
    EventListenerCustom* clone() const override { return create(getListenerID(), callback_); }
    // Has no empty check: checkAvailable has already refused such a listener at registration.
    void invoke(EventCustom* event) const { callback_(event); }

  private:
    EventListenerCustom(const std::string& eventName, std::function<void(EventCustom*)> callback)
        : EventListener(Type::Custom, eventName), callback_(std::move(callback)) {}

    std::function<void(EventCustom*)> callback_;
};

} // namespace stage
