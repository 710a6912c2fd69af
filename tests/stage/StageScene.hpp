#pragma once

#include "platform/stage/Director.hpp"
#include "platform/stage/Scene.hpp"
#include "tests/stage/HeadlessStage.hpp"

namespace stage::testing {

/// The headless stage (HeadlessStage) in a 480 x 320 window, one design point a pixel, its scene
/// entered, with touches given in design points.
class StageScene : public HeadlessStage {
  public:
    StageScene() : HeadlessStage(Size(480, 320)) { director->mainLoop(0); }
    ~StageScene() { director->reset(); }
    StageScene(const StageScene&) = delete;
    StageScene& operator=(const StageScene&) = delete;

    // Mirrors y against the 320 high frame: design y 20 is sent as 300.
    void touch(TouchPhase phase, Vec2 design) {
        director->handleTouch(phase, Vec2(design.x, 320 - design.y));
    }
    void tap(Vec2 design) {
        touch(TouchPhase::Began, design);
        touch(TouchPhase::Ended, design);
    }
    void drag(Vec2 from, Vec2 to, int steps = 4) {
        touch(TouchPhase::Began, from);
        // With four steps from x 0 to 100 the moves land on 25, 50, 75 and 100, so the Ended event
        // adds no further movement.
        for (int i = 1; i <= steps; ++i) {
            touch(TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / steps));
        }
        touch(TouchPhase::Ended, to);
    }
};

} // namespace stage::testing
