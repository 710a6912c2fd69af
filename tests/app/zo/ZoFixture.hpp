#pragma once

#include "libraries/zo-library/Classes/dialog/DialogManager.hpp"
#include "platform/stage/Director.hpp"
#include "platform/stage/SpriteFrame.hpp"
#include "platform/stage/SpriteFrameCache.hpp"
#include "platform/stage/Texture2D.hpp"
#include "tests/stage/StageFixture.hpp"

#include <string>

namespace zo::testing {

/// The headless stage with a running 480 x 320 scene (window 960 x 640), and helpers that touch
/// and press keys the way the desktop shell does.
class ZoFixture : public stage::testing::StageFixture {
  protected:
    void TearDown() override {
        dialog::DialogManager::getInstance().removeAllTrees();
        stage::SpriteFrameCache::getInstance().removeSpriteFrames();
        StageFixture::TearDown();
    }

    /// Frames of 10 ms.
    void frames(int count) { advance(0.01f, count); }

    static stage::Vec2 toWindow(const stage::Vec2& design) {
        return {design.x * 2, 640 - design.y * 2};
    }
    void touchBegin(const stage::Vec2& design) {
        director->handleTouch(stage::TouchPhase::Began, toWindow(design));
    }
    void touchMove(const stage::Vec2& design) {
        director->handleTouch(stage::TouchPhase::Moved, toWindow(design));
    }
    void touchEnd(const stage::Vec2& design) {
        director->handleTouch(stage::TouchPhase::Ended, toWindow(design));
    }
    void tap(const stage::Vec2& design) {
        touchBegin(design);
        touchEnd(design);
    }
    void pressBack() {
        director->handleKey(6, true);
        director->handleKey(6, false);
    }

    /// A picture of the given size in the sprite-frame cache.
    static void addFrame(const std::string& name, int width, int height) {
        stage::Texture2D* texture = stage::Texture2D::createWithSize(width, height);
        stage::SpriteFrameCache::getInstance().addSpriteFrame(
            stage::SpriteFrame::create(texture, stage::Rect(0, 0, float(width), float(height))),
            name);
    }
};

} // namespace zo::testing
