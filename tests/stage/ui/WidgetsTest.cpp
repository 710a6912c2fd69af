/*
 * Checks sliders, scroll views, texts and percent-sized widgets by their geometry. The expected
 * numbers follow from the frame sizes in SetUp and the positions set in each test, so changing a
 * rectangle or a position means working them out again. Touches, taps and drags go through the
 * stage member in design coordinates. The text and percent tests need no stage, because their
 * sizes must update as soon as a setter is called.
 */
#include "platform/stage/Log.hpp"
#include "platform/stage/SpriteFrameCache.hpp"
#include "platform/stage/ui/Button.hpp"
#include "platform/stage/ui/ScrollView.hpp"
#include "platform/stage/ui/Slider.hpp"
#include "platform/stage/ui/Text.hpp"
#include "tests/stage/StageScene.hpp"

#include "platform/stage/Ref.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace stage {
namespace {

using ui::Slider;

class WidgetsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Texture2D* texture = Texture2D::createWithSize(512, 512);
        auto& frames = SpriteFrameCache::getInstance();
        // The width of 220 makes slider steps come out even: with a maximum of 11, each step is 20
        // wide.
        frames.addSpriteFrame(SpriteFrame::create(texture, Rect(0, 0, 220, 20)), "bar.png");
        frames.addSpriteFrame(SpriteFrame::create(texture, Rect(0, 20, 30, 30)), "thumb.png");
        frames.addSpriteFrame(SpriteFrame::create(texture, Rect(0, 60, 80, 30)), "btn.png");
    }
    void TearDown() override {
        SpriteFrameCache::getInstance().removeSpriteFrames();
        ReleasePool::getInstance().drain();
    }

    // A plain member, so it exists before SetUp runs and is destroyed only after TearDown.
    testing::StageScene stage;
};

TEST_F(WidgetsTest, SliderStepsFollowTheTouchAndReportOnlyChanges) {
    Slider* slider = Slider::create("bar.png", "thumb.png", ui::TextureResType::PLIST);
    slider->setMaxPercent(11);
    slider->setPosition(Vec2(240, 160)); // the bar spans x 130..350
    std::vector<int> reported;
    // Captures locals by reference, so the listener may fire only while this test body is running.
    slider->addEventListener([&](Ref*, Slider::EventType type) {
        if (type == Slider::EventType::ON_PERCENTAGE_CHANGED) {
            reported.push_back(slider->getPercent());
        }
    });
    stage.scene->addChild(slider);

    // The press lands on x = 190, which is step 3. The move to 192 gives 62 / 220 * 11 = 3.1,
    // still step 3, so nothing is reported. At 400 the value is held at 11, and the release there
    // adds no further report.
    stage.touch(TouchPhase::Began, Vec2(130 + 220 * 3 / 11.0f, 160));
    stage.touch(TouchPhase::Moved, Vec2(130 + 220 * 3 / 11.0f + 2, 160));
    stage.touch(TouchPhase::Moved, Vec2(400, 160)); // past the end
    stage.touch(TouchPhase::Ended, Vec2(400, 160));
    EXPECT_EQ(reported, (std::vector<int>{3, 11}));
    EXPECT_EQ(slider->getPercent(), 11);
    EXPECT_FLOAT_EQ(slider->getSlidBallRenderer()->getPositionX(), 220);

    // Setting the value (as a snap-back does) reports nothing.
    slider->setPercent(5);
    EXPECT_EQ(reported.size(), 2u);
    // The ball is placed in the bar's own coordinates: 220 * 5 / 11 = 100.
    EXPECT_FLOAT_EQ(slider->getSlidBallRenderer()->getPositionX(), 100);
    // A value above the maximum is cut to the maximum, not refused.
    slider->setPercent(40);
    EXPECT_EQ(slider->getPercent(), 11);
}

TEST_F(WidgetsTest, ScrollViewDragsWithinItsBoundsAndTakesTheTouchFromAPressedButton) {
    auto* view = ui::ScrollView::create();
    view->setContentSize(Size(200, 100));
    view->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    view->setPosition(Vec2(100, 100)); // covers 100..300 x 100..200
    view->setInnerContainerSize(Size(200, 300));
    stage.scene->addChild(view);
    // The top of the content shows first.
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -200);

    int clicks = 0;
    auto* row = ui::Button::create("btn.png", "", "", ui::TextureResType::PLIST);
    // Shown at y = 100 + (-200) + 250 = 150 and x = 100 + 100 = 200, the point tapped below.
    row->setPosition(Vec2(100, 250)); // in the inner container: shown at y 150
    row->addClickEventListener([&](Ref*) { ++clicks; });
    view->addChild(row);
    stage.director->mainLoop(0);

    stage.tap(Vec2(200, 150));
    EXPECT_EQ(clicks, 1);

    // A drag that starts on the button scrolls and does not click.
    stage.drag(Vec2(200, 150), Vec2(200, 190));
    EXPECT_EQ(clicks, 1);
    // The drag moves 40 up, so the content goes from -200 to -160.
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -160);
    EXPECT_FALSE(row->isHighlighted());

    // Dragging far past the end stops at the bottom of the content.
    stage.drag(Vec2(150, 110), Vec2(150, 199));
    // Each drag stays inside the view and moves 89: -160 becomes -71, and the second would reach
    // 18 but is stopped at 0. Both start at x = 150, left of the button, which covers 160 to 240.
    stage.drag(Vec2(150, 110), Vec2(150, 199));
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, 0);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, 0);
}

TEST_F(WidgetsTest, ClippedChildrenOutsideTheViewTakeNoTouch) {
    auto* view = ui::ScrollView::create();
    view->setContentSize(Size(200, 100));
    view->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    view->setPosition(Vec2(100, 100));
    view->setInnerContainerSize(Size(200, 300));
    stage.scene->addChild(view);
    int clicks = 0;
    auto* hidden = ui::Button::create("btn.png", "", "", ui::TextureResType::PLIST);
    // In the inner container at y 190: shown across y 75..105, the view starts at 100.
    hidden->setPosition(Vec2(100, 190));
    hidden->addClickEventListener([&](Ref*) { ++clicks; });
    view->addChild(hidden);
    stage.director->mainLoop(0);
    // Both taps hit the button's own rectangle, but y = 95 lies below the view's lower edge at 100
    // and must be ignored, while 102 is inside both.
    stage.tap(Vec2(200, 95));
    EXPECT_EQ(clicks, 0);
    stage.tap(Vec2(200, 102));
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetsTest, TextFollowsItsStringAndWrapsInATextArea) {
    auto* text = ui::Text::create("Xin chào", "", 20);
    const float shortWidth = text->getContentSize().width;
    EXPECT_GT(shortWidth, 0);
    // The length counts characters, not bytes: "à" takes two bytes in UTF-8 but counts once.
    EXPECT_EQ(text->getStringLength(), 8u);
    text->setString("Xin chào các bạn, chúc may mắn");
    EXPECT_GT(text->getContentSize().width, shortWidth);
    // The area fixes the width at 80, too narrow for the string, so it has to break into several
    // lines.
    text->setTextAreaSize(Size(80, 0));
    EXPECT_FLOAT_EQ(text->getContentSize().width, 80);
    EXPECT_GT(text->getVirtualRenderer()->getLines().size(), 1u);
    auto* copy = dynamic_cast<ui::Text*>(text->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getString(), text->getString());
    EXPECT_EQ(copy->getContentSize(), text->getContentSize());
}

TEST_F(WidgetsTest, PercentSizedWidgetsFollowTheirParent) {
    auto* parent = ui::Widget::create();
    parent->setContentSize(Size(200, 100));
    auto* child = ui::Widget::create();
    parent->addChild(child);
    child->setSizePercent(Vec2(0.5f, 1.0f));
    EXPECT_EQ(child->getContentSize(), Size(100, 100));
    // Resizing the parent must reach the child at once: half of 400 is 200, and the full height is
    // now 50.
    parent->setContentSize(Size(400, 50));
    EXPECT_EQ(child->getContentSize(), Size(200, 50));
}

} // namespace
} // namespace stage
