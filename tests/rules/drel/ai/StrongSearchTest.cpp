#include "rules/drel/ai/StrongSearch.hpp"

#include "control/core/ControllerManager.hpp"
#include "control/core/StateListenerList.hpp"
#include "control/drel/Controller.hpp"
#include "rules/core/AssertionLog.hpp"
#include "rules/core/EventDrain.hpp"
#include "rules/drel/AiDifficulty.hpp"
#include "rules/drel/AiFactory.hpp"
#include "rules/drel/ai/HandInference.hpp"
#include "rules/drel/ai/PlayoutPolicy.hpp"
#include "rules/drel/ai/RootBandit.hpp"
#include "rules/drel/ai/StrongLevel.hpp"
#include "tests/rules/drel/ComputerSeats.hpp"
#include "tests/rules/drel/SearchPositions.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

namespace engine_kiro::drel::ai {
namespace {

using std::chrono::milliseconds;

StrongSearch::Settings iterationBound(unsigned level, std::uint32_t threads,
                                      std::uint32_t iterations) {
    StrongSearch::Settings settings =
        StrongLevel::settings(level, Parameter::forBudget(milliseconds(500)));
    settings.threadCount = threads;
    settings.treesPerThread = 2;
    settings.iterationsPerTree = iterations;
    return settings;
}

bool isLegal(State const& state, Action const& action) {
    auto const moves = state.getActions();
    return std::any_of(moves.begin(), moves.end(),
                       [&](Action const& move) { return move.isIdentical(action); });
}

class StrongSearchTest : public ::testing::Test {
  protected:
    void TearDown() override { core::RandomSeed::seedFromDevice(); }
};

// Whole games in which every seat is the strong search, one decision after another, both as
// level 5 searches (the seat's own move over many worlds) and with a tree per world: every
// answer is one of the moves offered.
TEST_F(StrongSearchTest, EveryAnswerIsALegalMoveToTheEndOfTheGame) {
    StrongSearch::Settings trees = iterationBound(5, 2, 40);
    trees.flatWorlds = 0;
    for (auto const& [seed, settings] :
         {std::pair{2u, iterationBound(5, 2, 40)}, std::pair{9u, trees}}) {
        State state = testing::dealtState(seed);
        StrongSearch const search(settings);
        while (!state.isOver()) {
            Action const chosen = search.chooseAction(SeatView::of(state));
            ASSERT_TRUE(isLegal(state, chosen)) << chosen.dump();
            state.applyAction(chosen);
        }
    }
}

TEST_F(StrongSearchTest, SeededSearchesRepeat) {
    std::optional<State> const position = testing::findPosition(
        [](State const& state) { return !state.isOver() && state.getActions().size() > 3; }, 30);
    ASSERT_TRUE(position.has_value());
    StrongSearch const search(iterationBound(5, 3, 80));
    core::RandomSeed::seed(5);
    auto const first = search.searchRoot(SeatView::of(*position));
    core::RandomSeed::seed(5);
    auto const second = search.searchRoot(SeatView::of(*position));
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_TRUE(first[i].action.isIdentical(second[i].action));
        EXPECT_EQ(first[i].visits, second[i].visits);
    }
    // Three jobs of two trees of 80 iterations, every iteration crediting one root move.
    std::uint32_t visits = 0;
    for (auto const& move : first) {
        visits += move.visits;
    }
    EXPECT_EQ(visits, 3u * 2u * 80u);
}

// A lone move and a finished game are answered without searching: the clock is never read.
TEST_F(StrongSearchTest, AForcedOrFinishedPositionAnswersAtOnce) {
    std::optional<State> const forced = testing::findPosition(
        [](State const& state) { return !state.isOver() && state.getActions().size() == 1; });
    std::optional<State> const over =
        testing::findPosition([](State const& state) { return state.isOver(); });
    ASSERT_TRUE(forced.has_value());
    StrongSearch search(StrongLevel::settings(5, Parameter::forBudget(milliseconds(500))));
    int clockReads = 0;
    search.setClock([&clockReads] { return ++clockReads; });
    EXPECT_TRUE(
        search.chooseAction(SeatView::of(*forced)).isIdentical(forced->getActions().front()));
    State finished = testing::dealtState(3);
    while (!finished.isOver()) {
        finished.applyRandomAction();
    }
    EXPECT_EQ(search.chooseAction(SeatView::of(finished)).getType(), Action::Type::Null);
    EXPECT_EQ(clockReads, 0);
    (void)over;
}

// Level 4 ends each job's comparison after its play-outs even when the clock says there is time
// left; a round in progress is finished, so a job may go over by one round.
TEST_F(StrongSearchTest, LevelFourStopsAfterItsPlayoutsWithTimeLeft) {
    std::optional<State> const position = testing::findPosition(
        [](State const& state) { return !state.isOver() && state.getActions().size() > 3; }, 30);
    ASSERT_TRUE(position.has_value());
    StrongSearch::Settings settings =
        StrongLevel::settings(4, Parameter::forBudget(milliseconds(500)));
    settings.threadCount = 2;
    settings.raceConfidence = 0.0f; // no move leaves early: only the limit can end the search
    StrongSearch search(settings);
    // A millisecond passes at every reading: the budget would last about 500 rounds.
    auto const readings = std::make_shared<std::atomic<std::int64_t>>(0);
    search.setClock([readings] { return 1000 * ++*readings; });
    core::RandomSeed::seed(11);
    std::uint32_t visits = 0;
    for (RootMoveStats const& move : search.searchRoot(SeatView::of(*position))) {
        visits += move.visits;
    }
    auto const moves = static_cast<std::uint32_t>(position->getActions().size());
    EXPECT_GE(visits, 2 * StrongLevel::playoutLimit(4));
    EXPECT_LE(visits, 2 * (StrongLevel::playoutLimit(4) + moves));
}

// A machine so busy that the budget is spent before the first round ends: without a floor
// each job plays one round, with one it plays on to the floor (and to the end of that round).
TEST_F(StrongSearchTest, AJobPlaysItsFloorOfPlayoutsEvenPastTheBudget) {
    std::optional<State> const position = testing::findPosition(
        [](State const& state) { return !state.isOver() && state.getActions().size() > 3; }, 30);
    ASSERT_TRUE(position.has_value());
    auto const moves = static_cast<std::uint32_t>(position->getActions().size());
    for (std::uint32_t const floor : {0u, 150u}) {
        StrongSearch::Settings settings =
            StrongLevel::settings(5, Parameter::forBudget(milliseconds(500)));
        settings.threadCount = 2;
        settings.raceConfidence = 0.0f; // no move leaves early
        settings.playoutFloor = floor;
        StrongSearch search(settings);
        // The search starts at 0; every later reading is a second on.
        auto const readings = std::make_shared<std::atomic<std::int64_t>>(0);
        search.setClock([readings] { return (*readings)++ == 0 ? 0 : 1000000 + *readings; });
        core::RandomSeed::seed(12);
        std::uint32_t visits = 0;
        for (RootMoveStats const& move : search.searchRoot(SeatView::of(*position))) {
            visits += move.visits;
        }
        std::uint32_t const perJob = std::max(moves, (floor + moves - 1) / moves * moves);
        EXPECT_EQ(visits, 2 * perJob) << "floor " << floor;
    }
}

TEST_F(StrongSearchTest, TheMostVisitedMoveWinsAndTiesGoToTheBetterMean) {
    Action const draw = Action::createDrawAction();
    Action const capture = Action::createCaptureAction();
    EXPECT_EQ(StrongSearch::mostVisited({{draw, 10, 6.0f}, {capture, 12, 3.0f}}).getType(),
              Action::Type::Capture);
    EXPECT_EQ(StrongSearch::mostVisited({{draw, 10, 6.0f}, {capture, 10, 3.0f}}).getType(),
              Action::Type::Draw);
    EXPECT_EQ(StrongSearch::mostVisited({}).getType(), Action::Type::Null);
}

TEST_F(StrongSearchTest, PlayoutsCaptureWhenAllowedAndOtherwiseDiscardByTheRuleOfThumb) {
    std::optional<State> const capture = testing::findPosition([](State const& state) {
        auto const moves = state.isOver() ? std::vector<Action>{} : state.getActions();
        return moves.size() == 2 && moves.front().getType() == Action::Type::Capture;
    });
    ASSERT_TRUE(capture.has_value());
    PlayoutPolicy const policy(0.0f);
    std::minstd_rand generator(1);
    EXPECT_EQ(policy.chooseAction(*capture, generator).getType(), Action::Type::Capture);

    std::optional<State> const discard = testing::findPosition([](State const& state) {
        return !state.isOver() && state.getActions().size() > 3 &&
               state.getActions().front().getType() == Action::Type::Play;
    });
    ASSERT_TRUE(discard.has_value());
    auto const& me = discard->getPlayerState(static_cast<unsigned>(discard->getNextPlayerIndex()));
    CardCollection legal;
    for (Action const& move : discard->getActions()) {
        legal.add(move.getCard());
    }
    Card const expected =
        PlayoutPolicy::bestDiscard(me.getCardCollection(), me.getCapturedCollection(), legal);
    EXPECT_EQ(policy.chooseAction(*discard, generator).getCard(), expected);

    State game = *discard;
    policy.playToEnd(game, generator);
    EXPECT_TRUE(game.isOver());

    // With a rate for the searcher and another for the rest, the seat to act plays by its own:
    // never at random here, whichever rate the other seats have.
    auto const seat = static_cast<unsigned>(discard->getNextPlayerIndex());
    PlayoutPolicy searcherSure(0.0f, 1.0f);
    searcherSure.setSearcher(seat);
    PlayoutPolicy othersSure(1.0f, 0.0f);
    othersSure.setSearcher((seat + 1) % State::kPlayerCount);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(searcherSure.chooseAction(*discard, generator).getCard(), expected);
        EXPECT_EQ(othersSure.chooseAction(*discard, generator).getCard(), expected);
    }
}

TEST(SearchBudgetTest, TheControllerTakesItsSearchParameterFromTheOnePlace) {
    for (std::int64_t budget : {-5, 0, 1, 2, 25, 150, 250, 500, 1000}) {
        Parameter const controller = Controller::searchParameter(milliseconds(budget));
        Parameter const table = Parameter::forBudget(milliseconds(budget));
        EXPECT_EQ(controller.time, table.time) << budget;
        EXPECT_EQ(controller.treeCount, table.treeCount) << budget;
        EXPECT_EQ(controller.threadCount, table.threadCount) << budget;
        EXPECT_EQ(controller.iterationCount, table.iterationCount) << budget;
    }
}

// Every level through the path every computer seat takes: a next-turn event, the seat's
// think(player, T, pace), the controller's search on worker threads, the poll on the main
// thread, the move applied after its pace. The searches stop by iteration count.
class StrongLevelControllerTest : public ::testing::TestWithParam<unsigned> {
  protected:
    core::ControllerManager& manager = core::ControllerManager::getInstance();
    Controller* controller = nullptr;
    core::StateListenerList seats;
    std::vector<std::string> logged;
    core::AssertionLog::Sink previousSink;
    core::EventDrain drain;
    int gameOvers = 0;

    void SetUp() override {
        core::RandomSeed::seed(31);
        manager.getEventDispatcher()->clearEvents();
        manager.setController(std::make_unique<Controller>(makeAiMaker(GetParam(), 20)));
        controller = static_cast<Controller*>(manager.getController().get());
        previousSink = core::AssertionLog::setSink(
            [this](std::string const& line) { logged.push_back(line); });
        auto const think = [this](unsigned player, AiDecision decision) {
            controller->think(player, AiDifficulty::thinkingTime(GetParam()),
                              AiDifficulty::pace(decision));
        };
        testing::answerEveryTurn(seats, think);
        seats.addListener<GameOverListener>([this] { ++gameOvers; });
    }

    void TearDown() override {
        seats.clear();
        manager.resetController();
        manager.getEventDispatcher()->clearEvents();
        core::AssertionLog::setSink(previousSink);
        core::RandomSeed::seedFromDevice();
    }

    // One frame; a finished search is handed over no sooner than a millisecond of the wall
    // clock after it started, so a frame that waited for one lets that millisecond pass.
    void frame() {
        for (auto const& computation : controller->getPack().getComputations()) {
            for (long i = 0; i < 100'000'000 && computation.search->isComputing(); ++i) {
                std::this_thread::yield();
            }
            std::this_thread::sleep_for(milliseconds(1));
        }
        drain.drain(*manager.getEventDispatcher(), milliseconds(16));
        manager.getScheduler()->process(milliseconds(16));
    }
};

TEST_P(StrongLevelControllerTest, ComputerSeatsPlayAWholeGame) {
    controller->newGame();
    controller->resume();
    int frames = 0;
    while (frames < 200'000 && gameOvers == 0) {
        frame();
        ++frames;
    }
    ASSERT_EQ(gameOvers, 1);
    EXPECT_TRUE(controller->getCurrentState()->isOver());
    // A move the controller would refuse is logged; none was.
    EXPECT_TRUE(logged.empty()) << logged.front();
}

// Every level of the table, the rule-of-thumb ones included.
INSTANTIATE_TEST_SUITE_P(EveryLevel, StrongLevelControllerTest,
                         ::testing::Range(0u, AiDifficulty::kLevelCount),
                         [](const ::testing::TestParamInfo<unsigned>& info) {
                             return "level" + std::to_string(info.param);
                         });

} // namespace
} // namespace engine_kiro::drel::ai

namespace engine_kiro::drel::ai {
namespace {

TEST(RootBanditTest, TriesEveryMoveThenSpendsEveryIterationOnSomeMove) {
    std::optional<State> const position = testing::findPosition(
        [](State const& state) { return !state.isOver() && state.getActions().size() > 4; }, 12);
    ASSERT_TRUE(position.has_value());
    core::RandomSeed::seed(8);
    SeatView const view = SeatView::of(*position);
    std::vector<State> worlds;
    for (int i = 0; i < 3; ++i) {
        worlds.push_back(HandInference::deal(view, 4, core::RandomSeed::minimalStandard()));
    }
    std::vector<Action> const moves = view.getMaskedState().getActions();
    RootBandit bandit(WorldTree::Settings{});
    auto const& stats = bandit.search(
        moves, worlds, [](std::uint32_t n) { return n >= 90; },
        core::RandomSeed::minimalStandard());
    ASSERT_EQ(stats.size(), moves.size());
    std::uint32_t visits = 0;
    for (std::size_t i = 0; i < stats.size(); ++i) {
        EXPECT_TRUE(stats[i].action.isIdentical(moves[i]));
        EXPECT_GE(stats[i].visits, 1u);
        EXPECT_GE(stats[i].reward, 0.0f);
        EXPECT_LE(stats[i].reward, static_cast<float>(stats[i].visits));
        visits += stats[i].visits;
    }
    EXPECT_EQ(visits, 90u);
    core::RandomSeed::seedFromDevice();
}

// Raced with a threshold no gap can stay under, every move plays the first rounds, then all
// but the best mean leave at once and the search ends, long before its cap: the move left is
// the most visited (ties of visits going to the better mean).
TEST(RootBanditTest, APairedRaceDropsBeatenMovesAndEndsWithOneLeft) {
    std::optional<State> const position = testing::findPosition(
        [](State const& state) { return !state.isOver() && state.getActions().size() > 4; }, 12);
    ASSERT_TRUE(position.has_value());
    core::RandomSeed::seed(8);
    SeatView const view = SeatView::of(*position);
    std::vector<Action> const moves = view.getMaskedState().getActions();
    WorldTree::Settings settings;
    settings.pointsScale = 0.03f;
    RootBandit bandit(settings, 1e-6f);
    std::minstd_rand& generator = core::RandomSeed::minimalStandard();
    RootBandit::DealWorld const deal = [&] { return HandInference::deal(view, 4, generator); };
    auto const& stats = bandit.searchPaired(
        moves, deal, [](std::uint32_t n) { return n >= 100000; }, generator);
    ASSERT_EQ(stats.size(), moves.size());
    EXPECT_LT(bandit.getIterationCount(), 100000u);
    std::uint32_t visits = 0;
    RootMoveStats const* best = nullptr;
    for (RootMoveStats const& move : stats) {
        EXPECT_GE(move.visits, RootBandit::kRaceRounds);
        visits += move.visits;
        if (best == nullptr || move.reward / static_cast<float>(move.visits) >
                                   best->reward / static_cast<float>(best->visits)) {
            best = &move;
        }
    }
    EXPECT_EQ(visits, bandit.getIterationCount());
    EXPECT_TRUE(StrongSearch::mostVisited(stats).isIdentical(best->action));
    core::RandomSeed::seedFromDevice();
}

} // namespace
} // namespace engine_kiro::drel::ai
