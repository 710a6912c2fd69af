/*
 * Runs the tree search on small Nim games and checks both the moves it picks and the counts it
 * keeps. Each tree gets an iteration cap and a budget in milliseconds; computeAction runs a whole
 * search under both limits, while fourSteps, select and simulate are called directly where one
 * step is under test. Injected clocks keep the time-limit tests independent of real time. At the
 * end, a position with fixed rewards goes straight into back-propagation, so each node's credit
 * can be worked out by hand.
 */
#include "tests/search/SearchTypes.hpp"

#include <gtest/gtest.h>

namespace mcts_kiro::testing {
namespace {

class TreeTest : public ::testing::Test {
  protected:
    // Reseeding the shared generator before each test keeps the random playouts the same whatever
    // ran earlier.
    void SetUp() override { engine_kiro::core::RandomSeed::seed(2024); }
};

TEST_F(TreeTest, ApproxSigmoidValues) {
    struct Case {
        float difference;
        float expected;
    };
    // The values fit 0.5 + 0.5 * d / (1 + |d|): for -3 that is 0.5 - 0.375 = 0.125. The huge
    // differences check that the result settles at 0 or 1 instead of overflowing.
    for (Case const c : {Case{0.0f, 0.5f}, Case{1.0f, 0.75f}, Case{-3.0f, 0.125f},
                         Case{1e30f, 1.0f}, Case{-1e30f, 0.0f}}) {
        EXPECT_FLOAT_EQ(normalizer::ApproxSigmoid::normalize(c.difference), c.expected)
            << c.difference;
    }
}

// A search with a time budget far beyond reach stops at the iteration cap, so the result
// depends only on the seed.
TEST_F(TreeTest, FindsTheForcedWin) {
    struct Case {
        int stones;
        int winningTake;
    };
    // A move takes one to three stones and the last stone wins, so the winning take leaves a
    // multiple of four: 11 - 3 = 8, 9 - 1 = 8, 6 - 2 = 4.
    for (Case const c : {Case{5, 1}, Case{6, 2}, Case{7, 3}, Case{9, 1}, Case{11, 3}}) {
        NimTree tree = makeNimTree(3000, 1000000);
        NimAction const action = tree.computeAction(NimNode::createRoot(NimState(c.stones)));
        EXPECT_EQ(action.take, c.winningTake) << c.stones << " stones";
    }
}

TEST_F(TreeTest, TakesTheImmediateWinAmongManyPlayers) {
    // Three stones left among four players: only taking all three wins.
    NimTree tree = makeNimTree(600, 1000000);
    NimAction const action = tree.computeAction(NimNode::createRoot(NimState(3, 4)));
    EXPECT_EQ(action.take, 3);
}

TEST_F(TreeTest, OnlyMoveIsReturned) {
    NimTree tree = makeNimTree(30, 1000000);
    EXPECT_EQ(tree.computeAction(NimNode::createRoot(NimState(1))).take, 1);
}

TEST_F(TreeTest, ClockIsReadOncePerBatchAndCapRoundsUpToBatches) {
    ManualClock clock;
    NimTree tree = makeNimTree(100, 1000000);
    tree.setClock(clock.function());
    tree.computeAction(NimNode::createRoot(NimState(12)));
    // Iterations run in batches of 30 and the cap is tested between batches, so 100 becomes four
    // batches, 120 iterations. The clock is read once at the start and once after each batch.
    EXPECT_EQ(tree.getIterationCount(), 120u);
    EXPECT_EQ(clock.reads, 1u + 4u);
}

TEST_F(TreeTest, ZeroBudgetRunsOneBatch) {
    ManualClock clock;
    NimTree tree = makeNimTree(50000, 0);
    // Every read moves the time on by one unit, so the first check after the start already sees
    // more than the zero budget. With a clock that stood still, nothing would have been exceeded.
    tree.setClock([&clock] {
        std::int64_t const now = clock.now;
        clock.now += 1;
        return now;
    });
    tree.computeAction(NimNode::createRoot(NimState(12)));
    EXPECT_EQ(tree.getIterationCount(), 30u);
}

TEST_F(TreeTest, BudgetStopsTheSearchOnlyWhenExceeded) {
    NimTree tree = makeNimTree(50000, 2);
    int reads = 0;
    // Each read after the start advances 1 ms: 1 ms and 2 ms are within a 2 ms budget, 3 ms
    // is beyond it.
    tree.setClock([&reads] { return static_cast<std::int64_t>(reads++) * 1000; });
    tree.computeAction(NimNode::createRoot(NimState(12)));
    EXPECT_EQ(tree.getIterationCount(), 90u);
}

TEST_F(TreeTest, IterationsBackPropagateToTheRoot) {
    NimTree tree = makeNimTree(60, 1000000);
    NimNode root = NimNode::createRoot(NimState(12));
    for (int i = 0; i < 60; ++i) {
        tree.fourSteps(root);
    }
    EXPECT_EQ(root.getVisitCount(), 60u);
    // The root collects visits but no reward, since no move led to it.
    EXPECT_EQ(root.getReward(), 0.0f);
    std::uint32_t childVisits = 0;
    for (unsigned i = 0; i < root.getChildrenCount(); ++i) {
        childVisits += root.getChild(i)->getVisitCount();
    }
    // Every iteration passes through exactly one child of the root, so the children's visits add
    // up to the root's.
    EXPECT_EQ(childVisits, 60u);
    // One node per iteration, until positions start repeating as terminal ones.
    EXPECT_LE(root.getTotalChildrenCount(), 61u);
}

TEST_F(TreeTest, DescentStopsAtTerminalNodes) {
    NimTree tree = makeNimTree(30, 1000000);
    NimNode root = NimNode::createRoot(NimState(1));
    // With one stone left, the first pass adds the only child, which is already a finished game.
    // The second pass has to stop there and count another visit instead of expanding it.
    tree.fourSteps(root);
    ASSERT_EQ(root.getChildrenCount(), 1u);
    EXPECT_TRUE(root.getChild(0)->isTerminal());
    EXPECT_EQ(tree.select(root), root.getChild(0));
    tree.fourSteps(root);
    EXPECT_EQ(root.getChild(0)->getVisitCount(), 2u);
    EXPECT_EQ(root.getChild(0)->getChildrenCount(), 0u);
}

TEST_F(TreeTest, SimulationEndsTheGame) {
    NimTree tree = makeNimTree(30, 1000000);
    NimNode root = NimNode::createRoot(NimState(40));
    NimState const end = tree.simulate(root);
    EXPECT_TRUE(end.isTerminal());
    // The playout works on its own copy of the state; the node must still hold all 40 stones.
    EXPECT_EQ(root.getState().getStones(), 40);
}

TEST_F(TreeTest, TerminalRootGivesNullMove) {
    NimTree tree = makeNimTree(50000, 1000000);
    NimState over(2);
    // Taking both stones ends the game before the search starts, so there is no move to choose:
    // the answer is a take of 0 and no iteration runs.
    over.applyAction(NimAction(2));
    EXPECT_EQ(tree.computeAction(NimNode::createRoot(over)).take, 0);
    EXPECT_EQ(tree.getIterationCount(), 0u);
}

TEST_F(TreeTest, ZeroIterationCapStillAnswersWithALegalMove) {
    NimTree tree = makeNimTree(0, 1000000);
    int const take = tree.computeAction(NimNode::createRoot(NimState(6))).take;
    EXPECT_GE(take, 1);
    EXPECT_LE(take, 3);
}

// A finished position with chosen rewards, to check the credit each node gets.
struct ScoredAction final : ActionProtocol {
    void dump(std::ostream& out) const override { out << "MOVE"; }
};

// Stands still by design: it is always terminal, offers no actions and ignores those applied, so
// only the rewards given to the constructor affect the result. The number of rewards is also the
// number of players.
class ScoredState final : public engine_kiro::core::StateProtocol<ScoredAction> {
  public:
    explicit ScoredState(std::vector<float> rewards) : rewards_(std::move(rewards)) {}
    bool isTerminal() const override { return true; }
    int getLastPlayerIndex() const override { return 0; }
    int getNextPlayerIndex() const override { return -1; }
    unsigned getPlayerCount() const override { return static_cast<unsigned>(rewards_.size()); }
    float getReward(unsigned player) const override { return rewards_.at(player); }
    std::vector<ScoredAction> getActions() const override { return {}; }
    void applyAction(ScoredAction const&) override {}
    void applyRandomAction() override {}
    ScoredAction const& getLastAction() const override { return action_; }

  private:
    std::vector<float> rewards_;
    ScoredAction action_;
};

TEST(MaximizeRewardDifferenceTest, CreditsEachNodeForItsMover) {
    using ScoredNode = Node<ScoredState>;
    ScoredState const end({3.0f, -4.0f, 2.0f, -1.0f});
    // The second argument is the seat that moved into the node. Seat 3 would earn the root 0.1 (-1
    // against 3 is -4), so a root reward of 0 shows that it is skipped.
    ScoredNode root(nullptr, 3, ScoredAction(), end);
    ScoredNode child(&root, 0, ScoredAction(), end);
    ScoredNode grandchild(&child, 1, ScoredAction(), end);
    backpropagation::MaximizeRewardDifference<ScoredNode, normalizer::ApproxSigmoid> const update;
    update.update(grandchild, end);
    // Seat 0 leads by 1 over seat 2 (0.75); seat 1 trails the leader by 7 (0.0625).
    EXPECT_FLOAT_EQ(child.getReward(), 0.75f);
    EXPECT_FLOAT_EQ(grandchild.getReward(), 0.0625f);
    EXPECT_EQ(child.getVisitCount(), 1u);
    EXPECT_EQ(grandchild.getVisitCount(), 1u);
    EXPECT_EQ(root.getVisitCount(), 1u);
    EXPECT_EQ(root.getReward(), 0.0f);

    // Rewards are summed, not averaged: a second update from the child adds another 0.75. Starting
    // there leaves the grandchild out and still counts a visit at the root.
    update.update(child, end);
    EXPECT_FLOAT_EQ(child.getReward(), 1.5f);
    EXPECT_EQ(child.getVisitCount(), 2u);
    EXPECT_EQ(root.getVisitCount(), 2u);
    EXPECT_EQ(root.getReward(), 0.0f);
}

} // namespace
} // namespace mcts_kiro::testing
