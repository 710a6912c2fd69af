/*
 * Checks a background move search and the pack that polls such searches and hands each move to a
 * callback. computeMove starts the search on a copy of the state; once isComputing turns false,
 * getComputedMove gives the result or rethrows what the search threw. The pack is polled by a task
 * of the shared scheduler, so a test advances its own clock and then runs a scheduler pass by
 * hand. Searches run on real threads, but delays are measured on the test clock.
 */
#include "rules/core/GenericAi.hpp"
#include "control/core/ControllerManager.hpp"
#include "control/core/GenericAiPack.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace engine_kiro::core {
namespace {

using std::chrono::milliseconds;

// The searched value comes back as the move, so a result tells which state was searched.
struct FakeState {
    using Action = int;
    int value = 0;
};

using Ai = GenericAi<FakeState>;
using Pack = GenericAiPack<FakeState>;

// Lets a test hold a search until it chooses to end it.
struct Gate {
    std::atomic<bool> open{false};
    std::atomic<int> runs{0};
    // The returned function points to the gate, so the gate must outlive the search and be opened
    // at some time, or the search never returns. Declaring the gate before the Ai or Pack gives
    // the right order of destruction.
    Ai::WorkFunction work(int offset = 0) {
        return [this, offset](FakeState state) {
            ++runs;
            while (!open.load()) {
                std::this_thread::yield();
            }
            return state.value + offset;
        };
    }
};

// Bounded, so that a search that never ends fails the test instead of hanging it. ASSERT_TRUE
// needs a function returning void, so started, which returns a value, leaves the check to this
// helper.
template <class Ready> void pollUntil(Ready ready) {
    for (long i = 0; i < 100'000'000 && !ready(); ++i) {
        std::this_thread::yield();
    }
    ASSERT_TRUE(ready());
}

class GenericAiPackTest : public ::testing::Test {
  protected:
    std::int64_t now = 1'000'000'000; // microseconds of the test clock
    // Reads now through the fixture on each call, so advance also counts for searches already
    // handed out.
    Ai::Clock clock() {
        return [this] { return now; };
    }
    void advance(std::int64_t ms) { now += ms * 1000; }
    Scheduler& scheduler() { return *ControllerManager::getInstance().getScheduler(); }
    // The 16 ms given to the scheduler do not move the test clock: without advance, a pass brings
    // no delay closer to its end.
    void pass() { scheduler().process(milliseconds(16)); }

    // Returns a search that has already ended, so in the tests that use it only the delay decides
    // when the move arrives.
    std::unique_ptr<Ai> started(Ai::WorkFunction work, int value) {
        auto ai = std::make_unique<Ai>(std::move(work), clock());
        ai->computeMove(FakeState{value});
        pollUntil([&] { return !ai->isComputing(); });
        return ai;
    }
};

TEST(GenericAiTest, ComputingOnlyWhileTheSearchRuns) {
    Gate gate;
    Ai ai(gate.work());
    EXPECT_FALSE(ai.isComputing());
    ai.computeMove(FakeState{7});
    EXPECT_TRUE(ai.isComputing());
    // The gate is still shut, so a call that waited for the result would never return; null means
    // not ready.
    EXPECT_EQ(ai.getComputedMove(), nullptr);
    gate.open = true;
    pollUntil([&] { return !ai.isComputing(); });
    auto move = ai.getComputedMove();
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(*move, 7);
    EXPECT_EQ(ai.getComputedMove(), nullptr); // the result was released
}

// The shut gate guarantees that the second request comes while the first search runs. It is
// dropped, not queued: the move is 1 and the work ran once.
TEST(GenericAiTest, SecondRequestWhileRunningIsIgnored) {
    Gate gate;
    Ai ai(gate.work());
    ai.computeMove(FakeState{1});
    ai.computeMove(FakeState{2});
    gate.open = true;
    pollUntil([&] { return !ai.isComputing(); });
    EXPECT_EQ(*ai.getComputedMove(), 1);
    EXPECT_EQ(gate.runs.load(), 1);
}

TEST(GenericAiTest, SearchesSeeTheirOwnCopy) {
    Gate gate;
    gate.open = true;
    FakeState state{5};
    Ai ai(gate.work(10));
    ai.computeMove(state);
    state.value = 99;
    pollUntil([&] { return !ai.isComputing(); });
    // 5 + 10 from the copy; reading the caller's changed object would give 109.
    EXPECT_EQ(*ai.getComputedMove(), 15);
}

TEST(GenericAiTest, AFailedSearchRethrowsOnThePollingThread) {
    Ai ai([](FakeState) -> int { throw std::runtime_error("search failed"); });
    ai.computeMove(FakeState{});
    // A throw ends the computing just as a result does, so this wait finishes; the exception is
    // kept for getComputedMove.
    pollUntil([&] { return !ai.isComputing(); });
    EXPECT_THROW(ai.getComputedMove(), std::runtime_error);
}

TEST_F(GenericAiPackTest, DeliveredOnTheFirstPollAfterTheDelay) {
    Gate gate;
    gate.open = true;
    Pack pack;
    std::vector<int> moves;
    pack.compute(
        started(gate.work(), 4), [&](int move) { moves.push_back(move); }, milliseconds(300));
    advance(100);
    pass();
    advance(200); // exactly 300 ms: not yet greater than the delay
    pass();
    EXPECT_TRUE(moves.empty());
    advance(1);
    pass();
    EXPECT_EQ(moves, std::vector<int>{4});
    EXPECT_TRUE(pack.getComputations().empty());
}

// The elapsed time must be greater than the delay here too: 0 is not greater than 0, so the first
// pass delivers nothing.
TEST_F(GenericAiPackTest, ZeroDelayWaitsAtLeastOneMillisecond) {
    Gate gate;
    gate.open = true;
    Pack pack;
    int delivered = 0;
    pack.compute(
        started(gate.work(), 1), [&](int) { ++delivered; }, milliseconds(0));
    pass();
    EXPECT_EQ(delivered, 0);
    advance(1);
    pass();
    EXPECT_EQ(delivered, 1);
}

TEST_F(GenericAiPackTest, CancelledComputationsAreDroppedWithoutTheirCallback) {
    Gate gate;
    gate.open = true;
    Pack pack;
    std::vector<int> moves;
    pack.compute(
        started(gate.work(), 1), [&](int move) { moves.push_back(move); }, milliseconds(0));
    // Affects only what the pack holds at this moment; the computation added next is counted and
    // delivered as usual.
    pack.cancelAll();
    pack.compute(
        started(gate.work(), 2), [&](int move) { moves.push_back(move); }, milliseconds(0));
    EXPECT_EQ(pack.getPendingCount(), 1u);
    advance(5);
    pass();
    EXPECT_EQ(moves, std::vector<int>{2});
    EXPECT_TRUE(pack.getComputations().empty());
}

TEST_F(GenericAiPackTest, StillRunningSearchIsLeftForALaterPoll) {
    Gate gate;
    Pack pack;
    int delivered = 0;
    auto ai = std::make_unique<Ai>(gate.work(), clock());
    ai->computeMove(FakeState{3});
    pack.compute(
        std::move(ai), [&](int) { ++delivered; }, milliseconds(0));
    advance(50);
    pass();
    EXPECT_EQ(delivered, 0);
    gate.open = true;
    // The pack owns the search now, so it is watched through a plain pointer. That pointer is good
    // only until the pass that delivers the move, which drops the computation.
    auto const* search = pack.getComputations().front().search.get();
    pollUntil([&] { return !search->isComputing(); });
    pass();
    EXPECT_EQ(delivered, 1);
}

TEST_F(GenericAiPackTest, DestroyingThePackWaitsForARunningSearch) {
    std::atomic<bool> started{false};
    std::atomic<bool> release{false};
    std::atomic<bool> finished{false};
    std::thread releaser;
    {
        Pack pack;
        auto ai = std::make_unique<Ai>(
            [&](FakeState) {
                started = true;
                while (!release.load()) {
                    std::this_thread::yield();
                }
                finished = true;
                return 0;
            },
            clock());
        ai->computeMove(FakeState{});
        pack.compute(
            std::move(ai), [](int) { FAIL(); }, milliseconds(0));
        // Another thread must open the search, because this one blocks in the pack's destructor at
        // the end of the scope. Waiting for started ensures that the search is really running by
        // then, and finished, set just before it returns, shows afterwards that the destructor
        // waited.
        releaser = std::thread([&] {
            while (!started.load()) {
                std::this_thread::yield();
            }
            release = true;
        });
    }
    EXPECT_TRUE(finished.load());
    releaser.join();
    EXPECT_FALSE(scheduler().isScheduled(Pack::kTaskName));
}

TEST_F(GenericAiPackTest, APackMadeBeforeTheOldOneWentStillGetsPolled) {
    Gate gate;
    gate.open = true;
    auto old = std::make_unique<Pack>();
    Pack replacement; // the task name is still taken by the old pack
    old.reset();
    EXPECT_FALSE(scheduler().isScheduled(Pack::kTaskName));
    int delivered = 0;
    // Nobody holds the task name any more, so compute itself has to schedule the poll, or the move
    // would never arrive.
    replacement.compute(
        started(gate.work(), 1), [&](int) { ++delivered; }, milliseconds(0));
    EXPECT_TRUE(scheduler().isScheduled(Pack::kTaskName));
    advance(1);
    pass();
    EXPECT_EQ(delivered, 1);
}

TEST_F(GenericAiPackTest, APackEndedByADeliveredMoveStopsItsPoll) {
    // The game scene leaves when a move ends the game, and the controller owning the pack goes.
    Gate gate;
    gate.open = true;
    auto pack = std::make_unique<Pack>();
    std::vector<int> moves;
    for (int value : {1, 2, 3}) {
        pack->compute(
            started(gate.work(), value),
            [&](int move) {
                moves.push_back(move);
                // Destroys the pack from within its own poll while two more finished searches are
                // waiting. Neither may be delivered, in this pass or the next.
                pack.reset();
            },
            milliseconds(0));
    }
    advance(1);
    pass();
    EXPECT_EQ(moves.size(), 1u);
    EXPECT_FALSE(scheduler().isScheduled(Pack::kTaskName));
    pass();
    EXPECT_EQ(moves.size(), 1u);
}

} // namespace
} // namespace engine_kiro::core
