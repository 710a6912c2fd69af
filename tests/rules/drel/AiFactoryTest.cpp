/*
 * Tests the computer player's search from the parts up to a finished move. A tree builder runs
 * several jobs of several trees and collects one proposed action from each tree, and a vote picks
 * the winner. The search function and the background AI are then checked as a whole. Searches here
 * end at their iteration cap, not at a time limit, so results do not depend on the speed of the
 * machine.
 */
#include "rules/drel/AiFactory.hpp"

#include "tests/rules/drel/CardText.hpp"
#include "tests/rules/drel/SearchPositions.hpp"

#include <gtest/gtest.h>

#include <thread>

namespace engine_kiro::drel {
namespace {

using testing::card;
using testing::cards;
using testing::dealtState;
using testing::findPosition;

// Actions are compared by hash, so two shows that differ only in the order of their combinations
// count as the same move.
bool isLegal(State const& state, Action const& action) {
    for (Action const& legal : state.getActions()) {
        if (legal.hash() == action.hash()) {
            return true;
        }
    }
    return false;
}

// A parameter whose searches stop at the iteration cap long before the time budget, so the
// outcome depends on the seed alone.
Parameter iterationBound(std::uint32_t threads, std::uint32_t trees, std::uint32_t iterations) {
    Parameter parameter;
    parameter.time = 600000;
    parameter.threadCount = threads;
    parameter.treeCount = trees;
    parameter.iterationCount = iterations;
    return parameter;
}

TEST(AiFactoryTest, VoteTakesTheMostProposedMoveAtItsFirstOccurrence) {
    Action const play = Action::createPlayAction(card("7H"));
    Action const draw = Action::createDrawAction();
    // The 7H play is proposed five times and the draw four times; the other three moves appear
    // once each. The draw comes first in the list, so the count must decide and not the position.
    std::vector<Action> const list = {draw,
                                      play,
                                      Action::createCaptureAction(),
                                      play,
                                      draw,
                                      Action::createPlayAction(card("2S")),
                                      play,
                                      draw,
                                      play,
                                      draw,
                                      Action::createPlayAction(card("KD")),
                                      play};
    ASSERT_EQ(list.size(), 12u);
    EXPECT_EQ(makeSearchVote().choose(list).hash(), play.hash());
}

TEST(AiFactoryTest, ShowsOfTheSameCardsVoteTogether) {
    Action const grouped =
        Action::createShowAction(Combinations{cards("3H 4H 5H"), cards("7S 7C 7D")});
    Action const regrouped =
        Action::createShowAction(Combinations{cards("7S 7C 7D"), cards("3H 4H 5H")});
    Action const other = Action::createShowAction(Combinations{cards("9S 9C 9D")});
    // One grouping is proposed once and the other twice: together they outvote the other show.
    std::vector<Action> const moreOfOne = {other, grouped, other, regrouped, regrouped};
    Action const chosen = makeSearchVote().choose(moreOfOne);
    EXPECT_EQ(chosen.hash(), grouped.hash());
    // The hash is the same for both groupings, so only the order of the combinations shows that
    // the first proposal was returned and not the more frequent one.
    EXPECT_EQ(chosen.getCombinations().front(), cards("3H 4H 5H"));
}

TEST(AiFactoryTest, EveryTreeOfEveryJobVotes) {
    // Level 3 on a discard: four jobs of eight trees.
    Parameter parameter = Parameter::forBudget(std::chrono::milliseconds(500));
    // Thread and tree counts stay as the 500 ms budget set them. Only the time is raised, so that
    // 30 iterations end each search.
    parameter.time = 600000;
    parameter.iterationCount = 30;
    State const state = dealtState(21);
    ASSERT_FALSE(state.isOver());
    std::vector<Action> const proposed = makeTreeBuilder(parameter).proposeActions(state);
    EXPECT_EQ(proposed.size(), 32u);
    for (Action const& action : proposed) {
        EXPECT_TRUE(isLegal(state, action));
    }
}

TEST(AiFactoryTest, SeededSearchRepeats) {
    State const state = dealtState(5);
    auto run = [&state] {
        // Seeding inside the lambda gives both runs the same starting point. The hashes are
        // compared in order, so the proposals may not depend on which thread finishes first.
        core::RandomSeed::seed(77);
        std::vector<std::uint64_t> hashes;
        for (Action const& action :
             makeTreeBuilder(iterationBound(4, 3, 300)).proposeActions(state)) {
            hashes.push_back(action.hash());
        }
        return hashes;
    };
    EXPECT_EQ(run(), run());
}

TEST(AiFactoryTest, SearchCapturesToWinAtOnce) {
    // A capture that completes a winning hand ends the game in the capturer's favour; every
    // search sees it, whatever the re-deal.
    auto const position = findPosition(
        [](State const& s) {
            std::vector<Action> const actions = s.getActions();
            if (actions.size() != 2 || actions.front().getType() != Action::Type::Capture) {
                return false;
            }
            // The capture is tried on a copy, and the player is read from the state before the
            // move, where the next player is the one who captures.
            State after = s;
            after.applyAction(actions.front());
            unsigned const me = static_cast<unsigned>(s.getNextPlayerIndex());
            PlayerRanking const ranking = after.getPlayerState(me).getRanking();
            return ranking == PlayerRanking::InstantWin || ranking == PlayerRanking::FullInstantWin;
        },
        1, 3000);
    // Stops the test here if no such position was found, because the optional is dereferenced
    // below.
    ASSERT_TRUE(position.has_value());
    core::RandomSeed::seed(9);
    Action const chosen = makeSearchFunction(iterationBound(2, 3, 600))(*position);
    EXPECT_EQ(chosen.getType(), Action::Type::Capture);
}

TEST(AiFactoryTest, BackgroundSearchDeliversALegalMove) {
    State const state = dealtState(8);
    core::GenericAi<State> ai = createAi(iterationBound(4, 3, 120));
    EXPECT_FALSE(ai.isComputing());
    ai.computeMove(state);
    std::unique_ptr<Action> move;
    // The result is null until the search has finished, so this polls and gives up the time slice
    // between attempts.
    while (!(move = ai.getComputedMove())) {
        std::this_thread::yield();
    }
    EXPECT_TRUE(isLegal(state, *move));
    EXPECT_FALSE(ai.isComputing());
}

} // namespace
} // namespace engine_kiro::drel
