/*
 * Checks how a Scheduler counts time and orders its callbacks, using simulated frames in place of
 * a real clock. Tests register lambdas that count or record their calls, step time by hand through
 * run() or update(), then compare the tally with what the elapsed time should give. Addresses of
 * plain ints stand in as targets, because a target is used here purely as an identity.
 */
#include "platform/stage/Scheduler.hpp"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace stage {
namespace {

// The scheduler on its own, without the director.
class SchedulerTest : public ::testing::Test {
  protected:
    // Moves now forward before update(), so a callback reading it sees the time at the end of the
    // current frame.
    void run(float dt, int frames) {
        for (int i = 0; i < frames; ++i) {
            now += dt;
            scheduler.update(dt);
        }
    }
    Scheduler scheduler;
    double now = 0;
    int targetA = 0, targetB = 0;
};

TEST_F(SchedulerTest, IntervalTimersFireOncePerElapsedInterval) {
    int fired = 0;
    scheduler.schedule([&](float) { ++fired; }, &targetA, 0.1f, false, "tick");
    run(0.05f, 7);
    EXPECT_EQ(fired, 3);
    // The seven frames made 0.35 s: three intervals with 0.05 left. Adding 0.35 gives 0.40, so
    // four more calls are due in this one update.
    scheduler.update(0.35f); // a long frame owes several calls, leftover kept
    EXPECT_EQ(fired, 7);
    EXPECT_TRUE(scheduler.isScheduled("tick", &targetA));
    EXPECT_FALSE(scheduler.isScheduled("tick", &targetB));
}

TEST_F(SchedulerTest, DelayAndRepeatCountShapeTheCalls) {
    std::vector<double> times;
    // Interval 0.2, repeat 2, delay 0.5: the delay stands in for the first interval, giving calls
    // at 0.5, 0.7 and 0.9, after which the timer is gone.
    scheduler.schedule([&](float) { times.push_back(now); }, &targetA, 0.2f, 2, 0.5f, false, "r");
    run(0.1f, 20);
    ASSERT_EQ(times.size(), 3u); // repeat 2 = three calls
    EXPECT_NEAR(times[0], 0.5, 1e-4);
    EXPECT_NEAR(times[1], 0.7, 1e-4);
    EXPECT_NEAR(times[2], 0.9, 1e-4);
    EXPECT_FALSE(scheduler.isScheduled("r", &targetA));
}

TEST_F(SchedulerTest, OnceAfterADelayAndEveryFrameTimers) {
    int once = 0, everyFrame = 0;
    // Repeat 0 with a 1 s delay means a single call, due on the fourth frame of 0.25.
    scheduler.schedule([&](float) { ++once; }, &targetA, 0, 0, 1.0f, false, "once");
    scheduler.schedule([&](float) { ++everyFrame; }, &targetA, 0, false, "frame");
    run(0.25f, 3);
    EXPECT_EQ(once, 0);
    run(0.25f, 1);
    EXPECT_EQ(once, 1);
    run(0.25f, 4);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(everyFrame, 8);
}

TEST_F(SchedulerTest, KeysArePerTargetAndSchedulingAgainReplaces) {
    int a = 0, b = 0, replaced = 0;
    scheduler.schedule([&](float) { ++a; }, &targetA, 0, false, "same");
    scheduler.schedule([&](float) { ++b; }, &targetB, 0, false, "same");
    // Same key and target as the first timer, so it takes over before any update has run.
    scheduler.schedule([&](float) { ++replaced; }, &targetA, 0, false, "same");
    run(0.1f, 2);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(replaced, 2);
    EXPECT_EQ(b, 2);
    scheduler.unschedule("same", &targetA);
    run(0.1f, 1);
    EXPECT_EQ(replaced, 2);
    EXPECT_EQ(b, 3);
}

TEST_F(SchedulerTest, CallbacksMayUnscheduleAndScheduleDuringTheUpdate) {
    int self = 0, added = 0;
    scheduler.schedule(
        [&](float) {
            ++self;
            // The callback still uses its captures after unscheduling itself, so the running
            // function must outlive its own removal. Its replacement misses frame 1 and runs in
            // frames 2 and 3.
            scheduler.unschedule("self", &targetA);
            scheduler.schedule([&](float) { ++added; }, &targetB, 0, false, "added");
        },
        &targetA, 0, false, "self");
    run(0.1f, 3);
    EXPECT_EQ(self, 1);
    EXPECT_EQ(added, 2); // starts with the next update
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenArrivalBeforeTimers) {
    std::vector<std::string> order;
    int c = 0;
    // Registered first but expected last: timers run after the per-frame updates, whatever the
    // order of registration.
    scheduler.schedule([&](float) { order.push_back("timer"); }, &c, 0, false, "t");
    scheduler.scheduleUpdate([&](float) { order.push_back("b0"); }, &targetB, 0, false);
    scheduler.scheduleUpdate([&](float) { order.push_back("a1"); }, &targetA, 1, false);
    int d = 0, e = 0;
    scheduler.scheduleUpdate([&](float) { order.push_back("d0"); }, &d, 0, false);
    scheduler.scheduleUpdate([&](float) { order.push_back("e-5"); }, &e, -5, false);
    scheduler.update(0.016f);
    EXPECT_EQ(order, (std::vector<std::string>{"e-5", "b0", "d0", "a1", "timer"}));
}

TEST_F(SchedulerTest, PausedTargetsSkipTheirCallbacksWithoutLosingTime) {
    int fired = 0, updates = 0;
    scheduler.schedule([&](float) { ++fired; }, &targetA, 0.5f, false, "half");
    scheduler.scheduleUpdate([&](float) { ++updates; }, &targetA, 0, false);
    run(0.3f, 1);
    scheduler.pauseTarget(&targetA);
    EXPECT_TRUE(scheduler.isTargetPaused(&targetA));
    // These 1.5 s must not count. The timer stays at 0.3 of its 0.5 s, so the 0.2 s frame after
    // resuming completes one interval.
    run(0.3f, 5);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(updates, 1);
    scheduler.resumeTarget(&targetA);
    run(0.2f, 1);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(updates, 2);

    // A timer scheduled paused keeps its target paused until resumed.
    int waiting = 0;
    scheduler.schedule([&](float) { ++waiting; }, &targetB, 0, 0, 0, true, "w");
    run(0.1f, 2);
    EXPECT_EQ(waiting, 0);
    scheduler.resumeTarget(&targetB);
    run(0.1f, 1);
    EXPECT_EQ(waiting, 1);
}

TEST_F(SchedulerTest, FunctionsPostedFromOtherThreadsRunOnTheUpdatingThreadInOrder) {
    std::vector<int> seen;
    std::vector<std::thread::id> threads;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i)
            scheduler.performInMainThread([&seen, &threads, i] {
                seen.push_back(i);
                threads.push_back(std::this_thread::get_id());
            });
    });
    // Joining first means all functions are queued before update() runs them, and the vectors are
    // touched by one thread.
    worker.join();
    EXPECT_TRUE(seen.empty());
    scheduler.update(0.016f);
    ASSERT_EQ(seen.size(), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(seen[i], i);
    for (const auto& id : threads)
        EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(SchedulerTest, UnscheduleAllForTargetClearsTimersAndUpdate) {
    int count = 0;
    scheduler.schedule([&](float) { ++count; }, &targetA, 0, false, "x");
    scheduler.schedule([&](float) { ++count; }, &targetA, 0, false, "y");
    scheduler.scheduleUpdate([&](float) { ++count; }, &targetA, 0, false);
    scheduler.unscheduleAllForTarget(&targetA);
    run(0.1f, 2);
    EXPECT_EQ(count, 0);
}

TEST_F(SchedulerTest, UnscheduleAllKeepsTheEnginesSystemUpdates) {
    int system = 0, game = 0;
    scheduler.scheduleUpdate([&](float) { ++system; }, &targetA, Scheduler::PRIORITY_SYSTEM, false);
    scheduler.scheduleUpdate([&](float) { ++game; }, &targetB, 0, false);
    scheduler.schedule([&](float) { ++game; }, &targetB, 0, false, "t");
    // Clears the priority 0 update and the timer, but spares the update registered at
    // PRIORITY_SYSTEM.
    scheduler.unscheduleAll();
    run(0.1f, 2);
    EXPECT_EQ(system, 2);
    EXPECT_EQ(game, 0);
}

} // namespace
} // namespace stage
