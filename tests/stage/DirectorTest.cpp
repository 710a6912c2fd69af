/*
 * Checks how the director maps window pixels to design units, swaps scenes through a fade and runs
 * or halts its frame loop. The tests set sizes or scenes on the fixture's director and then step
 * time by hand with advance(), so the results follow from the steps given. LoggingScene and
 * LayoutProbe append to the shared events list, which turns the order of callbacks into a plain
 * list comparison.
 */
#include "platform/stage/EventDispatcher.hpp"
#include "platform/stage/EventListenerTouchOneByOne.hpp"
#include "platform/stage/IntervalActions.hpp"
#include "platform/stage/Scheduler.hpp"
#include "platform/stage/TransitionFade.hpp"
#include "platform/stage/WindowLayout.hpp"
#include "tests/stage/StageFixture.hpp"

#include <string>
#include <vector>

namespace stage::testing {
namespace {

class DirectorTest : public StageFixture {
  protected:
    // Outlives the scenes, which still log when the fixture tears the director down.
    std::vector<std::string> events;
};

// Logs after the base class has handled the callback, so an entry means that the scene's own step
// is already done.
class LoggingScene : public Scene {
  public:
    static LoggingScene* create(const std::string& name, std::vector<std::string>* log) {
        auto* scene = new LoggingScene();
        scene->autorelease();
        scene->init();
        scene->setName(name);
        // The callbacks use log_ without a check, so it has to be set before the scene is handed
        // to the director.
        scene->log_ = log;
        return scene;
    }
    void onEnter() override {
        Scene::onEnter();
        log_->push_back(getName() + ".enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        log_->push_back(getName() + ".finish");
    }
    void onExit() override {
        Scene::onExit();
        log_->push_back(getName() + ".exit");
    }

  private:
    std::vector<std::string>* log_ = nullptr;
};

TEST_F(DirectorTest, FixedHeightKeepsTheDesignHeightAndFitsTheWidth) {
    struct Case {
        Size frame;
        Size expected;
    };
    // With a fixed height of 320 the scale is frame height / 320, and the width is the frame width
    // divided by it, rounded up. 1000x500 has scale 1.5625 and width 1000 / 1.5625 = 640; 640x960
    // has scale 3 and width 213.33, which becomes 214.
    const Case cases[] = {{{960, 640}, {480, 320}},
                          {{1280, 640}, {640, 320}},
                          {{1000, 500}, {640, 320}},
                          {{640, 960}, {214, 320}}};
    for (const Case& c : cases) {
        director->setFrameSize(c.frame);
        director->setDesignResolutionSize(480, 320, ResolutionPolicy::FIXED_HEIGHT);
        EXPECT_EQ(director->getWinSize(), c.expected) << c.frame.width << "x" << c.frame.height;
        EXPECT_EQ(director->getVisibleSize(), c.expected);
        EXPECT_EQ(scene->getContentSize(), c.expected);
    }
    // Drawing and touches agree: a design point projects to the frame pixel it is touched at.
    for (ResolutionPolicy policy : {ResolutionPolicy::FIXED_HEIGHT, ResolutionPolicy::SHOW_ALL,
                                    ResolutionPolicy::NO_BORDER, ResolutionPolicy::EXACT_FIT}) {
        director->setFrameSize({1000, 500});
        director->setDesignResolutionSize(480, 320, policy);
        director->drawScene();
        const Vec2 design{100, 250};
        const Vec4 clip = director->getLastFrame().projection * Vec4{design.x, design.y, 0, 1};
        // Clip space runs from -1 to 1 with y up, while frame pixels start at the top left with y
        // down, hence the flipped sign for y. Under FIXED_HEIGHT the point (100, 250) has clip
        // (-0.6875, 0.5625), which gives the pixel (156.25, 109.375).
        const Vec2 pixel{(clip.x + 1) / 2 * 1000, (1 - clip.y) / 2 * 500};
        EXPECT_TRUE(pixel.equals(director->convertToUI(design), 1e-2f)) << int(policy);
        EXPECT_TRUE(director->convertToGL(pixel).equals(design, 1e-3f));
    }
    director->setDesignResolutionSize(480, 320, ResolutionPolicy::FIXED_HEIGHT);
    director->setFrameSize({960, 640});
    EXPECT_FLOAT_EQ(director->getScaleY(), 2);
    // Design units start at the bottom left, so the window's lower edge, 640, is y 0, and the
    // design's top right corner is the pixel (960, 0).
    EXPECT_TRUE(director->convertToGL({0, 640}).equals({0, 0}));
    EXPECT_TRUE(director->convertToUI({480, 320}).equals({960, 0}));
}

TEST_F(DirectorTest, ANarrowestShapeKeepsItsWidthAndGrowsTheHeightInstead) {
    director->setDesignResolutionSize(480, 320, ResolutionPolicy::FIXED_HEIGHT);
    // 320 x 4/3 is 426.67, rounded up to 427. A 640x960 frame would get only 214 units of width at
    // a fixed height, so the width is held at 427 and the height becomes 427 x 960 / 640 = 640.5,
    // rounded up to 641.
    director->setNarrowestAspectRatio(4.0f / 3.0f);
    struct Case {
        Size frame;
        Size expected;
    };
    // 4:3 and wider keep the 320 height; narrower keep the 4:3 width (427) and grow taller.
    const Case cases[] = {{{800, 600}, {427, 320}},
                          {{1280, 720}, {569, 320}},
                          {{640, 960}, {427, 641}},
                          {{600, 600}, {427, 427}}};
    for (const Case& c : cases) {
        director->setFrameSize(c.frame);
        EXPECT_EQ(director->getWinSize(), c.expected) << c.frame.width << "x" << c.frame.height;
        // The whole window is drawn and touched: its corners map to the design area's.
        EXPECT_TRUE(director->convertToGL({0, c.frame.height}).equals({0, 0}, 0.5f));
        // The rounded-up width may reach a fraction of a unit past the window's edge: 800x600
        // shows 426.67 of 427. The right edge is therefore checked as an upper bound.
        EXPECT_LE(director->convertToGL({c.frame.width, 0}).x, c.expected.width + 0.01f);
    }
    director->setNarrowestAspectRatio(0);
    director->setFrameSize({640, 960});
    EXPECT_EQ(director->getWinSize(), Size(214, 320));
}

// Records when it was laid out, and at which size.
class LayoutProbe : public Node, public WindowLayout {
  public:
    static LayoutProbe* create(const std::string& name, std::vector<std::string>* log) {
        auto* probe = new LayoutProbe();
        probe->autorelease();
        probe->init();
        probe->setName(name);
        probe->log_ = log;
        return probe;
    }
    void layoutForWindow(const Size& win) override {
        log_->push_back(getName() + "@" + std::to_string(int(win.width)));
    }

  private:
    std::vector<std::string>* log_ = nullptr;
};

TEST_F(DirectorTest, AResizedWindowLaysOutEveryNodeChildrenFirstOncePerChange) {
    director->setDesignResolutionSize(480, 320, ResolutionPolicy::FIXED_HEIGHT);
    director->setFrameSize({960, 640});
    LayoutProbe* parent = LayoutProbe::create("parent", &events);
    parent->addChild(LayoutProbe::create("child", &events));
    scene->addChild(parent);
    director->setFrameSize({1280, 640});
    // Only the change from 480 to 640 units is logged: adding the probes to the running scene lays
    // out nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"child@640", "parent@640"}));
    // The same size again, or a frame that keeps the design size, lays nothing out.
    events.clear();
    director->setFrameSize({1280, 640});
    director->setFrameSize({2560, 1280});
    EXPECT_TRUE(events.empty());
}

TEST_F(DirectorTest, ReplaceSceneFadesForHalfASecondThenRunsTheNewScene) {
    RefPtr<LoggingScene> first(LoggingScene::create("first", &events)); // inspected after it leaves
    director->replaceScene(first);
    events.clear();

    LoggingScene* second = LoggingScene::create("second", &events);
    auto* fade = TransitionFade::create(0.5f, second);
    director->replaceScene(fade);
    EXPECT_EQ(director->getRunningScene(), fade);
    EXPECT_EQ(events, (std::vector<std::string>{"second.enter"}));
    EXPECT_TRUE(first->isRunning()); // still shown under the curtain

    // Half a second at 60 frames a second is 30 frames: the fade still runs after the 29th and
    // hands over during the 30th.
    advance(1.f / 60, 29);
    EXPECT_EQ(director->getRunningScene(), fade);
    advance(1.f / 60);
    EXPECT_EQ(director->getRunningScene(), second);
    EXPECT_FALSE(first->isRunning());
    EXPECT_TRUE(second->isRunning());
    // The new scene enters when the fade starts, but the old one leaves only at the end, before
    // the new one is told that the transition has finished.
    EXPECT_EQ(events, (std::vector<std::string>{"second.enter", "first.exit", "second.finish"}));
    advance(1.f / 60, 5);
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(DirectorTest, TheFadeCoversTheOldSceneThenUncoversTheNewOne) {
    auto* fade = TransitionFade::create(0.5f, Scene::create());
    director->replaceScene(fade);
    // Reads the opacity of the fade's first child, which is the curtain; the loop returns in its
    // first pass, and a fade without children reads 0.
    auto curtainOpacity = [&] {
        for (Node* child : fade->getChildren())
            return child->getOpacity();
        return std::uint8_t{0};
    };
    // The curtain closes over the first 0.25 s and opens over the second. At 0.125 s it is half
    // way, 127.5 of 255, so 128 with a tolerance of 1 accepts either rounding.
    advance(0.125f);
    EXPECT_NEAR(curtainOpacity(), 128, 1);
    advance(0.125f);
    EXPECT_EQ(curtainOpacity(), 255);
    advance(0.125f);
    EXPECT_NEAR(curtainOpacity(), 128, 1);
}

TEST_F(DirectorTest, AReplacementDuringATransitionCompletesItFirst) {
    RefPtr<LoggingScene> second(LoggingScene::create("second", &events));
    RefPtr<LoggingScene> third(LoggingScene::create("third", &events)); // kept across frames
    director->replaceScene(TransitionFade::create(0.5f, second));
    advance(0.1f);
    // The first fade has 0.4 s left here. It is completed inside this call, so the fixture's scene
    // has left before another frame runs.
    director->replaceScene(TransitionFade::create(0.5f, third));
    EXPECT_FALSE(scene->isRunning());
    advance(0.25f, 2);
    EXPECT_EQ(director->getRunningScene(), third);
    EXPECT_FALSE(second->isRunning());
    EXPECT_EQ(events, (std::vector<std::string>{"second.enter", "second.finish", "third.enter",
                                                "second.exit", "third.finish"}));
}

TEST_F(DirectorTest, ScenesHearNoTouchesWhileTheFadeRuns) {
    int presses = 0;
    RefPtr<Scene> next(Scene::create());
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        ++presses;
        return false;
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, next);
    auto press = [&] {
        director->handleTouch(TouchPhase::Began, director->convertToUI({10, 10}));
        director->handleTouch(TouchPhase::Ended, director->convertToUI({10, 10}));
    };
    director->replaceScene(TransitionFade::create(0.5f, next));
    advance(0.1f);
    press();
    EXPECT_EQ(presses, 0);
    advance(0.1f, 4);
    press();
    EXPECT_EQ(presses, 1);
}

TEST_F(DirectorTest, StoppedAnimationFreezesTheFrameLoop) {
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(MoveBy::create(1, {100, 0}));
    advance(0.25f);
    director->stopAnimation();
    advance(0.25f, 4);
    EXPECT_NEAR(node->getPositionX(), 25, 1e-3f);
    const auto frames = nullRenderer->getSubmittedFrames();
    director->startAnimation();
    advance(0.25f);
    // The move resumes where it stopped, from 25 to 50, without catching up on the second that
    // passed.
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3f);
    EXPECT_EQ(nullRenderer->getSubmittedFrames(), frames + 1);
}

TEST_F(DirectorTest, NodeUpdatesRunEveryFrameWhileTheNodeRuns) {
    struct Ticker : Node {
        void update(float dt) override { total += dt; }
        float total = 0;
    };
    RefPtr<Ticker> ticker(new Ticker());
    ticker->release(); // the handle holds the only reference
    ticker->scheduleUpdate();
    advance(0.1f); // not in the scene yet: waits
    scene->addChild(ticker);
    advance(0.1f, 3);
    EXPECT_NEAR(ticker->total, 0.3f, 1e-5f);
    int onceCalls = 0;
    ticker->scheduleOnce([&](float) { ++onceCalls; }, 0.2f, "once");
    advance(0.1f, 3);
    EXPECT_EQ(onceCalls, 1);
    ticker->pause(); // a paused node's update and timers wait
    int timerCalls = 0;
    // Scheduled while the node is paused, so it gets its first call only after resume().
    ticker->schedule([&](float) { ++timerCalls; }, "every");
    advance(0.1f, 2);
    EXPECT_NEAR(ticker->total, 0.6f, 1e-5f);
    EXPECT_EQ(timerCalls, 0);
    ticker->resume();
    advance(0.1f);
    EXPECT_NEAR(ticker->total, 0.7f, 1e-5f);
    EXPECT_EQ(timerCalls, 1);
    ticker->unscheduleUpdate();
    advance(0.1f);
    EXPECT_NEAR(ticker->total, 0.7f, 1e-5f);
}

TEST_F(DirectorTest, EndLeavesTheSceneAndStopsTheLoop) {
    director->replaceScene(LoggingScene::create("last", &events));
    director->end();
    EXPECT_TRUE(director->isEnded());
    EXPECT_EQ(director->getRunningScene(), nullptr);
    // Without a transition, entering and finishing are both logged with no frame in between; end()
    // then adds the exit.
    EXPECT_EQ(events, (std::vector<std::string>{"last.enter", "last.finish", "last.exit"}));
    const auto frames = nullRenderer->getSubmittedFrames();
    advance(0.1f);
    EXPECT_EQ(nullRenderer->getSubmittedFrames(), frames);
}

} // namespace
} // namespace stage::testing
