/*
 * Sends touches, keys and named events through the director and the dispatcher, and checks who
 * hears them and in what order. Listeners append to a log, so one comparison covers both order and
 * silence. Touch and key listeners are ranked by the draw order of their node, topmost first, or
 * by a fixed number placed before or after the scene. Later tests change listeners, nodes and
 * pause state between or during deliveries, where the dispatcher has to keep its bookkeeping
 * consistent.
 */
#include "platform/stage/EventDispatcher.hpp"
#include "platform/stage/EventListenerCustom.hpp"
#include "platform/stage/EventListenerKeyboard.hpp"
#include "platform/stage/EventListenerTouchOneByOne.hpp"
#include "platform/stage/Node.hpp"
#include "tests/stage/StageFixture.hpp"

#include <string>
#include <vector>

namespace stage::testing {
namespace {

// Holds the log that the listeners made by touchListener() write to. Their callbacks capture the
// fixture itself, so they must not run once the test is over.
class EventDispatcherTest : public StageFixture {
  protected:
    EventDispatcher& dispatcher() { return *director->getEventDispatcher(); }

    // A touch listener on `node` that logs its calls under `name`.
    EventListenerTouchOneByOne* touchListener(const std::string& name, bool claim, bool swallow) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        // The name is captured by value because the callback outlives the reference parameter. The
        // returned claim decides whether this listener gets the rest of the touch.
        listener->onTouchBegan = [this, name, claim](Touch*, Event*) {
            log.push_back(name + ".began");
            return claim;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + ".moved"); };
        listener->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ".ended"); };
        listener->onTouchCancelled = [this, name](Touch*, Event*) {
            log.push_back(name + ".cancelled");
        };
        return listener;
    }

    Node* addNode(int z = 0) {
        // The node is returned as a raw pointer and stays alive through the scene it was added to.
        Node* node = Node::create();
        scene->addChild(node, z);
        return node;
    }

    // Plays one complete touch, moving 10 to the right before release, so a claiming listener is
    // expected to log began, moved and ended.
    void tap() {
        director->handleTouch(TouchPhase::Began, {100, 100});
        director->handleTouch(TouchPhase::Moved, {110, 100});
        director->handleTouch(TouchPhase::Ended, {110, 100});
    }

    std::vector<std::string> log;
};

TEST_F(EventDispatcherTest, TopmostNodeIsOfferedTheTouchFirstAndSwallowing) {
    Node* bottom = addNode();
    Node* top = addNode(); // same z, later arrival: drawn on top
    dispatcher().addEventListenerWithSceneGraphPriority(touchListener("top", true, true), top);
    dispatcher().addEventListenerWithSceneGraphPriority(touchListener("bottom", true, true),
                                                        bottom);
    tap();
    // The top listener claims and swallows, so the bottom one does not even see the press.
    EXPECT_EQ(log, (std::vector<std::string>{"top.began", "top.moved", "top.ended"}));

    // Raising the bottom node's z-order puts it on top.
    log.clear();
    // The order has to follow the tree as it is now, not as it was at registration: the listeners
    // stay untouched and only the node's z changes.
    bottom->setLocalZOrder(5);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"bottom.began", "bottom.moved", "bottom.ended"}));
}

TEST_F(EventDispatcherTest, NonSwallowingListenersShareTheTouchInDrawOrder) {
    Node* parent = addNode();
    Node* child = Node::create();
    // A negative z draws the child behind its parent, so the parent is offered the touch first
    // although the child's listener was registered first. The parent declines and the child
    // claims, which is why the later phases reach the child alone.
    parent->addChild(child, -1); // drawn before its parent
    dispatcher().addEventListenerWithSceneGraphPriority(touchListener("child", true, false), child);
    dispatcher().addEventListenerWithSceneGraphPriority(touchListener("parent", false, false),
                                                        parent);
    tap();
    // Only the claimant follows the touch.
    EXPECT_EQ(log, (std::vector<std::string>{"parent.began", "child.began", "child.moved",
                                             "child.ended"}));
}

TEST_F(EventDispatcherTest, FixedPrioritiesSurroundTheSceneGraph) {
    Node* node = addNode();
    // Registered out of order on purpose of the check below: negative numbers run before the scene
    // graph, lowest first (-7, then -1), and the positive 10 runs after it. All four decline, so
    // each hears the press.
    dispatcher().addEventListenerWithFixedPriority(touchListener("late", false, false), 10);
    dispatcher().addEventListenerWithSceneGraphPriority(touchListener("graph", false, false), node);
    dispatcher().addEventListenerWithFixedPriority(touchListener("early", false, false), -1);
    dispatcher().addEventListenerWithFixedPriority(touchListener("earliest", false, false), -7);
    director->handleTouch(TouchPhase::Began, {1, 1});
    EXPECT_EQ(log, (std::vector<std::string>{"earliest.began", "early.began", "graph.began",
                                             "late.began"}));
}

TEST_F(EventDispatcherTest, DisabledPausedAndDetachedListenersHearNothing) {
    Node* disabled = addNode();
    Node* paused = addNode();
    // Held by a RefPtr because no parent owns it yet. Registering a listener on such a node is
    // allowed; it stays silent until the node joins the scene.
    RefPtr<Node> detached(Node::create());
    auto* disabledListener = touchListener("disabled", true, false);
    dispatcher().addEventListenerWithSceneGraphPriority(disabledListener, disabled);
    disabledListener->setEnabled(false);
    dispatcher().addEventListenerWithSceneGraphPriority(touchListener("paused", true, false),
                                                        paused);
    paused->pause();
    dispatcher().addEventListenerWithSceneGraphPriority(touchListener("detached", true, false),
                                                        detached);
    tap();
    EXPECT_TRUE(log.empty());

    paused->resume();
    disabledListener->setEnabled(true);
    scene->addChild(detached);
    director->handleTouch(TouchPhase::Began, {1, 1});
    // None of them swallows, so all three hear the press, last added to the scene first. The
    // detached node joined last and therefore leads.
    EXPECT_EQ(log, (std::vector<std::string>{"detached.began", "paused.began", "disabled.began"}));
}

TEST_F(EventDispatcherTest, ANewPressCancelsTheHeldTouch) {
    Node* node = addNode();
    dispatcher().addEventListenerWithSceneGraphPriority(touchListener("n", true, true), node);
    director->handleTouch(TouchPhase::Began, {1, 1});
    // The second press arrives without a release in between. The held touch is cancelled before
    // the new one begins, so a listener does not follow two touches at once.
    director->handleTouch(TouchPhase::Began, {2, 2});
    director->handleTouch(TouchPhase::Ended, {2, 2});
    director->handleTouch(TouchPhase::Ended, {2, 2}); // no touch held: ignored
    EXPECT_EQ(log, (std::vector<std::string>{"n.began", "n.cancelled", "n.began", "n.ended"}));
}

TEST_F(EventDispatcherTest, ACancelledTouchKeepsItsLastPosition) {
    Node* node = addNode();
    Vec2 cancelledAt{-1, -1};
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchCancelled = [&](Touch* touch, Event*) { cancelledAt = touch->getLocation(); };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
    // convertToUI() turns the scene point into the window coordinates handleTouch() expects, so
    // the listener reads (30, 40) again.
    director->handleTouch(TouchPhase::Began, director->convertToUI({30, 40}));
    // The coordinates passed with a cancel are ignored: the listener must see (30, 40), not the
    // point (0, 0) converts to.
    director->handleTouch(TouchPhase::Cancelled, {0, 0});
    EXPECT_TRUE(cancelledAt.equals({30, 40}));
}

TEST_F(EventDispatcherTest, TouchesArriveInDesignCoordinates) {
    director->setFrameSize({960, 640});
    Node* node = addNode();
    Vec2 began, moved;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch* touch, Event*) {
        began = touch->getLocation();
        return true;
    };
    listener->onTouchMoved = [&](Touch* touch, Event*) { moved = touch->getDelta(); };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
    // The window is twice the design size, and y is flipped: x = 480 / 2 = 240, y = (640 - 160) /
    // 2 = 240. The move of 20 right and 20 up in the window becomes a delta of (10, 10).
    director->handleTouch(TouchPhase::Began, {480, 160}); // window origin is top left
    director->handleTouch(TouchPhase::Moved, {500, 140});
    EXPECT_TRUE(began.equals({240, 240}));
    EXPECT_TRUE(moved.equals({10, 10}));
}

TEST_F(EventDispatcherTest, TheBackKeyReachesOnlyTheTopmostListenerThatStopsIt) {
    Node* sceneLevel = addNode();
    Node* dialog = addNode(100);
    std::vector<std::string> keys;
    auto makeListener = [&](const std::string& name, bool stop) {
        auto* listener = EventListenerKeyboard::create();
        // The list is captured by reference and outlives the deliveries below, while name and stop
        // are copied because they end with makeListener().
        listener->onKeyReleased = [&keys, name, stop](EventKeyboard::KeyCode code, Event* event) {
            if (code != EventKeyboard::KeyCode::KEY_BACK)
                return;
            keys.push_back(name);
            if (stop)
                event->stopPropagation();
        };
        return listener;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(makeListener("scene", true), sceneLevel);
    dispatcher().addEventListenerWithSceneGraphPriority(makeListener("dialog", true), dialog);
    director->handleKey(6, true); // pressed: these listeners wait for the release
    director->handleKey(6, false);
    // The dialog's z of 100 puts it on top, and stopping the event there keeps it from the scene
    // listener. Code 6 passes the KEY_BACK test in the callback.
    EXPECT_EQ(keys, (std::vector<std::string>{"dialog"}));

    dialog->pause(); // a covered or paused node is silent
    director->handleKey(6, false);
    EXPECT_EQ(keys, (std::vector<std::string>{"dialog", "scene"}));
    // Code 7 is not the back key, so the callback returns early and the list keeps its two
    // entries.
    director->handleKey(7, false);
    EXPECT_EQ(keys.size(), 2u);
}

TEST_F(EventDispatcherTest, CustomEventsReachListenersOfTheirNameWithUserData) {
    int value = 0;
    std::vector<int> seen;
    EventListenerCustom* first =
        dispatcher().addCustomEventListener("money", [&](EventCustom* event) {
            seen.push_back(*static_cast<int*>(event->getUserData()));
        });
    dispatcher().addCustomEventListener("money", [&](EventCustom*) {
        seen.push_back(-1);
        dispatcher().removeEventListener(first); // removal during delivery is safe
    });
    dispatcher().addCustomEventListener("other", [&](EventCustom*) { seen.push_back(99); });
    value = 5;
    // The event carries the address of value, and the first listener reads the number through it
    // during delivery.
    dispatcher().dispatchCustomEvent("money", &value);
    value = 6;
    dispatcher().dispatchCustomEvent("money", &value);
    // The first dispatch reaches both listeners in the order they were added, giving 5 and -1. By
    // then the first is removed, so the second dispatch adds just another -1, and 6 never appears.
    // The listener for the other name stays silent throughout.
    EXPECT_EQ(seen, (std::vector<int>{5, -1, -1}));
    dispatcher().removeCustomEventListeners("money");
    dispatcher().dispatchCustomEvent("money", &value);
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(EventDispatcherTest, ListenersOfADestroyedNodeAreRemoved) {
    RefPtr<Node> node(Node::create());
    scene->addChild(node);
    auto* listener = touchListener("gone", true, true);
    dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
    // Keeps the listener alive past its node, so that isRegistered() can still be asked below.
    RefPtr<EventListener> keep(listener);
    node->removeFromParent();
    node = nullptr;
    // The scene, the local RefPtr and the pool each may hold the node; all have to let go before
    // it is destroyed and its listeners are unregistered.
    ReleasePool::getInstance().drain();
    EXPECT_FALSE(listener->isRegistered());
    tap();
    EXPECT_TRUE(log.empty());
}

TEST_F(EventDispatcherTest, AListenerMayDestroyItsNodeAndAddListenersWhileHandling) {
    RefPtr<Node> doomed(Node::create());
    scene->addChild(doomed);
    doomed = nullptr; // the scene holds the only reference
    Node* raw = scene->getChildren().back();
    auto* closing = EventListenerTouchOneByOne::create();
    closing->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("close");
        raw->removeFromParent(); // destroys the node and its listeners
        dispatcher().addEventListenerWithFixedPriority(touchListener("added", true, true), -1);
        return true;
    };
    closing->onTouchEnded = [&](Touch*, Event*) { log.push_back("ended after removal"); };
    dispatcher().addEventListenerWithSceneGraphPriority(closing, raw);
    Node* below = addNode(-1);
    dispatcher().addEventListenerWithSceneGraphPriority(touchListener("below", false, false),
                                                        below);
    tap();
    // The listener added during the press waits for the next touch.
    EXPECT_EQ(log, (std::vector<std::string>{"close", "below.began"}));
    log.clear();
    tap();
    // On the next touch the added listener comes first with its priority of -1 and swallows it, so
    // the lower node hears nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"added.began", "added.moved", "added.ended"}));
}

} // namespace
} // namespace stage::testing
