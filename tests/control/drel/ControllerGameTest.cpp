/*
 * Plays complete games through the controller, the event dispatcher and the scheduler together. A
 * next-turn event makes a seat call think, the finished search is applied through the scheduler,
 * and the resulting state announces the next turn, unless the game is paused. Each call of frame()
 * drives one round of this loop, and time moves only there.
 */
#include "control/drel/Controller.hpp"

#include "control/core/ControllerManager.hpp"
#include "control/core/StateListenerList.hpp"
#include "rules/core/EventDrain.hpp"
#include "rules/core/RandomSeed.hpp"
#include "rules/drel/AiDifficulty.hpp"
#include "tests/rules/drel/ComputerSeats.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace engine_kiro::drel {
namespace {

using std::chrono::milliseconds;

// Whole games as the table runs them: events drained every 16 ms frame, then the scheduler
// advanced; four seats answer their next-turn events with think. The search is a stand-in that
// plays the first offered move, on its worker thread, timed by a clock the frames advance.
class ControllerGameTest : public ::testing::Test {
  protected:
    // The instance is shared between tests, so SetUp clears old events and TearDown removes the
    // controller again.
    core::ControllerManager& manager = core::ControllerManager::getInstance();
    std::int64_t clockMicroseconds = 0;
    // The manager owns the controller; this pointer is valid only until the controller is reset or
    // replaced.
    Controller* controller = nullptr;
    core::StateListenerList seats;
    std::vector<unsigned> prompted;
    int gameOvers = 0;
    int finished = 0;

    void SetUp() override {
        // A fixed seed makes the deals the same on every run.
        core::RandomSeed::seed(777);
        manager.getEventDispatcher()->clearEvents();
        manager.setController(std::make_unique<Controller>([this](Parameter const&) {
            return std::make_unique<Controller::Ai>(
                [](State state) { return state.getActions().front(); },
                [this] { return clockMicroseconds; });
        }));
        controller = static_cast<Controller*>(manager.getController().get());
        auto const think = [this](unsigned player, AiDecision decision) {
            prompted.push_back(player);
            // Passes the two times in the order think() takes them, the search time first and the
            // overall pace second.
            controller->think(player, AiDifficulty::thinkingTime(0), AiDifficulty::pace(decision));
        };
        testing::answerEveryTurn(seats, think);
        seats.addListener<GameOverListener>([this] { ++gameOvers; });
        seats.addListener<FinishedListener>([this](unsigned, PlayerRanking, unsigned,
                                                   CardCollection, Combinations) { ++finished; });
    }

    void TearDown() override {
        // The listeners go first because they call the controller. The controller then goes while
        // the fixture still exists, since its searches read the fixture's clock.
        seats.clear();
        manager.resetController();
        manager.getEventDispatcher()->clearEvents();
        core::RandomSeed::seedFromDevice();
    }

    void frame() {
        for (auto const& computation : controller->getPack().getComputations()) {
            // Waiting for the workers makes the outcome of a frame independent of their speed, and
            // the clock they read is advanced only afterwards. The limit keeps a search that never
            // ends from blocking the test for good.
            for (long i = 0; i < 100'000'000 && computation.search->isComputing(); ++i) {
                std::this_thread::yield();
            }
        }
        drain.drain(*manager.getEventDispatcher(), milliseconds(16));
        // The same 16 ms in microseconds, so the search clock and the scheduler move in step.
        clockMicroseconds += 16'000;
        manager.getScheduler()->process(milliseconds(16));
    }

    // Frames until the game is over and its last events are delivered; returns the frame count.
    int playOut() {
        // Gives up at 100,000 frames, which the caller tests for. An empty queue is part of the
        // condition because the game-over listener runs only when its event is delivered.
        int frames = 0;
        while (frames < 100'000 && !(controller->getCurrentState()->isOver() &&
                                     manager.getEventDispatcher()->getEventCount() == 0)) {
            frame();
            ++frames;
        }
        return frames;
    }

    core::EventDrain drain;
};

TEST_F(ControllerGameTest, SeatsPlayWholeGamesOneAfterAnother) {
    controller->newGame();
    controller->resume();
    for (int game = 1; game <= 3; ++game) {
        SCOPED_TRACE(game);
        prompted.clear();
        int const frames = playOut();
        ASSERT_LT(frames, 100'000);
        EXPECT_EQ(gameOvers, game);
        State const& over = *controller->getCurrentState();
        EXPECT_TRUE(over.getActions().empty());
        EXPECT_FALSE(controller->isWaiting());
        // The points of the four seats must cancel out to zero.
        float points = 0;
        for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
            points += over.getPlayerState(seat).getPoints();
        }
        EXPECT_FLOAT_EQ(points, 0.0f);
        if (game < 3) {
            controller->continueGame();
        }
    }
    // Only a lower bound, since one game may report more than one finished hand.
    EXPECT_GE(finished, 3);
}

TEST_F(ControllerGameTest, SteppingAPausedGameMovesOnceAPress) {
    // Without resume() the game stays paused, so the frames below deliver the deal but prompt
    // nobody.
    controller->newGame();
    for (int i = 0; i < 5; ++i) {
        frame();
    }
    for (int press = 1; press <= 4; ++press) {
        // A copy, because the comparison below needs the state as it was before the press.
        State const before = *controller->getCurrentState();
        ASSERT_TRUE(controller->canStep());
        controller->step();
        // Gives the move 60 * 16 = 960 ms to be searched, waited for and applied.
        for (int i = 0; i < 60; ++i) {
            frame();
        }
        // One prompt per press so far, so the third press must find exactly three.
        EXPECT_EQ(prompted.size(), static_cast<std::size_t>(press));
        EXPECT_FALSE(*controller->getCurrentState() == before);
        EXPECT_EQ(manager.getEventDispatcher()->getEventCount(), 0u);
    }
}

} // namespace
} // namespace engine_kiro::drel
