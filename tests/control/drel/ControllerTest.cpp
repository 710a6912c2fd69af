/*
 * Tests the controller step by step: what it queues, when a computed move is applied, and what
 * cancels one. A request goes from think() to a search made by makeSearch(), is picked up by a
 * poll in the scheduler, waits there under a fixed task name and is then applied to the state
 * tree. The fixture stands in for the table: frame() delivers events and advances time, and
 * waitForSearches() removes the worker threads' timing from the result. Queued ids, delivered ids,
 * search parameters and log lines are all recorded for the checks.
 */
#include "control/drel/Controller.hpp"

#include "control/core/ControllerManager.hpp"
#include "control/core/StateListenerList.hpp"
#include "control/drel/command/Commands.hpp"
#include "rules/core/AssertionLog.hpp"
#include "rules/core/EventDrain.hpp"
#include "rules/core/RandomSeed.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace engine_kiro::drel {
namespace {

using std::chrono::milliseconds;

// Registers a listener of every event type that records the ids delivered.
template <class... Listeners> struct IdRecorder {
    // The fold registers one listener for each type in the pack, and the generic lambda accepts
    // whatever arguments that type has. The vector is captured by reference, so it must outlive
    // the list.
    static void attach(core::StateListenerList& list, std::vector<unsigned>& ids) {
        (list.addListener<Listeners>([&ids](auto&&...) { ids.push_back(Listeners::kId); }), ...);
    }
};

using AllListeners =
    IdRecorder<NewGameListener, NextTurnPlayListener, NextTurnDrawListener,
               NextTurnDrawOrCaptureListener, NextTurnShowListener, NextTurnConsignListener,
               CardPlayedListener, CardDrawnListener, CardCapturedListener, CardMovedListener,
               CardConsignedListener, DrelShownListener, FinishedListener, PointsChangedListener,
               GameOverListener, RefreshListener>;

// Relies on the next-turn ids forming one unbroken range from play to consign; an id numbered in
// between would count as a turn too.
bool isNextTurn(unsigned id) {
    return id >= core::NextTurnPlayEventId && id <= core::NextTurnConsignEventId;
}

class ControllerTest : public ::testing::Test {
  protected:
    core::ControllerManager& manager = core::ControllerManager::getInstance();
    Controller* controller = nullptr;
    // What the controller asked for, one entry per search created.
    std::vector<Parameter> parameters;
    // Each search answers the legal move at this index (clamped), then the index moves on.
    std::vector<std::size_t> choices;
    // Counts searches over the whole test, replaced controllers included, and serves as the index
    // into choices.
    std::size_t searches = 0;
    std::int64_t clockMicroseconds = 0;
    std::vector<unsigned> delivered;
    // Held by pointer so that TearDown can drop the listeners ahead of the controller.
    std::unique_ptr<core::StateListenerList> listeners;
    std::vector<std::string> logged;
    core::AssertionLog::Sink previousSink;

    void SetUp() override {
        core::RandomSeed::seed(20240601);
        manager.resetController();
        manager.getEventDispatcher()->clearEvents();
        installController();
        listeners = std::make_unique<core::StateListenerList>();
        AllListeners::attach(*listeners, delivered);
        // The sink applies beyond this fixture, so the previous one is kept and put back in
        // TearDown. It is set last, which leaves the log empty at the start of a test.
        previousSink = core::AssertionLog::setSink(
            [this](std::string const& line) { logged.push_back(line); });
    }

    // Also called in the middle of tests. It replaces the manager's controller, so states reached
    // through the old one must be copied beforehand, and the raw pointer has to be fetched anew.
    void installController() {
        manager.setController(std::make_unique<Controller>(
            [this](Parameter const& parameter) { return makeSearch(parameter); }));
        controller = static_cast<Controller*>(manager.getController().get());
    }

    void TearDown() override {
        // Without listeners nothing can be recorded while the controller is taken down. The sink
        // captures the fixture, so it has to be replaced before the fixture goes.
        listeners.reset();
        manager.resetController();
        manager.getEventDispatcher()->clearEvents();
        core::AssertionLog::setSink(previousSink);
        core::RandomSeed::seedFromDevice();
    }

    std::unique_ptr<Controller::Ai> makeSearch(Parameter const& parameter) {
        parameters.push_back(parameter);
        // Fixed when the search is created, not when it answers, so the order of requests decides
        // even if the workers overlap. With choices {0, 1} the first search takes move 0, the
        // second move 1, and any later one falls back to 0.
        std::size_t const choice = searches < choices.size() ? choices[searches] : 0;
        ++searches;
        return std::make_unique<Controller::Ai>(
            [choice](State state) {
                auto const actions = state.getActions();
                // Index 5 among three moves becomes 2. With no moves at all, at() throws.
                return actions.at(std::min(choice, actions.size() - 1));
            },
            [this] { return clockMicroseconds; });
    }

    // One frame of the table: deliver the events, then advance the scheduler.
    void frame(std::int64_t ms = 16) {
        // Events come first, so a listener that calls think() does so before the scheduler pass of
        // the same frame.
        drain.drain(*manager.getEventDispatcher(), milliseconds(ms));
        clockMicroseconds += ms * 1000;
        manager.getScheduler()->process(milliseconds(ms));
    }

    // Blocks in real time while the fake clock stands still, so the next frame is certain to find
    // the results ready. Gives up after a fixed number of tries and fails the test instead of
    // hanging.
    void waitForSearches() {
        for (auto const& computation : controller->getPack().getComputations()) {
            auto const* search = computation.search.get();
            for (long i = 0; i < 100'000'000 && search->isComputing(); ++i) {
                std::this_thread::yield();
            }
            ASSERT_FALSE(search->isComputing());
        }
    }

    // A game whose first seat must discard, with the events of the deal delivered.
    void startGame() {
        controller->newGame();
        ASSERT_FALSE(controller->getCurrentState()->isOver());
        frame();
        // Forgets the ids of the deal, so that tests count only what they cause themselves.
        delivered.clear();
    }

    // The ids of the queued events, which are removed undelivered.
    std::vector<unsigned> takeQueuedIds() {
        std::vector<unsigned> ids;
        auto& dispatcher = *manager.getEventDispatcher();
        dispatcher.enumerateEvents([&](auto const& event) {
            ids.push_back(event->getId());
            return true;
        });
        return ids;
    }

    // A started game whose next two searches choose its first and then its second legal move;
    // `afterSecond` is the state the second would leave.
    void startGameWithTwoChoices(std::vector<Action>& actions, State& afterSecond) {
        startGame();
        actions = controller->getCurrentState()->getActions();
        // A fatal assertion leaves only this helper, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_GE(actions.size(), 2u);
        // Works out the expected state on a copy, using the rules directly and leaving the
        // controller untouched.
        afterSecond = *controller->getCurrentState();
        afterSecond.applyAction(actions[1]);
        // The index into choices counts from the first search of the test, so this must be called
        // before any search has been made.
        choices = {0, 1};
    }

    // Clamps the index as the searches do, so the same index means the same move in both; it
    // throws once the game offers none.
    Action legalMove(std::size_t index = 0) const {
        auto const actions = controller->getCurrentState()->getActions();
        return actions.at(std::min(index, actions.size() - 1));
    }

    core::EventDrain drain;
};

TEST_F(ControllerTest, StartsPausedAndResumeAnnouncesTheFirstTurn) {
    EXPECT_TRUE(controller->isPaused());
    controller->newGame();
    // Taking the queue also empties it, so the later frame delivers only what resume() adds.
    auto ids = takeQueuedIds();
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(ids.front(), core::NewGameEventId);
    EXPECT_TRUE(std::none_of(ids.begin(), ids.end(), isNextTurn));

    State const& state = *controller->getCurrentState();
    ASSERT_FALSE(state.isOver());
    // No seat has this number, so a listener that is never called shows up in the comparison.
    unsigned announced = 99;
    core::StateListenerList seat;
    seat.addListener<NextTurnPlayListener>(
        [&](unsigned player, CardCollection) { announced = player; });
    controller->resume();
    EXPECT_FALSE(controller->isPaused());
    frame();
    EXPECT_EQ(announced, static_cast<unsigned>(state.getNextPlayerIndex()));
}

TEST_F(ControllerTest, EachCommandIsFollowedByExactlyOneNextTurnUntilTheGameEnds) {
    startGame();
    controller->resume();
    // Drops the turn announced by resume(), which would otherwise be counted with the first move.
    takeQueuedIds();
    int moves = 0;
    // The limit ends a game that never finishes; the check after the loop then fails.
    while (!controller->getCurrentState()->isOver() && moves < 500) {
        // Cycles through the first three legal moves, to reach more kinds of turn than always
        // taking the first.
        controller->applyAction(legalMove(static_cast<std::size_t>(moves % 3)));
        ++moves;
        auto const ids = takeQueuedIds();
        auto const turns = std::count_if(ids.begin(), ids.end(), isNextTurn);
        if (controller->getCurrentState()->isOver()) {
            EXPECT_EQ(turns, 0);
            ASSERT_FALSE(ids.empty());
            // The final move announces the end of the game in place of a next turn, and that event
            // must come last.
            EXPECT_EQ(ids.back(), core::GameOverEventId);
        } else {
            ASSERT_EQ(turns, 1);
            // The turn must also be the last event, so that seats hear of the move's effects
            // before they are asked to act.
            EXPECT_TRUE(isNextTurn(ids.back()));
        }
    }
    EXPECT_TRUE(controller->getCurrentState()->isOver());
    EXPECT_FALSE(controller->canStep());
}

TEST_F(ControllerTest, ThinkSearchesTheSmallerTimeAndWaitsOutTheRest) {
    struct Case {
        int min;
        int max;
        std::int64_t time;
        std::uint32_t trees;
        std::int64_t waitingDelay;
    };
    // The search gets the smaller of the two times, and the wait is what remains of max. 25 and
    // 500 give a search of 25 and a wait of 500 - 25 = 475; 500 and 250 give a search of 250 and
    // no wait.
    for (Case const c : {Case{25, 500, 25, 3, 475}, Case{500, 250, 250, 6, 0}}) {
        SCOPED_TRACE(c.min);
        parameters.clear();
        installController();
        startGame();
        controller->think(0, milliseconds(c.min), milliseconds(c.max));
        ASSERT_EQ(parameters.size(), 1u);
        EXPECT_EQ(parameters[0].time, c.time);
        EXPECT_EQ(parameters[0].threadCount, 4u);
        EXPECT_EQ(parameters[0].treeCount, c.trees);
        EXPECT_EQ(parameters[0].iterationCount, 50000u);
        waitForSearches();
        // This frame's poll finds the result and schedules the move. A task added during a pass
        // joins at the next one, so the delay is still the full 475 and not 459; for the same
        // reason a wait of 0 is still pending here.
        frame();
        EXPECT_TRUE(controller->isWaiting());
        auto const* waiting = manager.getScheduler()->findTask(Controller::kWaitingTaskName);
        ASSERT_NE(waiting, nullptr);
        EXPECT_EQ(waiting->remainingDelay, c.waitingDelay);
    }
}

TEST_F(ControllerTest, ComputedMoveIsAppliedAboutMaxAfterTheRequest) {
    startGame();
    State const before = *controller->getCurrentState();
    // No choices are set, so the search will pick the first legal move as well.
    Action const expected = legalMove(0);
    controller->think(0, milliseconds(25), milliseconds(500));
    waitForSearches();
    int frames = 0;
    // Counts frames until the state changes; the limit of 100 ends the loop if no move is ever
    // applied.
    while (controller->getCurrentState() != nullptr && *controller->getCurrentState() == before &&
           frames < 100) {
        frame();
        ++frames;
    }
    // Found at the first poll, scheduled then, and due 475 ms later: 1 + 30 frames of 16 ms.
    EXPECT_EQ(frames, 31);
    EXPECT_FALSE(controller->isWaiting());
    State after = before;
    after.applyAction(expected);
    EXPECT_EQ(*controller->getCurrentState(), after);
}

TEST_F(ControllerTest, OnlyTheSecondOfTwoThinkRequestsIsApplied) {
    std::vector<Action> actions;
    State expected;
    ASSERT_NO_FATAL_FAILURE(startGameWithTwoChoices(actions, expected));
    controller->think(0, milliseconds(25), milliseconds(150));
    // Made before any frame has polled, so the first search is still pending when it is
    // superseded.
    controller->think(0, milliseconds(25), milliseconds(150));
    waitForSearches();
    // 320 ms, well past the 150 ms after which either move would have been due.
    for (int i = 0; i < 20; ++i) {
        frame();
    }
    EXPECT_EQ(*controller->getCurrentState(), expected);
}

TEST_F(ControllerTest, ANewRequestWithdrawsAMoveAlreadyWaiting) {
    std::vector<Action> actions;
    State expected;
    ASSERT_NO_FATAL_FAILURE(startGameWithTwoChoices(actions, expected));
    controller->think(0, milliseconds(25), milliseconds(500));
    waitForSearches();
    frame();
    ASSERT_TRUE(controller->isWaiting());
    controller->think(0, milliseconds(25), milliseconds(150));
    // The waiting move is withdrawn inside think() itself, not at the next poll, so no frame can
    // apply it in between.
    EXPECT_FALSE(controller->isWaiting());
    waitForSearches();
    // 640 ms, long enough for the withdrawn move, due after 475 ms, to show itself if it were
    // still scheduled.
    for (int i = 0; i < 40; ++i) {
        frame();
    }
    EXPECT_EQ(*controller->getCurrentState(), expected);
    // The first move must not follow on the state it was not computed for.
    EXPECT_EQ(controller->getCurrentState()->getLastAction(), actions[1]);
}

TEST_F(ControllerTest, StepWhilePausedPlaysOneMove) {
    startGame();
    ASSERT_TRUE(controller->isPaused());
    ASSERT_TRUE(controller->canStep());
    // Plays the part of a seat, answering a prompt with a request as the table would.
    core::StateListenerList seat;
    int prompts = 0;
    seat.addListener<NextTurnPlayListener>([&](unsigned player, CardCollection) {
        ++prompts;
        controller->think(player, milliseconds(25), milliseconds(100));
    });
    controller->step();
    // One step at a time: another is refused until the move it asked for has been found and is
    // waiting.
    EXPECT_FALSE(controller->canStep());
    frame();
    EXPECT_EQ(prompts, 1);
    // Taken before the 75 ms wait can run out, so it still shows the position the seat was asked
    // about.
    State const before = *controller->getCurrentState();
    waitForSearches();
    frame();
    EXPECT_TRUE(controller->isWaiting());
    EXPECT_TRUE(controller->canStep());
    for (int i = 0; i < 20; ++i) {
        frame();
    }
    EXPECT_FALSE(*controller->getCurrentState() == before);
    EXPECT_EQ(prompts, 1);
    // Still paused: the move announced no further turn.
    EXPECT_EQ(std::count_if(delivered.begin(), delivered.end(), isNextTurn), 1);
    EXPECT_EQ(manager.getEventDispatcher()->getEventCount(), 0u);
}

TEST_F(ControllerTest, UndoWithdrawsAPendingAndAWaitingMove) {
    startGame();
    controller->applyAction(legalMove());
    ASSERT_TRUE(controller->canUndo());
    State const afterFirst = *controller->getCurrentState();

    // Still being searched.
    controller->think(0, milliseconds(25), milliseconds(150));
    // Undo arrives while the search is pending; its result belongs to a state that is no longer
    // current and must be thrown away.
    ASSERT_TRUE(controller->undo());
    State const afterUndo = *controller->getCurrentState();
    waitForSearches();
    for (int i = 0; i < 20; ++i) {
        frame();
    }
    EXPECT_EQ(*controller->getCurrentState(), afterUndo);
    EXPECT_TRUE(controller->getPack().getComputations().empty());

    // Already scheduled under "waiting".
    ASSERT_TRUE(controller->redo());
    EXPECT_EQ(*controller->getCurrentState(), afterFirst);
    controller->think(0, milliseconds(25), milliseconds(500));
    waitForSearches();
    frame();
    // Makes sure the move has left the search and is waiting in the scheduler, which is the second
    // place undo has to clear.
    ASSERT_TRUE(controller->isWaiting());
    ASSERT_TRUE(controller->undo());
    EXPECT_FALSE(controller->isWaiting());
    EXPECT_FALSE(manager.getScheduler()->isScheduled(Controller::kWaitingTaskName));
    // Runs past the 475 ms after which the withdrawn move would have been applied.
    for (int i = 0; i < 40; ++i) {
        frame();
    }
    EXPECT_EQ(*controller->getCurrentState(), afterUndo);
    // Applying a move would have dropped the branch ahead, so redo still being possible confirms
    // that none was played.
    EXPECT_TRUE(controller->canRedo());
}

TEST_F(ControllerTest, CanUndoLeavesTheCurrentStateAlone) {
    controller->newGame();
    // Pointers are compared here, not values: each state keeps its address in the tree, so a query
    // that moved the current leaf would be noticed.
    State const* first = controller->getCurrentState();
    EXPECT_FALSE(controller->canUndo());
    EXPECT_FALSE(controller->canRedo());
    controller->applyAction(legalMove());
    State const* second = controller->getCurrentState();
    EXPECT_TRUE(controller->canUndo());
    EXPECT_EQ(controller->getCurrentState(), second);
    ASSERT_TRUE(controller->undo());
    EXPECT_EQ(controller->getCurrentState(), first);
    EXPECT_TRUE(controller->canRedo());
    // newGame() and applyAction() queued events that nobody has received; none of them may be left
    // after the undo, since they describe a state that was taken back.
    EXPECT_EQ(manager.getEventDispatcher()->getEventCount(), 0u);
}

TEST_F(ControllerTest, RefusedCallsAreLoggedAndChangeNothing) {
    // No game has been started, so this call and the two below are refused, and the three leave
    // one log line each.
    EXPECT_EQ(controller->getCurrentState(), nullptr);
    controller->think(0, milliseconds(25), milliseconds(500));
    EXPECT_FALSE(controller->undo());
    EXPECT_TRUE(parameters.empty());
    ASSERT_EQ(logged.size(), 3u);
    // regex_match needs the whole line to fit, so the leading wildcard takes in whatever stands
    // before the file name.
    std::regex const line(R"(.*Controller\.cpp function:[A-Za-z]+ line:[0-9]+)");
    for (auto const& text : logged) {
        EXPECT_TRUE(std::regex_match(text, line)) << text;
    }
    EXPECT_NE(logged[2].find("function:undo"), std::string::npos);

    controller->newGame();
    // Starts a new count, so that only the refusal below is measured.
    logged.clear();
    State const dealt = *controller->getCurrentState();
    EXPECT_FALSE(controller->undo()); // the root holds no state
    EXPECT_EQ(logged.size(), 1u);
    EXPECT_EQ(*controller->getCurrentState(), dealt);
}

TEST_F(ControllerTest, RefreshEmptiesTheQueueAndDeliversAtOnce) {
    controller->newGame();
    ASSERT_GT(manager.getEventDispatcher()->getEventCount(), 0u);
    // Only compared with null afterwards, so it does not matter how long the state passed to the
    // listener lives.
    State const* refreshed = nullptr;
    core::StateListenerList table;
    table.addListener<RefreshListener>([&](State const& state) { refreshed = &state; });
    controller->refresh();
    EXPECT_EQ(manager.getEventDispatcher()->getEventCount(), 0u);
    // No frame is run, so the refresh reaches the listeners within the call; the ids from the deal
    // are missing because those events were discarded, not delivered.
    EXPECT_EQ(delivered, std::vector<unsigned>{core::RefreshEventId});
    EXPECT_NE(refreshed, nullptr);
}

TEST_F(ControllerTest, LoadGameQueuesARefreshOfTheSavedState) {
    controller->newGame();
    controller->applyAction(legalMove());
    // A copy, since the controller that owns the state is replaced on the next line.
    State const saved = *controller->getCurrentState();
    installController();
    manager.getEventDispatcher()->clearEvents();
    // The cast passes the state as its base type, so the controller has to find the game's own
    // state behind it.
    controller->loadGame(static_cast<core::StateProtocolBase const&>(saved));
    EXPECT_EQ(*controller->getCurrentState(), saved);
    EXPECT_EQ(takeQueuedIds(), std::vector<unsigned>{core::RefreshEventId});
    // The loaded state is where the history begins, so there is nothing to go back to.
    EXPECT_FALSE(controller->canUndo());
}

TEST_F(ControllerTest, AReplacementControllerStillGetsItsMovesPolled) {
    startGame();
    // Copied before setController(), because the state belongs to the controller about to be
    // replaced.
    State const dealt = *controller->getCurrentState();
    auto replacement = std::make_unique<Controller>(
        [this](Parameter const& parameter) { return makeSearch(parameter); });
    auto* next = replacement.get();
    // The replacement was built while the old controller still existed, so the two overlap.
    // Removing the old one must not take away the polling the new one depends on.
    manager.setController(std::move(replacement));
    controller = next;
    controller->loadGame(dealt);
    controller->think(0, milliseconds(25), milliseconds(50));
    waitForSearches();
    // 160 ms are enough for a move due 50 ms after its request.
    for (int i = 0; i < 10; ++i) {
        frame();
    }
    EXPECT_FALSE(*controller->getCurrentState() == dealt);
}

TEST_F(ControllerTest, ContinueGameDealsTheNextGameBelowTheFinishedOne) {
    controller->newGame();
    while (!controller->getCurrentState()->isOver()) {
        controller->applyAction(legalMove());
    }
    State const finished = *controller->getCurrentState();
    controller->continueGame();
    // The new deal becomes the current state and the finished game lies one undo behind it.
    EXPECT_TRUE(controller->getCurrentState()->isNew());
    ASSERT_TRUE(controller->canUndo());
    ASSERT_TRUE(controller->undo());
    EXPECT_EQ(*controller->getCurrentState(), finished);
}

// Chained games keep one finished game to step back to, not the whole evening's history.
TEST_F(ControllerTest, ChainedGamesKeepOnlyThePreviousGameForUndo) {
    controller->newGame();
    for (int game = 0; game < 4; ++game) {
        while (!controller->getCurrentState()->isOver()) {
            controller->applyAction(legalMove());
        }
        controller->continueGame();
        int steps = 0;
        // Goes back as far as the history allows. The moves of the finished game must be gone, so
        // a single step reaches its final state and the next is refused.
        while (controller->canUndo()) {
            ASSERT_TRUE(controller->undo());
            ++steps;
        }
        EXPECT_EQ(steps, 1) << "after game " << game + 1;
        EXPECT_TRUE(controller->getCurrentState()->isOver());
        // Returns to the new deal; otherwise the finished game would stay current and the next
        // round would have no moves to play.
        ASSERT_TRUE(controller->redo());
        EXPECT_TRUE(controller->getCurrentState()->isNew());
    }
}

} // namespace
} // namespace engine_kiro::drel
