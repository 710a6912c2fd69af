/*
 * Runs actions on nodes and steps time by hand with advance, then checks where the node's
 * properties end up. The fixture supplies a running scene with one node in it, and most tests
 * follow the same path: runAction hands the action over, each advanced frame moves it on, and the
 * action is dropped once its time is used up. The tests cover how composite actions divide a
 * frame's time among their parts, how easing bends progress, and when actions wait, stop or
 * outlive their node. The last one checks that removing all actions frees the nodes that only
 * those actions kept alive.
 */
#include "platform/stage/ActionEase.hpp"
#include "platform/stage/ActionManager.hpp"
#include "platform/stage/InstantActions.hpp"
#include "platform/stage/IntervalActions.hpp"
#include "platform/stage/Node.hpp"
#include "tests/stage/StageFixture.hpp"

#include <functional>
#include <string>
#include <vector>

namespace stage::testing {
namespace {

// Gives each test a fresh node already inside the running scene, so its actions start moving with
// the first advanced frame.
class ActionTest : public StageFixture {
  protected:
    void SetUp() override {
        StageFixture::SetUp();
        node = Node::create();
        scene->addChild(node);
    }
    void TearDown() override {
        // Let go of the node before the base fixture takes down the stage it belongs to.
        node = nullptr;
        StageFixture::TearDown();
    }
    RefPtr<Node> node;
};

TEST_F(ActionTest, SequenceCarriesLeftoverTimeIntoTheNextAction) {
    node->runAction(Sequence::create(MoveBy::create(0.3f, {30, 0}), MoveBy::create(0.2f, {0, 20})));
    // 0.25 s of the 0.3 s move covers 30 * 0.25 / 0.3 = 25, and the second move has not begun.
    advance(0.25f);
    EXPECT_NEAR(node->getPositionX(), 25, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-3f);
    advance(0.15f); // 0.05 s finishes the first move, 0.1 s goes to the second
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 10, 1e-3f);
    advance(0.1f);
    EXPECT_NEAR(node->getPositionY(), 20, 1e-3f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SeveralActionsOfASequenceCanFinishInOneFrame) {
    std::vector<int> calls;
    node->runAction(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { calls.push_back(1); }),
                         DelayTime::create(0.1f), CallFunc::create([&] { calls.push_back(2); }),
                         DelayTime::create(0.1f), CallFunc::create([&] { calls.push_back(3); })));
    // One frame of 0.25 s passes the marks at 0.1 s and 0.2 s, so two callbacks run in order
    // within it. The remaining 0.05 s counts towards the third delay, which then needs only 0.05 s
    // more.
    advance(0.25f);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    advance(0.05f);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
}

TEST_F(ActionTest, AccumulatedFrameTimesEndActionsOnTheExpectedFrame) {
    int calls = 0;
    node->runAction(Sequence::create(DelayTime::create(0.3f), CallFunc::create([&] { ++calls; })));
    // The second argument is a number of frames, each of the given length: here two frames of 0.1
    // s.
    advance(0.1f, 2);
    EXPECT_EQ(calls, 0);
    advance(0.1f);
    EXPECT_EQ(calls, 1);

    int frames = 0;
    bool done = false;
    node->runAction(
        Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { done = true; })));
    // 25 frames of 0.02 s make up 0.5 s. Those steps are not exact in binary, so a strict
    // comparison of the summed time could end the delay a frame late; the cap of 100 ends the loop
    // if the callback never comes.
    while (!done && frames < 100) {
        advance(0.02f);
        ++frames;
    }
    EXPECT_EQ(frames, 25);
}

TEST_F(ActionTest, SpawnLastsAsLongAsItsLongestAction) {
    bool after = false;
    node->runAction(
        Sequence::create(Spawn::create(MoveBy::create(0.2f, {20, 0}), ScaleTo::create(0.4f, 3),
                                       FadeTo::create(0.1f, 55)),
                         CallFunc::create([&] { after = true; })));
    // Halfway through the spawn the move and the fade have already ended and hold their final
    // values, while the scale is at 2, midway from 1 to 3. The callback waits for the longest
    // part, at 0.4 s.
    advance(0.2f);
    EXPECT_NEAR(node->getPositionX(), 20, 1e-3f);
    EXPECT_NEAR(node->getScale(), 2, 1e-3f);
    EXPECT_EQ(node->getOpacity(), 55);
    EXPECT_FALSE(after);
    advance(0.2f);
    EXPECT_NEAR(node->getScaleX(), 3, 1e-3f);
    EXPECT_NEAR(node->getScaleY(), 3, 1e-3f);
    EXPECT_TRUE(after);
}

TEST_F(ActionTest, RepeatRunsBackToBackAndStopsAfterTheCount) {
    node->runAction(Repeat::create(MoveBy::create(0.1f, {10, 0}), 3));
    // Two full moves give 20 and half of the third gives 5. The next frame is 0.05 s longer than
    // needed, and the surplus must not start a fourth move.
    advance(0.25f);
    EXPECT_NEAR(node->getPositionX(), 25, 1e-3f);
    advance(0.1f);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    advance(0.1f);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3f);
}

TEST_F(ActionTest, RepeatForeverKeepsExactTimeAcrossCycles) {
    int ticks = 0;
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++ticks; }))));
    // 0.35 s holds three cycles and leaves 0.05 s, which has to carry over for the fourth tick to
    // come at 0.4 s. Another 60 frames add one second, so ten more ticks: 14. Dropping the
    // leftover at each cycle would make the count fall behind.
    advance(0.35f);
    EXPECT_EQ(ticks, 3);
    advance(0.05f);
    EXPECT_EQ(ticks, 4);
    advance(1.f / 60, 60);
    EXPECT_EQ(ticks, 14);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Factories rather than finished actions, so each curve wraps a new move of its own. They
    // return the common ActionInterval type, and the cast below relies on every one of them
    // creating an ActionEase.
    const std::vector<std::function<ActionInterval*(ActionInterval*)>> eases = {
        [](ActionInterval* a) { return EaseSineIn::create(a); },
        [](ActionInterval* a) { return EaseSineOut::create(a); },
        [](ActionInterval* a) { return EaseSineInOut::create(a); },
        [](ActionInterval* a) { return EaseBackIn::create(a); },
        [](ActionInterval* a) { return EaseBackOut::create(a); },
        [](ActionInterval* a) { return EaseBackInOut::create(a); },
        [](ActionInterval* a) { return EaseElasticIn::create(a, 0.3f); },
        [](ActionInterval* a) { return EaseElasticOut::create(a); },
        [](ActionInterval* a) { return EaseElasticInOut::create(a, 0.45f); },
        [](ActionInterval* a) { return EaseExponentialIn::create(a); },
        [](ActionInterval* a) { return EaseExponentialOut::create(a); },
        [](ActionInterval* a) { return EaseExponentialInOut::create(a); },
    };
    for (std::size_t i = 0; i < eases.size(); ++i) {
        SCOPED_TRACE(i);
        auto* ease = static_cast<ActionEase*>(eases[i](MoveTo::create(0.5f, {100, 0})));
        EXPECT_NEAR(ease->ease(0), 0, 1e-6f);
        EXPECT_NEAR(ease->ease(1), 1, 1e-6f);
        // The previous curve left the node at 100; without this reset a curve that did nothing
        // would still pass.
        node->setPosition(0, 0);
        node->runAction(ease);
        // Five frames of 0.1 s fill the 0.5 s duration. The end position is compared more tightly
        // than elsewhere, because a curve that ends slightly off 1 would leave the node beside its
        // target.
        advance(0.1f, 5);
        EXPECT_FLOAT_EQ(node->getPositionX(), 100);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionTest, EaseCurvesHaveTheirCharacteristicShape) {
    // The curve functions are called directly with a progress from 0 to 1, so results below 0 or
    // above 1 show the swing beyond the ends of the movement.
    EXPECT_LT(tween::backIn(0.2f), 0);           // pulls back first
    EXPECT_GT(tween::backOut(0.8f), 1);          // overshoots
    EXPECT_GT(tween::elasticOut(0.1f, 0.3f), 1); // swings past the end early
    EXPECT_LT(tween::sineIn(0.5f), 0.5f);
    EXPECT_GT(tween::sineOut(0.5f), 0.5f);
    EXPECT_NEAR(tween::sineInOut(0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(tween::exponentialInOut(0.5f), 0.5f, 1e-6f);
    EXPECT_LT(tween::exponentialIn(0.5f), 0.05f);
}

TEST_F(ActionTest, ActionsOfAPausedNodeWait) {
    node->runAction(MoveBy::create(1, {100, 0}));
    advance(0.25f);
    node->pause();
    // Time that passes during the pause is lost to the action, not made up later: 0.25 s before
    // and 0.25 s after give half of the distance.
    advance(0.5f);
    EXPECT_NEAR(node->getPositionX(), 25, 1e-3f);
    node->resume();
    advance(0.25f);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3f);

    // A node outside the running scene holds its actions until it enters.
    RefPtr<Node> outside(Node::create());
    outside->runAction(MoveBy::create(1, {100, 0}));
    advance(0.5f);
    EXPECT_NEAR(outside->getPositionX(), 0, 1e-3f);
    scene->addChild(outside);
    advance(0.5f);
    EXPECT_NEAR(outside->getPositionX(), 50, 1e-3f);
}

TEST_F(ActionTest, ClonesRunIndependently) {
    auto* original = Sequence::create(MoveBy::create(0.2f, {10, 0}), RotateBy::create(0.2f, 90));
    Node* other = Node::create();
    scene->addChild(other);
    node->runAction(original);
    // The clone is taken after the original has started, yet it must begin from its own start on
    // its own node. At 0.3 s both have finished the move and are halfway through the turn, at 45
    // degrees.
    other->runAction(original->clone());
    advance(0.3f);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3f);
    EXPECT_NEAR(other->getPositionX(), 10, 1e-3f);
    EXPECT_NEAR(node->getRotation(), 45, 1e-3f);
    EXPECT_NEAR(other->getRotation(), 45, 1e-3f);
}

TEST_F(ActionTest, RemoveSelfEndsTheSequenceSafely) {
    int after = 0;
    RefPtr<Node> child(Node::create()); // looked at after it leaves the scene
    scene->addChild(child);
    child->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(),
                                      CallFunc::create([&] { ++after; })));
    advance(0.5f);
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(after, 0); // removal with clean-up stops the rest
    // The fixture's own node is the one that remains.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(ActionTest, TargetedActionMovesTheOtherNode) {
    Node* other = Node::create();
    scene->addChild(other);
    // The first step acts on the other node although the sequence runs on this one. It still takes
    // up its 0.2 s here, so this node starts its own move only afterwards.
    node->runAction(Sequence::create(TargetedAction::create(other, MoveTo::create(0.2f, {50, 60})),
                                     MoveBy::create(0.2f, {5, 0})));
    advance(0.4f);
    EXPECT_NEAR(other->getPositionX(), 50, 1e-3f);
    EXPECT_NEAR(other->getPositionY(), 60, 1e-3f);
    EXPECT_NEAR(node->getPositionX(), 5, 1e-3f);
}

TEST_F(ActionTest, PropertyActionsReachTheirTargets) {
    node->setRotation(350);
    node->setOpacity(0);
    node->setVisible(false);
    node->runAction(RotateTo::create(0.2f, 10)); // the short way: +20 degrees
    node->runAction(FadeIn::create(0.2f));
    node->runAction(TintTo::create(0.2f, 200, 100, 0));
    node->runAction(Sequence::create(DelayTime::create(0.1f), Show::create()));
    // The first point is the end of the curve and the other two are control points, so the node
    // finishes at (40, 0).
    node->runAction(BezierTo::create(0.2f, {{40, 0}, {0, 20}, {40, 20}}));
    advance(0.1f);
    EXPECT_NEAR(node->getRotation(), 360, 1e-3f);
    EXPECT_TRUE(node->isVisible());
    advance(0.1f);
    // The turn runs on from 350 to 370 without wrapping, so the angle is reduced before it is
    // compared with 10.
    EXPECT_NEAR(std::fmod(node->getRotation(), 360.f), 10, 1e-3f);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_EQ(node->getColor(), (Color3B{200, 100, 0}));
    EXPECT_NEAR(node->getPositionX(), 40, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-3f);
}

TEST_F(ActionTest, SimultaneousRelativeMovesAddUp) {
    node->runAction(MoveBy::create(0.2f, {10, 0}));
    node->runAction(MoveBy::create(0.2f, {0, 30}));
    // Each move adds only its own share per frame instead of writing start plus offset, or the
    // last one run would erase the others. After 0.2 s the x shares cancel out (10 - 10); after
    // 0.4 s the sum is 10 - 20 = -10.
    node->runAction(MoveBy::create(0.4f, {-20, 0}));
    advance(0.2f);
    advance(0.2f);
    EXPECT_NEAR(node->getPositionX(), -10, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 30, 1e-3f);
}

TEST_F(ActionTest, ActionsAreFoundAndStoppedByTag) {
    Action* move = node->runAction(MoveBy::create(1, {100, 0}));
    move->setTag(4);
    node->runAction(MoveBy::create(1, {0, 100}));
    EXPECT_EQ(node->getActionByTag(4), move);
    // Stopped before its first frame, the tagged move leaves x untouched while the untagged one
    // goes on.
    node->stopActionByTag(4);
    advance(0.5f);
    EXPECT_NEAR(node->getPositionX(), 0, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 50, 1e-3f);
    // Stopping leaves the node where it is, at half the distance, and does not jump to the end.
    node->stopAllActions();
    advance(0.5f);
    EXPECT_NEAR(node->getPositionY(), 50, 1e-3f);
}

TEST_F(ActionTest, AnActionRunsOnOneNodeAtATimeAndMayBeRunAgainWhenDone) {
    // Holding a reference keeps the action alive after the first node is done with it, so the same
    // object can be run again.
    RefPtr<Action> move(MoveBy::create(0.1f, {10, 0}));
    Node* other = Node::create();
    scene->addChild(other);
    node->runAction(move);
    other->runAction(move); // refused: still running on the first node
    advance(0.1f);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3f);
    EXPECT_NEAR(other->getPositionX(), 0, 1e-3f);
    other->runAction(move);
    advance(0.1f);
    EXPECT_NEAR(other->getPositionX(), 10, 1e-3f);
}

// Counts the nodes alive, to show that the manager let go of every node it held.
class CountedNode : public Node {
  public:
    STAGE_CREATE_FUNC(CountedNode)
    ~CountedNode() override { --alive; }
    // Shared by all instances and never reset on its own, so the test sets it to 0 before it
    // counts.
    static inline int alive = 0;

  protected:
    CountedNode() { ++alive; }
};

TEST_F(ActionTest, RemovingEveryActionLetsGoOfEveryNodeWhateverTheirDestructionDoes) {
    // Nodes outside the running scene that only their actions keep alive, as a window closed
    // mid-fade leaves them: each released one is destroyed inside the removal and calls back into
    // the manager, and a parent takes its running child with it.
    CountedNode::alive = 0;
    for (int i = 0; i < 64; ++i) {
        Node* loose = CountedNode::create();
        loose->runAction(RepeatForever::create(RotateBy::create(1.f, 90)));
        // Every fourth node gets a child, 16 in all, which is held both by its parent and by its
        // own endless action.
        if (i % 4 == 0) {
            Node* child = CountedNode::create();
            child->runAction(RepeatForever::create(FadeOut::create(1.f)));
            loose->addChild(child);
        }
    }
    // Drops the references left over from create, so that from here on only the running actions
    // and the parents keep the nodes alive. Without this the count could not tell what the manager
    // held.
    ReleasePool::getInstance().drain();
    ASSERT_EQ(CountedNode::alive, 64 + 16);
    director->getActionManager()->removeAllActions();
    // Gives up whatever the removal itself put in the pool before the nodes are counted.
    ReleasePool::getInstance().drain();
    EXPECT_EQ(CountedNode::alive, 0);
    // The manager still works afterwards.
    node->runAction(MoveBy::create(0.1f, {10, 0}));
    advance(0.1f);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3f);
}

} // namespace
} // namespace stage::testing
