/*
 * Drives a button with simulated touches on a stage and checks its pictures, zoom, events and
 * clicks. Most tests get their button from addButton, whose listeners write into the fixture's
 * clicks and touches, so a test only has to send touches and read those members. Time moves only
 * when a test calls mainLoop with a number of seconds, which lets the zoom be inspected halfway. A
 * small subclass records the order of the press-state hooks.
 */
#include "platform/stage/ui/Button.hpp"

#include "platform/stage/Director.hpp"
#include "platform/stage/Log.hpp"
#include "platform/stage/Scene.hpp"
#include "platform/stage/SpriteFrameCache.hpp"

#include "platform/stage/Ref.hpp"
#include "tests/stage/ErrorLines.hpp"
#include "tests/stage/StageScene.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace stage {
namespace {

using ui::Button;
using ui::TextureResType;
using ui::Widget;

// Records the press-state hooks a subclass sees.
class HookedButton : public Button {
  public:
    STAGE_CREATE_FUNC(HookedButton)
    std::vector<std::string> states;

  protected:
    // Protected, so outside code makes instances through create(), which is also what addButton
    // calls on its type parameter.
    HookedButton() = default;
    // Each override calls the base first, so the button still does its own work for the state, and
    // then notes the name. The order of the vector is therefore the order of the hook calls.
    void onPressStateChangedToNormal() override {
        Button::onPressStateChangedToNormal();
        states.push_back("normal");
    }
    void onPressStateChangedToPressed() override {
        Button::onPressStateChangedToPressed();
        states.push_back("pressed");
    }
    void onPressStateChangedToDisabled() override {
        Button::onPressStateChangedToDisabled();
        states.push_back("disabled");
    }
};

class ButtonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::collectErrors(errors);
        Texture2D* texture = Texture2D::createWithSize(256, 256);
        auto& frames = SpriteFrameCache::getInstance();
        frames.addSpriteFrame(SpriteFrame::create(texture, Rect(0, 0, 100, 40)), "btn-normal.png");
        frames.addSpriteFrame(SpriteFrame::create(texture, Rect(0, 40, 100, 40)),
                              "btn-pressed.png");
        stage = std::make_unique<testing::StageScene>();
        scene = stage->scene;
    }
    // The scene member still holds its reference after the stage is reset and lets go only when
    // the fixture is destroyed. By then errors is already gone, as members die in reverse order,
    // so the sink must be cleared here.
    void TearDown() override {
        ReleasePool::getInstance().drain();
        SpriteFrameCache::getInstance().removeSpriteFrames();
        stage.reset();
        Log::setSink(nullptr);
    }

    // Builds a button of type T centred on (240, 160), the point the tests touch. An empty name
    // means no picture for that state; the disabled one is left out throughout. The listeners
    // capture the fixture, so clicks and touches add up over all buttons made in one test.
    template <class T = Button> T* addButton(bool withPressedPicture) {
        T* button = T::create();
        button->loadTextures("btn-normal.png", withPressedPicture ? "btn-pressed.png" : "", "",
                             TextureResType::PLIST);
        button->setPosition(Vec2(240, 160));
        button->addClickEventListener([this](Ref*) { ++clicks; });
        button->addTouchEventListener(
            [this](Ref*, Widget::TouchEventType type) { touches.push_back(type); });
        scene->addChild(button);
        // Runs one frame without letting time pass, so no animation has advanced when the test
        // starts touching.
        director->mainLoop(0);
        return button;
    }
    void touch(TouchPhase phase, Vec2 design) { stage->touch(phase, design); }

    Director* director = Director::getInstance();
    std::unique_ptr<testing::StageScene> stage;
    RefPtr<Scene> scene;
    int clicks = 0;
    std::vector<Widget::TouchEventType> touches;
    std::vector<std::string> errors;
};

TEST_F(ButtonTest, TakesTheSizeOfItsNormalPicture) {
    Button* button = addButton(true);
    EXPECT_EQ(button->getContentSize(), Size(100, 40));
    EXPECT_TRUE(button->isNormalTextureLoaded());
    EXPECT_TRUE(button->isPressedTextureLoaded());
    EXPECT_FALSE(button->isDisabledTextureLoaded());
    EXPECT_TRUE(errors.empty());
}

TEST_F(ButtonTest, PressShowsThePressedPictureZoomsAndReleaseInsideClicks) {
    Button* button = addButton(true);
    button->setPressedActionEnabled(true);
    // A negative zoom shrinks the button while it is pressed: 1 + (-0.1) = 0.9, the scale expected
    // below for both picture and title.
    button->setZoomScale(-0.1f);
    button->setTitleText("Chơi ♠");

    touch(TouchPhase::Began, Vec2(240, 160));
    EXPECT_TRUE(button->getRendererClicked()->isVisible());
    EXPECT_FALSE(button->getRendererNormal()->isVisible());
    director->mainLoop(0.05f);
    EXPECT_FLOAT_EQ(button->getRendererClicked()->getScale(), 0.9f);
    EXPECT_FLOAT_EQ(button->getTitleRenderer()->getScale(), 0.9f);

    touch(TouchPhase::Ended, Vec2(240, 160));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(button->getRendererNormal()->isVisible());
    EXPECT_FALSE(button->getRendererClicked()->isVisible());
    // The way back also takes 0.05 s. After 0.025 s the title must still be below full size, and
    // after another 0.025 s exactly at 1.
    director->mainLoop(0.025f);
    EXPECT_LT(button->getTitleRenderer()->getScale(), 1.0f);
    director->mainLoop(0.025f);
    EXPECT_FLOAT_EQ(button->getTitleRenderer()->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(button->getRendererNormal()->getScale(), 1.0f);
    // The whole list is compared, so an extra event, such as a move between press and release,
    // would fail the test.
    EXPECT_EQ(touches, (std::vector{Widget::TouchEventType::BEGAN, Widget::TouchEventType::ENDED}));
}

// The zoom is left at its default, which the 1.1 in the table shows to be 0.1. With the pressed
// action on, the scale starts at 1 and grows over time. With it off, a button without a pressed
// picture jumps to 1.1 at once, and one that has the picture does not zoom, since the picture
// already shows the press.
TEST_F(ButtonTest, ZoomFollowsThePressedActionAndThePressedPicture) {
    struct Case {
        bool pressedPicture;
        bool pressedAction;
        float scaleAtOnce;
        float scaleAfterAction;
    };
    for (const Case& c : {Case{true, true, 1.0f, 1.1f}, Case{true, false, 1.0f, 1.0f},
                          Case{false, false, 1.1f, 1.1f}, Case{false, true, 1.0f, 1.1f}}) {
        Button* button = addButton(c.pressedPicture);
        button->setPressedActionEnabled(c.pressedAction);
        touch(TouchPhase::Began, Vec2(240, 160));
        // Without a pressed picture the normal one stays in use, so that is the renderer to
        // measure.
        Node* shown = c.pressedPicture ? button->getRendererClicked() : button->getRendererNormal();
        EXPECT_FLOAT_EQ(shown->getScale(), c.scaleAtOnce);
        director->mainLoop(0.05f);
        EXPECT_FLOAT_EQ(shown->getScale(), c.scaleAfterAction)
            << c.pressedPicture << " " << c.pressedAction;
        touch(TouchPhase::Ended, Vec2(240, 160));
        director->mainLoop(0.05f);
        // The next round puts its button on the same spot, so this one must be gone or both would
        // compete for the touch.
        button->removeFromParent();
    }
}

TEST_F(ButtonTest, ReleasingOutsideCancelsWithoutAClick) {
    Button* button = addButton(true);
    touch(TouchPhase::Began, Vec2(240, 160));
    // Moving off the button already ends the highlight; the release that follows is then reported
    // as CANCELED, not ENDED.
    touch(TouchPhase::Moved, Vec2(400, 300));
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_TRUE(button->getRendererNormal()->isVisible());
    touch(TouchPhase::Ended, Vec2(400, 300));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(touches.back(), Widget::TouchEventType::CANCELED);
}

TEST_F(ButtonTest, ADisabledButtonTakesNoTouchAndLooksGreyWithoutADisabledPicture) {
    Button* button = addButton(true);
    button->setEnabled(false);
    EXPECT_TRUE(button->getRendererNormal()->isVisible());
    // The exact grey is left open; it only has to differ from white, the colour that must return
    // once the button is enabled again.
    EXPECT_NE(button->getRendererNormal()->getColor(), Color3B::WHITE);
    touch(TouchPhase::Began, Vec2(240, 160));
    touch(TouchPhase::Ended, Vec2(240, 160));
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(touches.empty());
    button->setEnabled(true);
    EXPECT_EQ(button->getRendererNormal()->getColor(), Color3B::WHITE);
    touch(TouchPhase::Began, Vec2(240, 160));
    touch(TouchPhase::Ended, Vec2(240, 160));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, AButtonDisabledOrHiddenWhileHeldDoesNotClick) {
    Button* button = addButton(true);
    touch(TouchPhase::Began, Vec2(240, 160));
    // The button changes between press and release, so the release must find it disabled and
    // cancel.
    button->setEnabled(false);
    touch(TouchPhase::Ended, Vec2(240, 160));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(touches.back(), Widget::TouchEventType::CANCELED);
    button->setEnabled(true);
    touch(TouchPhase::Began, Vec2(240, 160));
    // Hides the parent, not the button itself: visibility has to be checked up the tree when the
    // touch ends.
    button->getParent()->setVisible(false);
    touch(TouchPhase::Ended, Vec2(240, 160));
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, SubclassesHearEveryStateChange) {
    auto* button = addButton<HookedButton>(true);
    // Drops whatever was recorded while the button was being built, so the list starts at the
    // press.
    button->states.clear();
    touch(TouchPhase::Began, Vec2(240, 160));
    touch(TouchPhase::Ended, Vec2(240, 160));
    button->setEnabled(false);
    EXPECT_EQ(button->states, (std::vector<std::string>{"pressed", "normal", "disabled"}));
}

TEST_F(ButtonTest, ACloneKeepsPicturesTitleZoomAndHandlers) {
    Button* button = addButton(false);
    button->setZoomScale(-0.1f);
    button->setPressedActionEnabled(true);
    button->setTitleText("Tiếp tục");
    auto* copy = dynamic_cast<Button*>(button->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getTitleText(), "Tiếp tục");
    EXPECT_FLOAT_EQ(copy->getZoomScale(), -0.1f);
    EXPECT_TRUE(copy->isPressedActionEnabled());
    EXPECT_TRUE(copy->isNormalTextureLoaded());
    EXPECT_EQ(copy->getContentSize(), button->getContentSize());
    // The original sits on the same spot, so it is removed to make sure the click comes from the
    // copy. The copied listener still points at this fixture, which is why clicks rises to 1.
    button->removeFromParent();
    copy->setPosition(Vec2(240, 160));
    scene->addChild(copy);
    touch(TouchPhase::Began, Vec2(240, 160));
    touch(TouchPhase::Ended, Vec2(240, 160));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, AMissingPictureIsLoggedAndTheButtonStillWorks) {
    Button* button = Button::create("no-such-frame.png", "", "", TextureResType::PLIST);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isNormalTextureLoaded());
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("no-such-frame.png"), std::string::npos);
    // With no picture there is no size to take over, so the test gives the button an area that a
    // touch can hit.
    button->setContentSize(Size(50, 50));
    button->setPosition(Vec2(100, 100));
    button->addClickEventListener([this](Ref*) { ++clicks; });
    scene->addChild(button);
    touch(TouchPhase::Began, Vec2(100, 100));
    touch(TouchPhase::Ended, Vec2(100, 100));
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace stage
