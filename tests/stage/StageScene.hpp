/*
 * Sets up the shared director with a running scene at one frame pixel per design point and turns
 * taps and drags into touch events for it, resetting the director at both ends.
 */
#pragma once

#include "platform/stage/Director.hpp"
#include "platform/stage/Scene.hpp"

namespace stage::testing {

// A running 480 x 320 scene on the headless director, with touches given in design points.
class StageScene {
  public:
    StageScene() {
        director->reset();
        director->setContentScaleFactor(1);
        director->setFrameSize(Size(480, 320));
        director->setDesignResolutionSize(480, 320, ResolutionPolicy::FIXED_HEIGHT);
        scene = Scene::create();
        director->runWithScene(scene);
        director->mainLoop(0);
    }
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

    Director* director = Director::getInstance();
    RefPtr<Scene> scene;
};

} // namespace stage::testing
