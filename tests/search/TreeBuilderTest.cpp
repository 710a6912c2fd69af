#include "search/TreeBuilder.hpp"
#include "search/NodeCreator.hpp"
#include "search/parallel/MajorSelection.hpp"
#include "tests/search/SearchTypes.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace mcts_kiro::testing {
namespace {

using NimVote = parallel::MajorSelection<NimAction>;

// The first function is the hash and the second the equality. Both use the number of stones taken,
// so equal moves get equal hashes, as counting by hash requires.
NimVote makeNimVote() {
    return NimVote([](NimAction const& a) { return static_cast<std::size_t>(a.take); },
                   [](NimAction const& a, NimAction const& b) { return a.take == b.take; });
}

auto makeNimBuilder() {
    return make_tree_builder(makeNimVote(), PlainNodeCreator<NimNode>(),
                             selection::UpperConfidenceBound<NimNode>(2.0f), NimBackpropagation(),
                             selection::SelectMaxChild<NimNode>());
}

class TreeBuilderTest : public ::testing::Test {
  protected:
    void SetUp() override { engine_kiro::core::RandomSeed::seed(31); }
};

TEST_F(TreeBuilderTest, EveryJobProposesOneMovePerTree) {
    auto builder = makeNimBuilder();
    builder.setTime(1000000);
    builder.setIterationCount(300);
    builder.setThreadCount(4);
    builder.setTreeCount(3);
    std::vector<NimAction> const proposed = builder.proposeActions(NimState(9));
    // 4 jobs with 3 trees each give 12 moves. The best move from 9 stones is 1, which leaves 8, a
    // multiple of four.
    EXPECT_EQ(proposed.size(), 12u);
    EXPECT_EQ(builder.computeActions(NimState(9)).take, 1);
}

TEST_F(TreeBuilderTest, SeededSearchesRepeatWhateverTheThreadTiming) {
    auto run = [] {
        // Each run starts from the same seed, otherwise the second would draw different numbers.
        engine_kiro::core::RandomSeed::seed(5);
        auto builder = makeNimBuilder();
        builder.setTime(1000000);
        // Too few iterations to solve the game, so the proposals differ from tree to tree.
        builder.setIterationCount(30);
        builder.setThreadCount(4);
        builder.setTreeCount(8);
        std::vector<int> takes;
        for (NimAction const& action : builder.proposeActions(NimState(30, 2, 6))) {
            takes.push_back(action.take);
        }
        return takes;
    };
    std::vector<int> const first = run();
    EXPECT_EQ(first.size(), 32u);
    // The comparison covers order as well as content: the 4 * 8 = 32 moves must land in the same
    // places whichever job finishes first.
    EXPECT_EQ(first, run());
}

TEST_F(TreeBuilderTest, SingleJobRunsOnTheCallingThread) {
    auto builder = makeNimBuilder();
    builder.setTime(1000000);
    builder.setIterationCount(3000);
    builder.setThreadCount(1);
    builder.setTreeCount(2);
    // One job with two trees gives two moves; from 6 stones, taking 2 leaves 4.
    EXPECT_EQ(builder.proposeActions(NimState(6)).size(), 2u);
    EXPECT_EQ(builder.computeActions(NimState(6)).take, 2);
}

TEST_F(TreeBuilderTest, TreesOfAJobShareItsDeadline) {
    // Every clock read costs 1 ms: the work between searches takes time, as real work does.
    // Three trees with a budget of 10 ms each would end 6 ms late; sharing one deadline, the
    // job ends when its 30 ms are up.
    std::int64_t now = 0;
    // Keeps the last time handed out, because now has already moved one step further.
    std::int64_t lastRead = 0;
    auto builder = makeNimBuilder();
    builder.setClock([&] {
        lastRead = now;
        now += 1000;
        return lastRead;
    });
    builder.setTime(30);
    // In batches of 30, this cap would need 1667 clock reads of 1 ms per tree, so the deadline is
    // reached long before it.
    builder.setIterationCount(50000);
    builder.setThreadCount(1);
    builder.setTreeCount(3);
    EXPECT_EQ(builder.proposeActions(NimState(40, 2, 3)).size(), 3u);
    // Times are in microseconds: the last read may miss the 30 ms deadline by one read of 1 ms on
    // either side.
    EXPECT_GE(lastRead, 29000);
    EXPECT_LE(lastRead, 31000);
}

// A clock for a busy machine: the search reads 0 when it is asked for a move, and every job
// first runs a whole second later, long past the 100 ms budget; after that each read moves on
// by 1 µs. It counts its reads, which tell how many batches of iterations ran.
struct LateJobsClock {
    std::shared_ptr<std::atomic<std::int64_t>> reads =
        std::make_shared<std::atomic<std::int64_t>>(0);
    Clock function() const {
        return [reads = reads] {
            std::int64_t const read = (*reads)++;
            return read == 0 ? std::int64_t{0} : 1000000 + read;
        };
    }
};

TEST_F(TreeBuilderTest, JobsThatStartLateHaveOnlyWhatIsLeftOfTheTime) {
    // Two jobs of two trees: each tree finds its share of the time spent and runs one batch.
    // Had each job read its own start, every tree would search on to the 50000-iteration cap.
    struct Case {
        std::uint32_t floor;
        std::int64_t readsPerTree; // the tree's own reads: its start, one per batch, its end
    };
    for (Case const c : {Case{0, 3}, Case{300, 12}}) {
        LateJobsClock const clock;
        auto builder = makeNimBuilder();
        builder.setClock(clock.function());
        builder.setTime(100);
        builder.setIterationCount(50000);
        builder.setIterationFloor(c.floor);
        builder.setThreadCount(2);
        builder.setTreeCount(2);
        EXPECT_EQ(builder.proposeActions(NimState(40, 2, 3)).size(), 4u);
        // The search's one start, then per tree its own reads and the job's read of the work
        // it did.
        EXPECT_EQ(clock.reads->load(), 1 + 4 * (c.readsPerTree + 1)) << "floor " << c.floor;
    }
}

TEST_F(TreeBuilderTest, ZeroCountsStillRunOneSearch) {
    auto builder = makeNimBuilder();
    builder.setTime(1000000);
    builder.setIterationCount(300);
    builder.setThreadCount(0);
    builder.setTreeCount(0);
    // Zero jobs and zero trees each count as one, giving 1 * 1 = 1 move and not an empty list.
    EXPECT_EQ(builder.proposeActions(NimState(5)).size(), 1u);
    EXPECT_EQ(builder.computeActions(NimState(5)).take, 1);
}

TEST(MajorSelectionTest, MostFrequentMoveWinsAsItsFirstOccurrence) {
    // Equal by value but told apart by identity, to see which occurrence is returned.
    struct Tagged {
        int move = 0;
        int tag = 0;
    };
    // Hash and equality ignore the tag, so the tag reveals which of the equal entries was
    // returned.
    parallel::MajorSelection<Tagged> const vote(
        [](Tagged const& a) { return static_cast<std::size_t>(a.move); },
        [](Tagged const& a, Tagged const& b) { return a.move == b.move; });
    // Move 2 five times, move 1 four times, move 3 three times.
    int const moves[] = {1, 2, 3, 2, 1, 2, 1, 3, 2, 1, 2, 3};
    std::vector<Tagged> list;
    for (int i = 0; i < 12; ++i) {
        list.push_back({moves[i], i});
    }
    Tagged const chosen = vote.choose(list);
    EXPECT_EQ(chosen.move, 2);
    // Move 2 first appears at index 1, and tags equal indexes.
    EXPECT_EQ(chosen.tag, 1);
}

TEST(MajorSelectionTest, TiedVotesReturnOneOfTheLeaders) {
    NimVote const vote = makeNimVote();
    std::vector<NimAction> const list = {NimAction(3), NimAction(1), NimAction(1), NimAction(3),
                                         NimAction(2)};
    int const take = vote.choose(list).take;
    // Moves 1 and 3 have two votes each. Which one wins is left open, but move 2 with its single
    // vote must not.
    EXPECT_TRUE(take == 1 || take == 3);
}

TEST(MajorSelectionTest, EmptyListGivesDefaultMove) {
    // A take of 0 comes from the default-constructed action and is not a legal move, since legal
    // takes start at 1.
    EXPECT_EQ(makeNimVote().choose({}).take, 0);
}

} // namespace
} // namespace mcts_kiro::testing
