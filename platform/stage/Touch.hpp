#pragma once

#include "platform/stage/Ref.hpp"
#include "platform/stage/Vec2.hpp"

namespace stage {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

/// One touch, in design coordinates (origin bottom left) and in window coordinates (origin top
/// left, as the shell reported it).
class Touch : public Ref {
  public:
    static Touch* create(int id);

    int getID() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previousLocation_; }
    Vec2 getStartLocation() const { return startLocation_; }
    Vec2 getDelta() const { return location_ - previousLocation_; }
    Vec2 getLocationInView() const { return locationInView_; }
    Vec2 getPreviousLocationInView() const { return previousLocationInView_; }
    Vec2 getStartLocationInView() const { return startLocationInView_; }

    /// Starts the touch at a point (resets start and previous locations).
    void start(Vec2 location, Vec2 locationInView);
    void moveTo(Vec2 location, Vec2 locationInView);

  private:
    explicit Touch(int id) : id_(id) {}

    int id_;
    Vec2 location_, previousLocation_, startLocation_;
    Vec2 locationInView_, previousLocationInView_, startLocationInView_;
};

} // namespace stage
