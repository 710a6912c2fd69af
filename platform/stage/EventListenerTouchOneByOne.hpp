#pragma once

#include "platform/stage/EventListener.hpp"

#include <functional>

namespace stage {

/// Single-touch listener. A listener whose onTouchBegan returns true claims the touch and receives
/// its moves, end or cancellation; when it swallows, listeners below it do not see the touch.
class EventListenerTouchOneByOne : public EventListener {
  public:
    static constexpr const char* LISTENER_ID = "__stage_touch_one_by_one";

    static EventListenerTouchOneByOne* create();
    bool checkAvailable() const override { return static_cast<bool>(onTouchBegan); }
    EventListenerTouchOneByOne* clone() const override;

    void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
    bool isSwallowTouches() const { return swallowTouches_; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    /// Managed by the dispatcher: whether this listener holds the current touch.
    bool isClaimingTouch() const { return claimed_; }
    void setClaimingTouch(bool claimed) { claimed_ = claimed; }

  private:
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne, LISTENER_ID) {}

    bool swallowTouches_ = false;
    bool claimed_ = false;
};

} // namespace stage
