/*
 * Lets the search choose moves on seeded deals and checks its answers and counters, once over a
 * whole game and once at a single position. The search sees the game only through a SeatView,
 * while the tests hold the full State and compare the answer with the moves it offers.
 */
#include "rules/drel/ai/InformationSetSearch.hpp"

#include "tests/rules/drel/SearchPositions.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine_kiro::drel::ai {
namespace {

InformationSetSearch::Settings iterations(std::uint32_t count) {
    InformationSetSearch::Settings settings;
    settings.iterations = count;
    return settings;
}

bool isOffered(State const& state, Action const& action) {
    auto const moves = state.getActions();
    return std::any_of(moves.begin(), moves.end(),
                       [&](Action const& move) { return move.isIdentical(action); });
}

class InformationSetSearchTest : public ::testing::Test {
  protected:
    // Runs even when a failed ASSERT leaves a test body early, so a fixed seed doesn't carry over
    // into later tests.
    void TearDown() override { core::RandomSeed::seedFromDevice(); }
};

// Four seats of the yardstick play a whole game: every answer is one of the moves offered, and
// every iteration adds at most one node to the tree.
TEST_F(InformationSetSearchTest, EveryAnswerIsOfferedAndEachIterationAddsOneNodeAtMost) {
    State state = testing::dealtState(4);
    InformationSetSearch search(iterations(200));
    unsigned searched = 0;
    while (!state.isOver()) {
        Action const action =
            search.chooseAction(SeatView::of(state), core::RandomSeed::minimalStandard());
        ASSERT_TRUE(isOffered(state, action)) << action.dump();
        if (state.getActions().size() > 1) {
            ++searched;
            EXPECT_EQ(search.getIterationCount(), 200u);
            // The limit is the 200 iterations at one node each, plus one for a node that exists
            // before the first of them.
            EXPECT_LE(search.getNodeCount(), 201u);
            EXPECT_GT(search.getNodeCount(), 10u);
        }
        state.applyAction(action);
    }
    EXPECT_GT(searched, 5u);
}

TEST_F(InformationSetSearchTest, SeededSearchesRepeatAndTheClockEndsATimedOne) {
    std::optional<State> const position = testing::findPosition(
        [](State const& s) { return !s.isOver() && s.getActions().size() > 3; }, 12);
    ASSERT_TRUE(position.has_value());
    // Both runs reseed and build a new search, so neither the generator's position nor an earlier
    // tree can make them differ.
    auto const run = [&] {
        core::RandomSeed::seed(8);
        InformationSetSearch search(iterations(150));
        return search.chooseAction(SeatView::of(*position), core::RandomSeed::minimalStandard());
    };
    EXPECT_TRUE(run().isIdentical(run()));
    // A timed search with a clock that gains a millisecond a reading: 20 ms, 20 iterations.
    InformationSetSearch::Settings timed;
    timed.time = 20;
    InformationSetSearch search(timed);
    std::int64_t now = 0;
    // The exact count depends on one reading per iteration; with two, the 20 ms would be spent in
    // about half as many.
    search.setClock([&now] { return now += 1000; });
    search.chooseAction(SeatView::of(*position), core::RandomSeed::minimalStandard());
    EXPECT_EQ(search.getIterationCount(), 20u);
}

} // namespace
} // namespace engine_kiro::drel::ai
