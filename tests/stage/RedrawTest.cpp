/*
 * Checks when the main loop submits a frame and how long it may sleep before running again. The
 * fixture draws a scene until it is still, so a frame counted afterwards comes from what the test
 * itself did. Tests then make a change or schedule work, step the loop with a chosen time and
 * compare the submitted frames. The wait is 0 for work due at once, the time left for a timer, the
 * polling interval for per-frame updates and infinity when nothing is pending.
 */
#include "platform/stage/GLProgram.hpp"
#include "platform/stage/GLProgramState.hpp"
#include "platform/stage/IntervalActions.hpp"
#include "platform/stage/Scheduler.hpp"
#include "platform/stage/Sprite.hpp"
#include "platform/stage/Texture2D.hpp"
#include "tests/stage/StageFixture.hpp"

#include <atomic>
#include <functional>
#include <limits>
#include <thread>

namespace stage::testing {
namespace {

constexpr double kPoll = 0.05;
constexpr double kNever = std::numeric_limits<double>::infinity();

// A scene with one sprite that has been drawn: the next loop without a change draws nothing.
class RedrawTest : public StageFixture {
  protected:
    void SetUp() override {
        // The base comes first, as the scene and the director used below are inherited from it.
        StageFixture::SetUp();
        sprite = Sprite::createWithTexture(Texture2D::createWithSize(16, 16));
        sprite->setPosition(100, 100);
        scene->addChild(sprite);
        settle();
    }

    // Runs loops until one draws nothing (the first after a change always draws).
    void settle() {
        // The limit of three loops keeps a scene that never becomes still from hanging the test;
        // the checks that follow would then fail instead.
        for (int i = 0; i < 3 && director->mainLoop(0.016f); ++i) {
        }
    }

    std::size_t drawnBy(float dt) {
        // The renderer's count keeps growing, so the frames of one loop are the difference before
        // and after it.
        const std::size_t before = nullRenderer->getSubmittedFrames();
        director->mainLoop(dt);
        return nullRenderer->getSubmittedFrames() - before;
    }

    Sprite* sprite = nullptr;
};

TEST_F(RedrawTest, AnUnchangedSceneIsNotDrawnAgainAndNothingWakesTheLoop) {
    EXPECT_EQ(drawnBy(0.016f), 0u);
    EXPECT_EQ(drawnBy(5.0f), 0u);
    EXPECT_EQ(director->getTimeUntilNextFrame(kPoll), kNever);
}

TEST_F(RedrawTest, EveryChangeThatShowsIsDrawnOnce) {
    // The changes run in order on the same scene and build on each other: one entry adds this
    // sprite and the next removes it. Hiding the main sprite comes near the end, since later
    // changes to it would not show.
    Sprite* extra = nullptr;
    const std::function<void()> changes[] = {
        [this] { sprite->setPosition(120, 100); },
        [this] { sprite->setRotation(30); },
        [this] { sprite->setScale(1.5f); },
        [this] { sprite->setOpacity(100); },
        [this] {
            sprite->setColor({255, 0, 0});
        },
        [this] { sprite->setTexture(Texture2D::createWithSize(16, 16)); },
        [this] { sprite->setBlendFunc(BlendFunc::ADDITIVE); },
        [&] {
            extra = Sprite::createWithTexture(sprite->getTexture());
            scene->addChild(extra);
        },
        [&] { extra->removeFromParent(); },
        [this] {
            director->setClearColor({0, 0, 1, 1});
        },
        [this] {
            director->setFrameSize({1280, 720});
        },
        [this] { sprite->setVisible(false); },
        [this] { director->setNeedsRedraw(); },
    };
    int index = 0;
    for (const auto& change : changes) {
        SCOPED_TRACE(index++);
        change();
        EXPECT_EQ(drawnBy(0.016f), 1u);
        EXPECT_EQ(drawnBy(0.016f), 0u);
    }
}

TEST_F(RedrawTest, ANewUniformValueIsDrawnThoughTheVerticesStay) {
    RefPtr<GLProgram> program(GLProgram::create("test", "void main(){}", "void main(){}"));
    GLProgramState* state = GLProgramState::create(program.get());
    sprite->setGLProgramState(state);
    // Draws the frame caused by the new program state, so that the one counted below comes from
    // the uniform alone.
    settle();
    state->setUniformFloat("u_amount", 0.5f);
    EXPECT_EQ(drawnBy(0.016f), 1u);
    EXPECT_EQ(drawnBy(0.016f), 0u);
}

TEST_F(RedrawTest, ATextureThatGoesAwayAsksForARedraw) {
    // Its handle may be given to the next texture, drawn with the same vertices.
    {
        RefPtr<Texture2D> texture(Texture2D::createWithSize(8, 8));
        // Draining drops the pool's reference, which leaves `texture` as the last owner, so the
        // texture is destroyed at the closing brace and not at some later drain.
        ReleasePool::getInstance().drain();
        EXPECT_FALSE(director->isRedrawRequested());
    }
    EXPECT_TRUE(director->isRedrawRequested());
    EXPECT_EQ(drawnBy(0.016f), 1u);
}

TEST_F(RedrawTest, ARunningActionDrawsEveryFrameAndKeepsTheLoopAwake) {
    // The move lasts 0.1 s and is stepped by 0.05 s, so exactly two loops change the position.
    sprite->runAction(MoveBy::create(0.1f, {50, 0}));
    EXPECT_EQ(director->getTimeUntilNextFrame(kPoll), 0);
    EXPECT_EQ(drawnBy(0.05f), 1u);
    EXPECT_EQ(drawnBy(0.05f), 1u);
    // Done: the last step drew, the next loop finds the scene as it was left.
    EXPECT_EQ(director->getTimeUntilNextFrame(kPoll), 0);
    EXPECT_EQ(drawnBy(0.05f), 0u);
    EXPECT_EQ(director->getTimeUntilNextFrame(kPoll), kNever);
}

TEST_F(RedrawTest, AWaitingActionKeepsTheLoopAwakeWithoutDrawing) {
    sprite->runAction(DelayTime::create(1.0f));
    EXPECT_EQ(drawnBy(0.5f), 0u);
    // The wait is 0 although nothing was drawn, because the action advances only when the loop
    // runs.
    EXPECT_EQ(director->getTimeUntilNextFrame(kPoll), 0);
}

TEST_F(RedrawTest, AStoppedLoopSleepsAndDrawsOnceWhenStartedAgain) {
    director->stopAnimation();
    EXPECT_EQ(director->getTimeUntilNextFrame(kPoll), kNever);
    EXPECT_EQ(drawnBy(0.016f), 0u);
    director->startAnimation();
    EXPECT_EQ(drawnBy(0.016f), 1u);
}

TEST_F(RedrawTest, TimersKeepTheirTimingWhenNoFrameIsDrawn) {
    int fired = 0;
    sprite->schedule([&](float) { ++fired; }, 1.0f, "tick");
    EXPECT_DOUBLE_EQ(director->getTimeUntilNextFrame(kPoll), 1.0);
    // Three loops 0.4 s apart, none of which draws: the timer fires in the third.
    EXPECT_EQ(drawnBy(0.4f), 0u);
    EXPECT_EQ(fired, 0);
    EXPECT_NEAR(director->getTimeUntilNextFrame(kPoll), 0.6, 1e-6);
    EXPECT_EQ(drawnBy(0.4f), 0u);
    EXPECT_EQ(drawnBy(0.4f), 0u);
    EXPECT_EQ(fired, 1);
    // The loops add up to 1.2 s. The timer fired at 1.0 and is next due at 2.0, so 0.8 s remain:
    // the excess counts towards the next interval.
    EXPECT_NEAR(director->getTimeUntilNextFrame(kPoll), 0.8, 1e-6);
    // One long sleep past several intervals fires each of them.
    EXPECT_EQ(drawnBy(3.0f), 0u);
    // The total is now 4.2 s, so the timer fired at 2, 3 and 4 on top of the first time.
    EXPECT_EQ(fired, 4);
}

TEST_F(RedrawTest, ADelayedOneShotIsWaitedForAndAPausedOneIsNot) {
    sprite->scheduleOnce([](float) {}, 0.5f, "once");
    EXPECT_DOUBLE_EQ(director->getTimeUntilNextFrame(kPoll), 0.5);
    director->getScheduler()->setTimeScale(2);
    // The wait is in real time: at double speed, 0.5 s of scheduler time pass in 0.25 s.
    EXPECT_DOUBLE_EQ(director->getTimeUntilNextFrame(kPoll), 0.25);
    director->getScheduler()->setTimeScale(1);
    sprite->pause();
    EXPECT_EQ(director->getTimeUntilNextFrame(kPoll), kNever);
}

TEST_F(RedrawTest, PerFrameUpdatesArePolledAtTheGivenInterval) {
    int updates = 0;
    director->getScheduler()->scheduleUpdate([&](float) { ++updates; }, this, 0, false);
    EXPECT_DOUBLE_EQ(director->getTimeUntilNextFrame(kPoll), kPoll);
    EXPECT_EQ(drawnBy(0.05f), 0u);
    EXPECT_EQ(updates, 1);
    // The callback refers to a local counter, so it is removed before the test returns.
    director->getScheduler()->unscheduleUpdate(this);
}

TEST_F(RedrawTest, WorkPostedFromAnotherThreadWakesTheLoop) {
    // Atomic because the wake-up runs on the posting thread.
    std::atomic<int> wakeUps = 0;
    director->getScheduler()->setWakeUp([&] { ++wakeUps; });
    bool ran = false;
    std::thread poster([&] { director->getScheduler()->performInMainThread([&] { ran = true; }); });
    // Joining first makes sure the work is queued before the loop is asked about it. The work
    // itself runs in mainLoop, on this thread, so `ran` can be a plain bool.
    poster.join();
    EXPECT_EQ(wakeUps.load(), 1);
    EXPECT_EQ(director->getTimeUntilNextFrame(kPoll), 0);
    director->mainLoop(0.016f);
    EXPECT_TRUE(ran);
    director->getScheduler()->setWakeUp(nullptr);
}

} // namespace
} // namespace stage::testing
