/*
 * Drives the ad overlays and the showcase scene on a director without a window. Tests move time by
 * hand through mainLoop and send taps and keys straight to the director, so countdowns and
 * animations give the same result on each run. Callback counters show what a break reported, and
 * the children of the running scene show which overlays are up. The director is one shared
 * instance, so the fixture resets it before and after each test.
 */
#include "Classes/showcase/ShowcaseScene.hpp"
#include "platform/desktop/StageAdsPresenter.hpp"
#include "platform/stage/Director.hpp"
#include "platform/stage/EventDispatcher.hpp"
#include "platform/stage/EventListenerKeyboard.hpp"
#include "platform/stage/Scene.hpp"
#include "platform/stage/Sprite.hpp"

#include <gtest/gtest.h>

namespace desktop {
namespace {

// Headless director: a 960 x 640 window over the 480 x 320 design.
class HeadlessStageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The reset comes first, so that the sizes set next are not lost to it.
        director()->reset();
        director()->setFrameSize({960, 640});
        // The height fixes the scale at 640 / 320 = 2, and 960 / 2 gives a width of 480, so the
        // whole design is visible and its centre is (240, 160).
        director()->setDesignResolutionSize(480, 320, stage::ResolutionPolicy::FIXED_HEIGHT);
    }
    void TearDown() override { director()->reset(); }
    static stage::Director* director() { return stage::Director::getInstance(); }
    // The frame of zero length lets the director take up the scene without moving any timer on.
    void run(stage::Scene* scene) {
        director()->runWithScene(scene);
        director()->mainLoop(0);
    }
    // Takes a point in design units, as the tests reckon in them, and converts it because
    // handleTouch expects window coordinates. Both phases use the same point, so it is a tap and
    // not a drag.
    void tap(stage::Vec2 design) {
        const stage::Vec2 window = director()->convertToUI(design);
        director()->handleTouch(stage::TouchPhase::Began, window);
        director()->handleTouch(stage::TouchPhase::Ended, window);
    }
};

// With a countdown of 1 second, 0.6 is too early and 1.2 in all is past it. Closing before the end
// is ignored, not remembered: the break stays up until closeBreak is called again.
TEST_F(HeadlessStageTest, InterstitialClosesOnlyAfterItsCountdown) {
    run(stage::Scene::create());
    StageAdsPresenter presenter;
    int finished = 0;
    int closed = 0;
    // The first callback reports the end of the countdown, the second the closing of the break.
    presenter.showBreak(AdBreakKind::Interstitial, 1.0f, {[&] { ++finished; }, [&] { ++closed; }});
    ASSERT_TRUE(presenter.isShowingBreak());
    presenter.closeBreak();
    EXPECT_EQ(closed, 0);
    director()->mainLoop(0.6f);
    EXPECT_EQ(finished, 0);
    director()->mainLoop(0.6f);
    EXPECT_EQ(finished, 1);
    presenter.closeBreak();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(presenter.isShowingBreak());
    director()->mainLoop(1.0f);
    EXPECT_EQ(finished, 1) << "a closed break reports nothing more";
}

// Closing after 1 of 5 seconds reports closed but not finished, which is how the caller can tell a
// video left early from one watched through. The button's centre is worked out from the panel: 240
// + 150 - 18 = 372 and 160 + 85 - 18 = 227.
TEST_F(HeadlessStageTest, RewardedVideoMayBeClosedEarlyByTappingTheCloseButton) {
    run(stage::Scene::create());
    StageAdsPresenter presenter;
    int finished = 0;
    int closed = 0;
    presenter.showBreak(AdBreakKind::RewardedVideo, 5.0f, {[&] { ++finished; }, [&] { ++closed; }});
    director()->mainLoop(1.0f);
    // A tap elsewhere is swallowed by the break and does nothing.
    tap({20, 20});
    EXPECT_EQ(closed, 0);
    // The close button sits in the panel's top right corner (300 x 170, centred).
    tap({240 + 150 - 18, 160 + 85 - 18});
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(finished, 0);
}

// The bonus break opens over the free-chips dialog, which pauses the scene beneath it: the close
// button must still take the click (not only the back key).
TEST_F(HeadlessStageTest, TheCloseButtonWorksOverAPausedScene) {
    stage::Scene* scene = stage::Scene::create();
    run(scene);
    scene->pause();
    StageAdsPresenter presenter;
    int closed = 0;
    // Either callback may be left empty; here the end of the countdown interests nobody.
    presenter.showBreak(AdBreakKind::BonusBreak, 3.0f, {{}, [&] { ++closed; }});
    director()->mainLoop(0.5f);
    tap({240 + 150 - 18, 160 + 85 - 18});
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(presenter.isShowingBreak());
    tap({240 + 150 - 18, 160 + 85 - 18});
    EXPECT_EQ(closed, 1) << "the listener left with the break";
}

TEST_F(HeadlessStageTest, BackKeyBelongsToTheBreak) {
    stage::Scene* scene = stage::Scene::create();
    run(scene);
    int sceneBackKeys = 0;
    auto* keys = stage::EventListenerKeyboard::create();
    keys->onKeyReleased = [&](stage::EventKeyboard::KeyCode, stage::Event*) { ++sceneBackKeys; };
    // The listener is tied to the scene, so it would hear the key whenever the break did not take
    // it.
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
    StageAdsPresenter presenter;
    int closed = 0;
    // Sends a press and its release, as the scene's listener counts releases: a break that took
    // only the press would still let the key through.
    auto back = [] {
        director()->handleKey(6, true);
        director()->handleKey(6, false);
    };

    presenter.showBreak(AdBreakKind::Interstitial, 1.0f, {{}, [&] { ++closed; }});
    // A refused back key must be swallowed too; the scene's count, checked further down, stays at
    // 0.
    back();
    EXPECT_EQ(closed, 0) << "an interstitial cannot be left before its countdown";
    director()->mainLoop(1.1f);
    back();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(sceneBackKeys, 0);

    presenter.showBreak(AdBreakKind::RewardedVideo, 5.0f, {{}, [&] { ++closed; }});
    back();
    EXPECT_EQ(closed, 2) << "a rewarded video may be left early";
    EXPECT_EQ(sceneBackKeys, 0);
    back();
    EXPECT_EQ(sceneBackKeys, 1) << "with no break the scene has the key again";
}

TEST_F(HeadlessStageTest, OverlayFollowsTheRunningScene) {
    run(stage::Scene::create());
    StageAdsPresenter presenter;
    presenter.showBanner("banner", {0, 540, 960, 100});
    presenter.showBreak(AdBreakKind::RewardedVideo, 5.0f, {});
    stage::Scene* next = stage::Scene::create();
    // Two frames follow, so that both the change of scene and the overlays' move to the new one
    // have had their turn.
    director()->replaceScene(next);
    director()->mainLoop(0.1f);
    director()->mainLoop(0.1f);
    ASSERT_EQ(director()->getRunningScene(), next);
    int overlays = 0;
    for (stage::Node* child : next->getChildren()) {
        // The comparison adds 1 or 0. Banner and break are separate children, so 2 are expected,
        // and 1 once the banner is hidden.
        overlays += child->getLocalZOrder() == StageAdsPresenter::kOverlayZOrder;
    }
    EXPECT_EQ(overlays, 2);
    presenter.hideBanner("banner");
    director()->mainLoop(0.1f);
    overlays = 0;
    for (stage::Node* child : next->getChildren()) {
        overlays += child->getLocalZOrder() == StageAdsPresenter::kOverlayZOrder;
    }
    EXPECT_EQ(overlays, 1);
}

TEST_F(HeadlessStageTest, ShowcaseWithoutArtDrawsPlaceholdersAndLiftsTappedCards) {
    stage::Scene* scene = drel::ShowcaseScene::createScene();
    run(scene);
    // The layer is expected as the first child of the scene; if another node came first, the cast
    // would give null and the test would stop here.
    auto* showcase = dynamic_cast<drel::ShowcaseScene*>(scene->getChildren().front());
    ASSERT_NE(showcase, nullptr);
    ASSERT_EQ(showcase->getHand().size(), 9u);
    // Index 4 is the middle of the nine cards, so it has neighbours on both sides.
    stage::Sprite* middle = showcase->getHand()[4];
    EXPECT_FLOAT_EQ(middle->getContentSize().width, 60);
    const stage::Vec2 resting = middle->getPosition();

    // The left half of a card is not covered by the next one in the fan.
    const stage::Vec2 uncovered{-18, 0};
    tap(middle->getParent()->convertToWorldSpace(resting + uncovered));
    EXPECT_TRUE(showcase->isLifted(middle));
    // Twenty frames of 1/60 second make a third of a second, enough for the lift of 14 units to
    // end.
    for (int i = 0; i < 20; ++i) {
        director()->mainLoop(1.0f / 60);
    }
    EXPECT_NEAR(middle->getPositionY(), resting.y + 14, 0.01);
    // The card has moved, so the second tap starts from its current position and not from the
    // resting one.
    tap(middle->getParent()->convertToWorldSpace(middle->getPosition() + uncovered));
    EXPECT_FALSE(showcase->isLifted(middle));
}

} // namespace
} // namespace desktop
