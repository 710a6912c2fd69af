/*
 * Grows small trees over the Nim game by hand and inspects them: a root is created from a
 * position, expand adds children one at a time, and the checks then look at parent links, counts,
 * win rates or the child a selection policy picks. Rewards and visits are fed straight into the
 * nodes without playing games, so expected scores can be worked out on paper. The order of
 * expansion comes from a shared random generator, which the fixture reseeds before each test.
 */
#include "search/Node.hpp"
#include "search/selection/SelectMaxChild.hpp"
#include "search/selection/UpperConfidenceBound.hpp"
#include "tests/search/NimState.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace mcts_kiro::testing {
namespace {

using NimNode = Node<NimState>;

class NodeTest : public ::testing::Test {
  protected:
    void SetUp() override { engine_kiro::core::RandomSeed::seed(7); }
};

TEST_F(NodeTest, RootTakesLastPlayerAndLastMoveOfItsPosition) {
    NimState state(9);
    state.applyAction(NimAction(2));
    NimNode root = NimNode::createRoot(state);
    EXPECT_TRUE(root.isRoot());
    // Player 0 took two of the nine stones, so the root carries mover 0 and take 2 although no
    // parent node led to it.
    EXPECT_EQ(root.getPlayerIndex(), 0u);
    EXPECT_EQ(root.getAction().take, 2);
    EXPECT_EQ(root.getState().getStones(), 7);
    EXPECT_EQ(root.getChildrenCount(), 0u);
    EXPECT_FALSE(root.isExpanded());
}

TEST_F(NodeTest, ExpansionTriesEveryMoveOnceInShuffledOrder) {
    // Ten stones with up to six per move give exactly six legal moves, which is why the loop below
    // runs six times.
    NimNode root = NimNode::createRoot(NimState(10, 2, 6));
    std::set<int> seen;
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(root.isExpanded());
        NimNode* child = root.expand();
        // A node with nothing left to try returns itself, and the checks below would then read the
        // root as if it were a child.
        ASSERT_NE(child, &root);
        EXPECT_EQ(child->getParent(), &root);
        // The child records the player who moved into it and the position after the move.
        EXPECT_EQ(child->getPlayerIndex(), 0u);
        EXPECT_EQ(child->getState().getStones(), 10 - child->getAction().take);
        seen.insert(child->getAction().take);
    }
    // The flag turns true only after the sixth move; a set drops duplicates, so six distinct
    // values also show that no move came twice.
    EXPECT_TRUE(root.isExpanded());
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6}));
    // Nothing is left to try: the node hands itself back instead of a null child.
    EXPECT_EQ(root.expand(), &root);
}

TEST_F(NodeTest, ShuffledOrderFollowsTheSeededGenerator) {
    auto order = [] {
        // Reseeding inside the lambda gives both runs the same starting state. With the fixture's
        // seed alone, the second run would continue where the first stopped.
        engine_kiro::core::RandomSeed::seed(99);
        NimNode root = NimNode::createRoot(NimState(20, 2, 8));
        std::vector<int> takes;
        for (int i = 0; i < 8; ++i) {
            takes.push_back(root.expand()->getAction().take);
        }
        return takes;
    };
    std::vector<int> const first = order();
    EXPECT_EQ(first, order());
    // The state lists its moves in ascending order, so a sorted result would mean no shuffling
    // took place.
    EXPECT_FALSE(std::is_sorted(first.begin(), first.end()));
}

TEST_F(NodeTest, MovingAnExpandedNodeKeepsTheTreeLinked) {
    NimNode root = NimNode::createRoot(NimState(8));
    NimNode* child = root.expand();
    child->expand();
    NimNode moved(std::move(root));
    ASSERT_EQ(moved.getChildrenCount(), 1u);
    // Moving gives the root a new address, so its direct child must now point to the new object
    // and not to the old one.
    EXPECT_EQ(moved.getChild(0)->getParent(), &moved);
    EXPECT_EQ(moved.getChild(0)->getChild(0)->getParent(), moved.getChild(0));
}

TEST_F(NodeTest, SubtreeCounts) {
    NimNode root = NimNode::createRoot(NimState(8));
    NimNode* a = root.expand();
    root.expand();
    a->expand();
    a->expand();
    a->expand();
    // Both totals include the node itself: the root has 1 + 2 children + 3 grandchildren = 6, and
    // a has 1 + 3 = 4. The maximum of 3 is found at a, since the root has only two children.
    EXPECT_EQ(root.getTotalChildrenCount(), 6u);
    EXPECT_EQ(root.getMaxChildrenCount(), 3u);
    EXPECT_EQ(a->getTotalChildrenCount(), 4u);
}

TEST_F(NodeTest, WinRateOfUnvisitedNodeIsZero) {
    NimNode root = NimNode::createRoot(NimState(3));
    // With no visits the rate is 0 and not the result of 0 / 0; afterwards it is 1.5 / 2 = 0.75.
    EXPECT_EQ(root.getWinRate(), 0.0f);
    root.addReward(1.5f);
    root.increaseVisitCount();
    root.increaseVisitCount();
    EXPECT_FLOAT_EQ(root.getWinRate(), 0.75f);
}

TEST_F(NodeTest, BestChildTiesGoToTheEarliestChild) {
    NimNode root = NimNode::createRoot(NimState(8));
    for (int i = 0; i < 3; ++i) {
        NimNode* child = root.expand();
        // One visit each makes the rate equal to the reward: 0.2, 0.6, 0.6. Children 1 and 2 tie,
        // so index 1 must win.
        child->addReward(i == 0 ? 0.2f : 0.6f);
        child->increaseVisitCount();
    }
    selection::SelectMaxChild<NimNode> const final;
    EXPECT_EQ(final.select(root), root.getChild(1));
    // The virtual form with a scorer behaves the same.
    auto scorer = [](detail::NodeBase const& node) { return node.getWinRate(); };
    EXPECT_EQ(root.selectBestChild(scorer), root.getChild(1));
    NimNode empty = NimNode::createRoot(NimState(8));
    // A node that was never expanded has no child to offer, so the result is null.
    EXPECT_EQ(final.select(empty), nullptr);
}

TEST_F(NodeTest, UpperConfidenceBoundExpandsFirstThenScores) {
    NimNode root = NimNode::createRoot(NimState(8));
    selection::UpperConfidenceBound<NimNode> const ucb(2.0f);
    // While moves are untried, the policy expands.
    NimNode* first = ucb.select(root);
    EXPECT_EQ(root.getChildrenCount(), 1u);
    NimNode* second = ucb.select(root);
    NimNode* third = ucb.select(root);
    EXPECT_EQ(root.getChildrenCount(), 3u);
    // rate 0.9 over 10 visits, 0.5 over 2, 0.1 over 1, parent 13 visits:
    // 0.9 + sqrt(2 ln 13 / 10) = 1.616, 0.5 + sqrt(2 ln 13 / 2) = 2.102, 0.1 + 2.265 = 2.365.
    auto visit = [](NimNode* node, int visits, float rate) {
        for (int i = 0; i < visits; ++i) {
            node->increaseVisitCount();
        }
        // Rewards are stored as a sum, so a rate of 0.9 over 10 visits needs 9.0 in total.
        node->addReward(rate * static_cast<float>(visits));
    };
    visit(first, 10, 0.9f);
    visit(second, 2, 0.5f);
    visit(third, 1, 0.1f);
    // Visiting a child by hand does not touch its parent, so the root gets its 10 + 2 + 1 visits
    // here.
    for (int i = 0; i < 13; ++i) {
        root.increaseVisitCount();
    }
    EXPECT_EQ(ucb.select(root), third);
    // With a tiny exploration constant the win rate decides.
    selection::UpperConfidenceBound<NimNode> const greedy(1e-6f);
    // The largest exploration term is now about sqrt(1e-6 * ln 13) = 0.0016, far below the gaps
    // between the win rates.
    EXPECT_EQ(greedy.select(root), first);
}

} // namespace
} // namespace mcts_kiro::testing
