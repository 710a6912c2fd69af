/*
 * Pins down when the scheduler calls a task: after its delay, once per pass, until its count is
 * spent or its name is withdrawn. Time is fed in by hand through run(), which numbers the passes,
 * and callbacks note the pass they were called in, so that a list such as {3, 4, 5} describes the
 * whole timing. Several tests change the scheduler from inside a callback, where a pass is still
 * walking the tasks.
 */
#include "control/core/Scheduler.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine_kiro::core {
namespace {

using std::chrono::milliseconds;

class SchedulerTest : public ::testing::Test {
  protected:
    Scheduler scheduler;
    std::vector<int> calls; // pass number of every call

    // Raised before process() is called, so a callback in the first pass records 1, not 0.
    int pass = 0;
    void run(int passes, milliseconds dt) {
        for (int i = 0; i < passes; ++i) {
            ++pass;
            scheduler.process(dt);
        }
    }
    // The callback ignores its interval and notes only the pass number.
    Scheduler::Callback record() {
        return [this](milliseconds) { calls.push_back(pass); };
    }
};

TEST_F(SchedulerTest, DelayThenEveryPassUntilTheCountIsSpent) {
    std::vector<milliseconds> elapsed;
    scheduler.schedule(
        "t",
        [&](milliseconds dt) {
            calls.push_back(pass);
            elapsed.push_back(dt);
        },
        milliseconds(100), 3);
    // The delay of 100 ms is used up in the third pass (40 + 40 + 40 = 120), and that pass already
    // makes the first call. Three calls fill passes 3 to 5; passes 6 and 7 show that nothing
    // follows.
    run(7, milliseconds(40));
    EXPECT_EQ(calls, (std::vector<int>{3, 4, 5}));
    // Callbacks get the frame interval, not the time since scheduling.
    EXPECT_EQ(elapsed, std::vector<milliseconds>(3, milliseconds(40)));
    EXPECT_FALSE(scheduler.isScheduled("t"));
    EXPECT_EQ(scheduler.getTaskCount(), 0u);
}

TEST_F(SchedulerTest, ExistingNameKeepsItsTaskAndDelay) {
    scheduler.scheduleOnce("t", record(), milliseconds(50));
    run(1, milliseconds(30));
    // The refused call must not shorten the running delay: 30 + 30 ms passes the original 50 ms in
    // the second pass, whereas the new delay of 0 would be due at once.
    EXPECT_FALSE(scheduler.scheduleOnce(
        "t", [](milliseconds) { FAIL(); }, milliseconds(0)));
    run(1, milliseconds(30));
    EXPECT_EQ(calls, std::vector<int>{2});
}

TEST_F(SchedulerTest, ScheduleDuringAPassJoinsAtTheNextPassAndDuplicatesAreDropped) {
    scheduler.scheduleOnce(
        "outer",
        [&](milliseconds) {
            // Scheduled in pass 1 without a delay, "inner" still waits for pass 2. Its name is
            // taken from this moment, though, and "outer" holds its own name while its last call
            // is running.
            EXPECT_TRUE(scheduler.scheduleOnce("inner", record(), milliseconds(0)));
            EXPECT_FALSE(scheduler.scheduleOnce(
                "inner", [](milliseconds) { FAIL(); }, milliseconds(0)));
            EXPECT_FALSE(scheduler.scheduleOnce(
                "outer", [](milliseconds) { FAIL(); }, milliseconds(0)));
        },
        milliseconds(0));
    run(3, milliseconds(16));
    EXPECT_EQ(calls, std::vector<int>{2});
}

TEST_F(SchedulerTest, ATaskUnscheduledDuringAPassIsNotCalledAgain) {
    // Whichever task the walk meets first removes both: the owner of the other may be gone.
    auto removeBoth = [&](milliseconds) {
        calls.push_back(pass);
        // One of the two names belongs to the task now running, so its closure must stay alive
        // until the callback returns: the next line still reads the captured scheduler.
        scheduler.unschedule("a");
        scheduler.unschedule("b");
    };
    // Repeating forever leaves unscheduling as the only thing that can end these tasks.
    scheduler.schedule("a", removeBoth, milliseconds(0), Scheduler::kRepeatForever);
    scheduler.schedule("b", removeBoth, milliseconds(0), Scheduler::kRepeatForever);
    run(3, milliseconds(16));
    EXPECT_EQ(calls, (std::vector<int>{1}));
    EXPECT_EQ(scheduler.getTaskCount(), 0u);
    EXPECT_FALSE(scheduler.isScheduled("a"));
}

TEST_F(SchedulerTest, ANameWithdrawnDuringAPassCanBeTakenAgainInThatPass) {
    // A replaced owner withdraws its task and its successor schedules the same name.
    std::vector<std::string> ran;
    scheduler.schedule(
        "poll", [&](milliseconds) { ran.push_back("old"); }, milliseconds(0),
        Scheduler::kRepeatForever);
    scheduler.scheduleOnce(
        "replace",
        [&](milliseconds) {
            // The old task has to go first, because a name still in use would be refused.
            scheduler.unschedule("poll");
            EXPECT_TRUE(scheduler.schedule(
                "poll", [&](milliseconds) { ran.push_back("new"); }, milliseconds(0),
                Scheduler::kRepeatForever));
        },
        milliseconds(0));
    run(1, milliseconds(16));
    ran.clear(); // "old" ran in the first pass only when the walk met it before "replace"
    // Passes 2 and 3 must call the successor once each and the withdrawn task not at all.
    run(2, milliseconds(16));
    EXPECT_EQ(ran, (std::vector<std::string>{"new", "new"}));
}

TEST_F(SchedulerTest, APassFromInsideAPassIsRefused) {
    scheduler.schedule(
        "outer",
        [&](milliseconds dt) {
            calls.push_back(pass);
            // If this nested pass were carried out, the second call of "outer" would fall in pass
            // 1 and the list would read {1, 1}.
            scheduler.process(dt);
        },
        milliseconds(0), 2);
    run(2, milliseconds(16));
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

TEST_F(SchedulerTest, UnscheduleOutsideAPass) {
    scheduler.scheduleOnce("t", record(), milliseconds(0));
    scheduler.unschedule("t");
    // Withdrawing a name that was never scheduled has no effect.
    scheduler.unschedule("unknown");
    run(1, milliseconds(16));
    EXPECT_TRUE(calls.empty());
}

TEST_F(SchedulerTest, RepeatForeverRunsEveryPass) {
    scheduler.schedule("poll", record(), milliseconds(0), Scheduler::kRepeatForever);
    run(4, milliseconds(16));
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3, 4}));
    // "Forever" is a count like any other and goes down by one with each call, here four times.
    EXPECT_EQ(scheduler.findTask("poll")->remainingCalls, Scheduler::kRepeatForever - 4);
}

} // namespace
} // namespace engine_kiro::core
