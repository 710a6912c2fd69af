/*
 * Walks a tree of states forward by commands and back and forth by undo and redo, with a state
 * that is just a string of the marks applied to it. The string shows the path from the root at a
 * glance: "AD" means A was applied and then D. Weak pointers to leaves show when a branch or an
 * earlier leaf is really released.
 */
#include "control/core/StateTree.hpp"

#include <gtest/gtest.h>

#include <string>

namespace engine_kiro::core {
namespace {

using Log = std::string;
using MarkListener = StateListener<6, char>;

// A state that records every command applied to it.
struct Trail {
    Log log;
};

class Append final : public StateCommandProtocol<Trail> {
  public:
    explicit Append(char mark) : mark_(mark) {}
    // The root holds no state, so current may be null and the log then starts empty. The current
    // state is only read; the new one is a copy with the mark added.
    Trail process(Trail const* current, Events& events) const override {
        events.push_back(make_state_event<MarkListener>(mark_));
        return Trail{(current ? current->log : Log()) + mark_};
    }
    bool canProcess(Trail const*) const override { return true; }

  private:
    char mark_;
};

// Gives the stateless root a text of its own, which no log built from these marks can equal.
Log currentLog(StateTree<Trail> const& tree) {
    auto const* state = tree.getCurrentState();
    return state ? state->log : "(root)";
}

TEST(StateTreeTest, NewTreeHasOnlyItsRoot) {
    auto tree = StateTree<Trail>::create();
    EXPECT_FALSE(tree->hasState());
    EXPECT_FALSE(tree->canUndo());
    EXPECT_FALSE(tree->canRedo());
    EXPECT_FALSE(tree->undo());
    EXPECT_FALSE(tree->redo());
    // The root is a real leaf that merely lacks a state, so the pointer is valid even in a new
    // tree.
    ASSERT_NE(tree->getCurrentLeaf(), nullptr);
    EXPECT_FALSE(tree->getCurrentLeaf()->hasState());
}

TEST(StateTreeTest, ProcessingReturnsTheEventsAndMovesForward) {
    auto tree = StateTree<Trail>::create();
    auto events = tree->processCommand(Append('a'));
    ASSERT_EQ(events.size(), 1u);
    // The id comes from the first template argument of MarkListener.
    EXPECT_EQ(events.front()->getId(), 6u);
    EXPECT_EQ(currentLog(*tree), "a");
    EXPECT_TRUE(tree->canUndo());
    EXPECT_TRUE(tree->undo());
    EXPECT_EQ(currentLog(*tree), "(root)");
    EXPECT_TRUE(tree->redo());
    EXPECT_EQ(currentLog(*tree), "a");
}

TEST(StateTreeTest, ProcessingAfterUndoDropsTheOldBranch) {
    auto tree = StateTree<Trail>::create();
    for (char mark : {'A', 'B', 'C'}) {
        tree->processCommand(Append(mark));
    }
    // A weak pointer does not keep the leaf alive, so it expires as soon as the tree lets go of
    // the branch.
    std::weak_ptr<StateLeaf<Trail>> const tip = tree->getCurrentLeaf();
    EXPECT_TRUE(tree->undo());
    EXPECT_TRUE(tree->undo());
    EXPECT_EQ(currentLog(*tree), "A");
    EXPECT_TRUE(tree->canRedo());
    // With A current and B and C still ahead, a new command takes their place.
    tree->processCommand(Append('D'));
    EXPECT_EQ(currentLog(*tree), "AD");
    EXPECT_FALSE(tree->canRedo());
    EXPECT_TRUE(tip.expired()); // B and C are gone
    EXPECT_TRUE(tree->undo());
    EXPECT_EQ(currentLog(*tree), "A");
    EXPECT_TRUE(tree->redo());
    EXPECT_EQ(currentLog(*tree), "AD");
}

TEST(StateTreeTest, ForgettingEarlierLeavesFreesThemAndStopsUndoAtTheCurrentLeaf) {
    auto tree = StateTree<Trail>::create();
    std::weak_ptr<StateLeaf<Trail>> const root = tree->getCurrentLeaf();
    tree->processCommand(Append('A'));
    std::weak_ptr<StateLeaf<Trail>> const first = tree->getCurrentLeaf();
    tree->processCommand(Append('B'));
    // AB stays current and becomes the earliest leaf, although two commands led to it.
    tree->forgetEarlierLeaves();
    EXPECT_TRUE(root.expired());
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(currentLog(*tree), "AB");
    EXPECT_FALSE(tree->canUndo());
    tree->processCommand(Append('C'));
    EXPECT_TRUE(tree->undo());
    EXPECT_EQ(currentLog(*tree), "AB");
    // The first undo went from ABC to AB; a second would need a leaf that has been forgotten, so
    // it is refused.
    EXPECT_FALSE(tree->undo());
    EXPECT_TRUE(tree->redo());
    EXPECT_EQ(currentLog(*tree), "ABC");
}

TEST(StateTreeTest, LeavesHoldTheirOwnCopies) {
    Trail const original{"x"};
    auto leaf = StateLeaf<Trail>::create(original);
    ASSERT_TRUE(leaf->hasState());
    EXPECT_NE(leaf->getState(), &original);
    // Changing the leaf's state must not reach the object it was created from.
    leaf->getState()->log = "y";
    EXPECT_EQ(original.log, "x");
    EXPECT_FALSE(StateLeaf<Trail>::create()->hasState());
}

} // namespace
} // namespace engine_kiro::core
