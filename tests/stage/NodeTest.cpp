/*
 * Exercises the scene graph's nodes: transforms, draw order, cascading colour and opacity, child
 * bookkeeping, lifecycle callbacks, components and deferred release. The tests build small trees
 * by hand and attach them to the fixture's running scene when entering, exiting or world
 * coordinates matter. Draw order is observed by walking the tree and collecting names, while
 * lifecycle order is observed through subclasses that write to a log or count calls. Time moves
 * only when a test advances it.
 */
#include "platform/stage/Node.hpp"
#include "platform/stage/Component.hpp"
#include "platform/stage/IntervalActions.hpp"
#include "tests/stage/StageFixture.hpp"

#include <string>
#include <vector>

namespace stage::testing {
namespace {

class NodeTest : public StageFixture {};

// Rotation goes through floating-point trigonometry, so points are compared within a thousandth
// instead of exactly.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// Flattens the walk into names, the root included, so that one vector comparison checks both which
// nodes are visited and in what order.
std::vector<std::string> drawOrderNames(Node* root) {
    std::vector<std::string> names;
    root->walkInDrawOrder([&](Node* node) { names.push_back(node->getName()); });
    return names;
}

Node* named(const std::string& name) {
    Node* node = Node::create();
    node->setName(name);
    return node;
}

TEST_F(NodeTest, WorldTransformAppliesAnchorScaleRotationAndPosition) {
    Node* node = Node::create();
    node->setContentSize({40, 20});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(100, 50);
    node->setScale(2, 1);
    node->setRotation(90); // clockwise
    scene->addChild(node);

    // The anchor stays on the position; the bottom-left corner turns clockwise around it.
    expectNear(node->convertToWorldSpace({20, 10}), {100, 50});
    // The corner is (-20,-10) from the anchor, (-40,-10) after scaling and (-10,40) after a
    // clockwise quarter turn, which added to the position gives (90,90).
    expectNear(node->convertToWorldSpace({0, 0}), {90, 90});
    // The AR variants measure from the anchor instead of the bottom-left corner, so the local
    // origin lands on the position itself.
    expectNear(node->convertToWorldSpaceAR({0, 0}), {100, 50});
    expectNear(node->convertToNodeSpace({90, 90}), {0, 0});
    expectNear(node->convertToNodeSpaceAR({100, 50}), {0, 0});

    // Scaling makes the node 80 by 20, and the quarter turn swaps the sides of its axis-aligned
    // box to 20 by 80.
    const Rect box = node->getBoundingBox();
    EXPECT_NEAR(box.size.width, 20, 1e-3f);
    EXPECT_NEAR(box.size.height, 80, 1e-3f);
    EXPECT_NEAR(box.getMidX(), 100, 1e-3f);
}

TEST_F(NodeTest, NestedConversionsRoundTripThroughParents) {
    Node* parent = Node::create();
    parent->setPosition(10, 10);
    parent->setScale(2);
    parent->setRotation(30);
    Node* child = Node::create();
    child->setPosition(5, 5);
    child->setRotation(-75);
    child->setScale(0.5f, 3);
    parent->addChild(child);
    scene->addChild(parent);

    // Rotation with uneven child scale under a rotated, scaled parent makes the inverse depend on
    // the order of the steps, which a wrong order would fail to undo.
    for (Vec2 p : {Vec2{0, 0}, Vec2{7, -3}, Vec2{100, 40}})
        expectNear(child->convertToNodeSpace(child->convertToWorldSpace(p)), p);
    parent->setRotation(0);
    child->setRotation(0);
    child->setScale(1);
    // With the rotations cleared, the parent doubles the child's (5,5) and adds its own (10,10),
    // giving (20,20).
    expectNear(child->convertToWorldSpace({0, 0}), {20, 20});
    // The conversion stops in the parent's own space: (1,1) plus (5,5) is (6,6), without the
    // parent's scale or position.
    expectNear(child->getNodeToAncestorTransform(parent).apply(Vec2{1, 1}), {6, 6});
}

TEST_F(NodeTest, ChildrenDrawByLocalZOrderThenArrival) {
    Node* root = named("root");
    root->addChild(named("a"), 1);
    root->addChild(named("b"), 0);
    root->addChild(named("c"), 1);
    root->addChild(named("d"), 0);
    root->addChild(named("below"), -1);
    // A negative z draws before the parent itself; equal values keep the order in which they were
    // added.
    EXPECT_EQ(drawOrderNames(root),
              (std::vector<std::string>{"below", "root", "b", "d", "a", "c"}));

    // Reordering counts as a new arrival: b now draws above the other z = 1 children.
    root->getChildByName("b")->setLocalZOrder(1);
    EXPECT_EQ(drawOrderNames(root),
              (std::vector<std::string>{"below", "root", "d", "a", "c", "b"}));
}

TEST_F(NodeTest, ProtectedChildrenDrawButStayOutOfTheChildList) {
    Node* root = named("root");
    root->addChild(named("child"), 0);
    root->addProtectedChild(named("behind"), -5);
    root->addProtectedChild(named("front"), 5);
    EXPECT_EQ(root->getChildrenCount(), 1u);
    EXPECT_EQ(root->getChildByName("front"), nullptr);
    // The protected node at z 5 still draws before the ordinary one at z 0, so the two groups are
    // not sorted together.
    EXPECT_EQ(drawOrderNames(root), (std::vector<std::string>{"behind", "root", "front", "child"}));
    // Clearing the ordinary children leaves both protected ones attached.
    root->removeAllChildren();
    EXPECT_EQ(root->getProtectedChildren().size(), 2u);
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyFromCascadingParents) {
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);

    parent->setOpacity(128);
    child->setOpacity(128);
    grandchild->setOpacity(200);
    parent->setColor({255, 128, 0});
    // 128 * 128 / 255 is 64 in whole numbers. Only the displayed value is scaled; the node's own
    // opacity stays as set.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getOpacity(), 128);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 200); // the child does not cascade
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{255, 128, 0}));
    EXPECT_EQ(grandchild->getDisplayedColor(), Color3B::WHITE);

    // Switching the flag on must refresh the existing subtree at once, without another opacity
    // change: 200 * 64 / 255 gives 50.
    child->setCascadeOpacityEnabled(true);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 200 * 64 / 255);

    Node* late = Node::create();
    // A child picks up the parent's opacity on joining and returns to its own full value on
    // leaving.
    parent->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 128);
    late->removeFromParent();
    EXPECT_EQ(late->getDisplayedOpacity(), 255);

    // Switching the cascade off restores the child's own 128 in place of the combined 64.
    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
}

TEST_F(NodeTest, NormalizedPositionFollowsTheParentSize) {
    Node* parent = Node::create();
    parent->setContentSize({200, 100});
    Node* child = Node::create();
    child->setPositionNormalized({0.5f, 0.25f});
    parent->addChild(child);
    // The fractions are resolved against the parent's size: half of 200 and a quarter of 100. The
    // resize below has to resolve them again.
    expectNear(child->getPosition(), {100, 25});
    parent->setContentSize({400, 40});
    expectNear(child->getPosition(), {200, 10});
    expectNear(child->convertToWorldSpace({0, 0}), {200, 10});
    // An absolute position ends the normalized mode, so later parent resizes no longer move the
    // child.
    child->setPosition(3, 4);
    EXPECT_FALSE(child->usesNormalizedPosition());
    expectNear(child->getPosition(), {3, 4});
}

TEST_F(NodeTest, ChildrenAreFoundAndRemovedByNameAndTag) {
    Node* root = Node::create();
    Node* a = Node::create();
    root->addChild(a, 0, "label");
    // The third argument selects the overload: a string sets the name, an integer the tag.
    root->addChild(Node::create(), 0, 7);
    EXPECT_EQ(root->getChildByName("label"), a);
    EXPECT_NE(root->getChildByTag(7), nullptr);
    EXPECT_EQ(root->getChildByName<Node*>("label"), a);
    root->removeChildByName("label");
    EXPECT_EQ(root->getChildByName("label"), nullptr);
    EXPECT_EQ(a->getParent(), nullptr);
    root->removeChildByTag(7);
    EXPECT_EQ(root->getChildrenCount(), 0u);
}

TEST_F(NodeTest, AddingAChildTwiceOrToItselfIsRefused) {
    Node* root = Node::create();
    Node* child = Node::create();
    root->addChild(child);
    Node* other = Node::create();
    // The child already has a parent, so this call must change nothing. The two attempts below
    // would make a node its own ancestor and are refused as well.
    other->addChild(child);
    EXPECT_EQ(child->getParent(), root);
    child->addChild(root);
    EXPECT_EQ(root->getParent(), nullptr);
    root->addChild(root);
    EXPECT_EQ(root->getChildrenCount(), 1u);
}

// Each override calls the base first and logs afterwards. The base call passes the event down to
// the children, so a child's entry comes before its parent's.
class RecordingNode : public Node {
  public:
    STAGE_CREATE_FUNC(RecordingNode)
    void onEnter() override {
        Node::onEnter();
        log->push_back(getName() + ".enter");
    }
    void onEnterTransitionDidFinish() override {
        Node::onEnterTransitionDidFinish();
        log->push_back(getName() + ".finish");
    }
    void onExit() override {
        Node::onExit();
        log->push_back(getName() + ".exit");
    }
    // Not owned. It must be set before the node enters a scene, because the callbacks dereference
    // it without a check.
    std::vector<std::string>* log = nullptr;
};

TEST_F(NodeTest, EnteringAndLeavingARunningSceneReachesTheWholeSubtree) {
    std::vector<std::string> log;
    RecordingNode* parent = RecordingNode::create();
    parent->setName("parent");
    parent->log = &log;
    RecordingNode* child = RecordingNode::create();
    child->setName("child");
    child->log = &log;
    parent->addChild(child);
    EXPECT_FALSE(child->isRunning());

    scene->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(child->isRunning());
    // The whole subtree enters before any node gets the transition callback, and each pass reports
    // the child first.
    EXPECT_EQ(log, (std::vector<std::string>{"child.enter", "parent.enter", "child.finish",
                                             "parent.finish"}));
    log.clear();
    RecordingNode* late = RecordingNode::create();
    late->log = &log;
    scene->addChild(late, 0, "late"); // named before it enters
    EXPECT_EQ(log, (std::vector<std::string>{"late.enter", "late.finish"}));
    late->removeFromParent(); // it logs into this test's list, so it leaves before the test ends
    log.clear();
    // Removal drops the scene's reference, and this one keeps the parent and its child alive for
    // the checks that follow.
    RefPtr<Node> keep(parent);
    parent->runAction(MoveBy::create(1, {10, 0}));
    parent->removeFromParent();
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(log, (std::vector<std::string>{"child.exit", "parent.exit"}));
    EXPECT_EQ(parent->getNumberOfRunningActions(), 0u); // removal cleans up
}

// Counts lifecycle calls, with a factory that hands the new object to the release pool. A caller
// that needs it after removal must hold its own reference.
class CountingComponent : public Component {
  public:
    static CountingComponent* create() {
        auto* component = new CountingComponent();
        component->autorelease();
        return component;
    }
    void onEnter() override { ++enters; }
    void onExit() override { ++exits; }
    void onRemove() override { ++removes; }
    int enters = 0, exits = 0, removes = 0;
};

TEST_F(NodeTest, ComponentsAreFoundByNameAndFollowTheOwner) {
    Node* node = Node::create();
    auto* component = CountingComponent::create();
    component->setName("back");
    EXPECT_TRUE(node->addComponent(component));
    auto* sameName = CountingComponent::create();
    sameName->setName("back");
    // Names are unique within a node, so the second component is refused and the first remains the
    // one found.
    EXPECT_FALSE(node->addComponent(sameName));
    EXPECT_EQ(node->getComponent("back"), component);
    EXPECT_EQ(component->getOwner(), node);
    scene->addChild(node);
    EXPECT_EQ(component->enters, 1);
    // Keeps the counters readable once the node has let go of the component.
    RefPtr<CountingComponent> keep(component);
    EXPECT_TRUE(node->removeComponent("back"));
    // Removing a component from a running node ends its run and then detaches it, one call each.
    EXPECT_EQ(component->exits, 1);
    EXPECT_EQ(component->removes, 1);
    EXPECT_EQ(node->getComponent("back"), nullptr);
    EXPECT_EQ(component->getOwner(), nullptr);
}

TEST_F(NodeTest, ReleasePoolDestroysUnownedNodesAtTheEndOfTheFrame) {
    // Static because a local class cannot use automatic variables of the enclosing function. It is
    // reset below so that repeated runs in one process start from zero.
    static int destroyed = 0;
    struct Tracked : Node {
        ~Tracked() override { ++destroyed; }
    };
    destroyed = 0;
    auto* loose = new Tracked();
    loose->autorelease();
    auto* owned = new Tracked();
    owned->autorelease();
    scene->addChild(owned);
    // Ending the frame drains the pool. The loose node loses its last reference, while the other
    // is still held by the scene.
    advance(1.f / 60);
    EXPECT_EQ(destroyed, 1);
    // The pool has already let go of this node, so removal destroys it at once without another
    // frame.
    owned->removeFromParent();
    EXPECT_EQ(destroyed, 2);
}

} // namespace
} // namespace stage::testing
