/*
 * Exercises the dispatcher's event queue and listener registry, then the frame-driven drain that
 * holds finished events back. pushEvent only queues, dispatchEvent delivers one event straight
 * away, and dispatchEvents works through the queue from the front, optionally until a predicate
 * says no. Listeners enter the registry through a StateListenerList bound to the dispatcher and
 * leave it when that list is cleared or destroyed. The fixture's callbacks append to one shared
 * log, so comparing the log checks who was called and in what order.
 */
#include "rules/core/EventDispatcher.hpp"
#include "control/core/StateListenerList.hpp"
#include "rules/core/EventDrain.hpp"
#include "rules/core/StateEvent.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine_kiro::core {
namespace {

using PlayedListener = StateListener<6, int>;
using FinishedListener = StateListener<12, int>;
using PointsListener = StateListener<13, int>;
using OverListener = StateListener<14>;

template <class Listener, class... Values> auto event(Values... values) {
    return make_state_event<Listener>(values...);
}

// GoogleTest builds a new fixture for every test, so queue, registry and log start empty. Lists
// declared in a test body are destroyed before the dispatcher they refer to.
class EventDispatcherTest : public ::testing::Test {
  protected:
    EventDispatcher dispatcher;
    std::vector<std::string> calls;

    // Captures the fixture by pointer and the name by value, so the callback must not outlive the
    // fixture. A listener named a that receives 7 logs a:7.
    PlayedListener::CallbackType record(std::string name) {
        return [this, name](int value) { calls.push_back(name + ":" + std::to_string(value)); };
    }

    // Queues 6, 13, 12, 13, 14 with the values 1..5.
    void queueEndOfGame() {
        dispatcher.pushEvent(event<PlayedListener>(1));
        dispatcher.pushEvent(event<PointsListener>(2));
        dispatcher.pushEvent(event<FinishedListener>(3));
        dispatcher.pushEvent(event<PointsListener>(4));
        dispatcher.pushEvent(event<OverListener>());
    }

    // Returning true for each event lets the walk reach the end of the queue.
    std::vector<unsigned> queuedIds() {
        std::vector<unsigned> ids;
        dispatcher.enumerateEvents([&](auto const& e) {
            ids.push_back(e->getId());
            return true;
        });
        return ids;
    }
};

TEST_F(EventDispatcherTest, HigherPriorityFirstAndRegistrationOrderAmongEquals) {
    StateListenerList list(dispatcher);
    list.addListener<PlayedListener>(record("a"), 0);
    // Sits between a and b and is removed before b is added, to show that a removal leaves the
    // order of the equal ones intact.
    auto const& removed = list.addListener<PlayedListener>(record("gone"), 0);
    list.addListener<PlayedListener>(record("top"), 2147483647);
    dispatcher.removeListener(const_cast<detail::StateListenerBase*>(&removed));
    list.addListener<PlayedListener>(record("b"), 0);
    // Its priority of 5 beats the 0 of a and b, but it listens for id 13, so the played event must
    // pass it by.
    list.addListener<PointsListener>(record("other type"), 5);

    dispatcher.dispatchEvent(event<PlayedListener>(7));

    EXPECT_EQ(calls, (std::vector<std::string>{"top:7", "a:7", "b:7"}));
}

// While a delivery runs, the registry takes neither a direct removal nor an addition: the listener
// stays registered, and the late one is kept by its list but stays unknown to the dispatcher, even
// for the second event.
TEST_F(EventDispatcherTest, RegistryIsFrozenDuringDelivery) {
    StateListenerList list(dispatcher);
    StateListenerList late(dispatcher);
    // The callback needs its own listener's address, which is known only after addListener
    // returns, so it reads this variable when it runs.
    detail::StateListenerBase* self = nullptr;
    auto const& listener = list.addListener<PlayedListener>(
        [&](int) {
            dispatcher.removeListener(self);
            late.addListener<PlayedListener>(record("late"), 0);
        },
        0);
    self = const_cast<detail::StateListenerBase*>(&listener);

    dispatcher.dispatchEvent(event<PlayedListener>(1));

    EXPECT_TRUE(dispatcher.isRegistered(self));
    EXPECT_EQ(late.size(), 1u);
    EXPECT_FALSE(dispatcher.isRegistered(nullptr));
    // Runs the callback once more, which adds to late again; the size of late is therefore checked
    // before this.
    dispatcher.dispatchEvent(event<PlayedListener>(2));
    EXPECT_TRUE(calls.empty()); // the late listener never joined the registry
}

TEST_F(EventDispatcherTest, DispatchWithPredicateStopsAtFinished) {
    StateListenerList list(dispatcher);
    list.addListener<PlayedListener>(record("played"));
    list.addListener<PointsListener>(record("points"));

    queueEndOfGame();
    // The predicate is asked about the front event before it is taken. 6 and 13 go out, 12 is
    // turned down and stays at the front, and the 13 and 14 behind it stay too, although the
    // predicate would let them pass.
    dispatcher.dispatchEvents([](auto const& e) { return e->getId() != 12; });

    EXPECT_EQ(calls, (std::vector<std::string>{"played:1", "points:2"}));
    ASSERT_TRUE(dispatcher.getNextEvent());
    EXPECT_EQ(dispatcher.getNextEvent()->getId(), 12u);
    EXPECT_EQ(queuedIds(), (std::vector<unsigned>{12, 13, 14}));
}

// The predicate is a condition for going on, not a filter: clearing stops at the first event it
// turns down. The front event is 6, so asking for 12 removes nothing and all five stay; asking for
// anything but 12 removes 6 and 13, then stops.
TEST_F(EventDispatcherTest, ClearEvents) {
    queueEndOfGame();
    dispatcher.clearEvents([](auto const& e) { return e->getId() == 12; });
    EXPECT_EQ(dispatcher.getEventCount(), 5u);
    dispatcher.clearEvents([](auto const& e) { return e->getId() != 12; });
    EXPECT_EQ(dispatcher.getNextEvent()->getId(), 12u);
    dispatcher.clearEvents();
    EXPECT_EQ(dispatcher.getEventCount(), 0u);
}

TEST_F(EventDispatcherTest, EventsQueuedByAListenerAreDeliveredInTheSameDrain) {
    StateListenerList list(dispatcher);
    // Value 1 queues 2, 2 queues 3, and 3 queues nothing, which lets the drain end with an empty
    // queue.
    list.addListener<PlayedListener>([&](int value) {
        calls.push_back("played:" + std::to_string(value));
        if (value < 3) {
            dispatcher.pushEvent(event<PlayedListener>(value + 1));
        }
    });
    dispatcher.pushEvent(event<PlayedListener>(1));
    dispatcher.dispatchEvents();
    EXPECT_EQ(calls, (std::vector<std::string>{"played:1", "played:2", "played:3"}));
    EXPECT_EQ(dispatcher.getEventCount(), 0u);
}

// Null handles are dropped on entry, alone or within a batch, so only one of the three handles
// pushed here counts.
TEST_F(EventDispatcherTest, EmptyHandles) {
    EXPECT_FALSE(dispatcher.getNextEvent());
    dispatcher.pushEvent(nullptr);
    std::vector<EventDispatcher::EventPointer> events;
    events.push_back(nullptr);
    events.push_back(event<OverListener>());
    dispatcher.pushEvents(std::move(events));
    EXPECT_EQ(dispatcher.getEventCount(), 1u);
    dispatcher.dispatchEvents(); // nobody listens: consumed without effect
    EXPECT_EQ(dispatcher.getEventCount(), 0u);
}

TEST_F(EventDispatcherTest, ClearedListWithdrawsItsListeners) {
    detail::StateListenerBase const* kept = nullptr;
    {
        StateListenerList list(dispatcher);
        kept = &list.addListener<PlayedListener>(record("a"));
        EXPECT_TRUE(dispatcher.isRegistered(const_cast<detail::StateListenerBase*>(kept)));
        list.clear();
        EXPECT_TRUE(list.empty());
        EXPECT_FALSE(dispatcher.isRegistered(const_cast<detail::StateListenerBase*>(kept)));
        // Gives the list something to withdraw when the scope ends: the destructor must take b out
        // just as clear took out a.
        list.addListener<PlayedListener>(record("b"));
    }
    dispatcher.dispatchEvent(event<PlayedListener>(1));
    EXPECT_TRUE(calls.empty());
}

// A node may leave the table from inside a listener (a seat removed by a game-over callback):
// its listeners must be gone at once, and the one running must survive until its call returns.
TEST_F(EventDispatcherTest, ListClearedDuringADeliveryIsGoneAndSafe) {
    struct Case {
        char const* name;
        bool clearsItself; // the running listener's own list, or the list of one still to run
    };
    for (Case const c : {Case{"own list", true}, Case{"a later list", false}}) {
        SCOPED_TRACE(c.name);
        calls.clear();
        auto leaving = std::make_unique<StateListenerList>(dispatcher);
        StateListenerList staying(dispatcher);
        StateListenerList trigger(dispatcher);
        // The name is a copy stored inside the callback, so logging it after the clear reads the
        // callback's own storage and depends on the callback still being alive.
        auto clearLeaving = [&, name = std::string(c.name)](int value) {
            // Needed for the second event in the later-list case: trigger still runs this callback
            // after leaving was destroyed. In the own-list case the callback went with its list.
            if (!leaving) {
                return;
            }
            leaving->clear();
            // Still inside the callback: the listener that runs it must be alive.
            calls.push_back("cleared:" + std::to_string(value) + ":" + name);
        };
        if (c.clearsItself) {
            leaving->addListener<PlayedListener>(clearLeaving, 10);
        } else {
            trigger.addListener<PlayedListener>(clearLeaving, 10);
        }
        // Priority 5 puts it right after the clearing callback at 10 and before staying at 0. It
        // would be next in the running delivery, so its absence from the log shows that the clear
        // takes effect at once.
        auto const& later = leaving->addListener<PlayedListener>(record("leaving"), 5);
        auto* const laterPointer = const_cast<detail::StateListenerBase*>(&later);
        staying.addListener<PlayedListener>(record("staying"), 0);

        dispatcher.dispatchEvent(event<PlayedListener>(1));
        EXPECT_TRUE(leaving->empty());
        EXPECT_FALSE(dispatcher.isRegistered(laterPointer));
        leaving.reset();
        dispatcher.dispatchEvent(event<PlayedListener>(2));

        EXPECT_EQ(calls, (std::vector<std::string>{"cleared:1:" + std::string(c.name), "staying:1",
                                                   "staying:2"}));
    }
}

TEST_F(EventDispatcherTest, ListDestroyedDuringADeliveryIsGoneAndSafe) {
    auto leaving = std::make_unique<StateListenerList>(dispatcher);
    StateListenerList staying(dispatcher);
    // Destroys the list that holds this very callback while it runs. The listener at 5 must then
    // be skipped, and the second event, already queued, must reach staying alone.
    leaving->addListener<PlayedListener>([&](int) { leaving.reset(); }, 10);
    leaving->addListener<PlayedListener>(record("leaving"), 5);
    staying.addListener<PlayedListener>(record("staying"), 0);
    dispatcher.pushEvent(event<PlayedListener>(1));
    dispatcher.pushEvent(event<PlayedListener>(2));
    dispatcher.dispatchEvents();
    EXPECT_EQ(calls, (std::vector<std::string>{"staying:1", "staying:2"}));
}

// deliveredOnFrame counts drain calls from 1, up to and including the one that delivers.
struct HoldCase {
    int frameMs;
    int deliveredOnFrame;
};

class FinishedHoldTest : public ::testing::TestWithParam<HoldCase> {};

TEST_P(FinishedHoldTest, FinishedEventsWaitHalfASecondAndArriveTogether) {
    EventDispatcher dispatcher;
    StateListenerList list(dispatcher);
    int finished = 0;
    int over = 0;
    list.addListener<FinishedListener>([&](int) { ++finished; });
    list.addListener<OverListener>([&] { ++over; });
    dispatcher.pushEvent(event<FinishedListener>(1));
    dispatcher.pushEvent(event<FinishedListener>(2));
    dispatcher.pushEvent(event<OverListener>());

    EventDrain drain;
    std::chrono::milliseconds const frame(GetParam().frameMs);
    int frames = 0;
    // The limit of 100 frames turns a hold that never ends into a failed check instead of an
    // endless loop.
    while (finished == 0 && frames < 100) {
        ++frames;
        drain.drain(dispatcher, frame);
    }
    EXPECT_EQ(frames, GetParam().deliveredOnFrame);
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(over, 0); // the game-over event follows at the next frame
    drain.drain(dispatcher, frame);
    EXPECT_EQ(over, 1);
}

// The frame that first meets the finished event starts the hold without counting its own time;
// delivery comes once the later frames add up to 500 ms. At 16 ms, 31 of them give 496 and 32 give
// 512, hence frame 33; at 20 ms, 25 give exactly 500, hence frame 26; at 500 ms a single one is
// enough, hence frame 2.
INSTANTIATE_TEST_SUITE_P(Frames, FinishedHoldTest,
                         ::testing::Values(HoldCase{16, 33}, HoldCase{20, 26}, HoldCase{500, 2}),
                         [](const ::testing::TestParamInfo<HoldCase>& info) {
                             return "frames" + std::to_string(info.param.frameMs) + "ms";
                         });

TEST(EventDrainTest, OtherEventsAreDeliveredAtOnceUpToTheFirstFinished) {
    EventDispatcher dispatcher;
    StateListenerList list(dispatcher);
    std::vector<int> seen;
    list.addListener<PlayedListener>([&](int v) { seen.push_back(v); });
    list.addListener<FinishedListener>([&](int v) { seen.push_back(v); });
    dispatcher.pushEvent(event<PlayedListener>(1));
    dispatcher.pushEvent(event<FinishedListener>(2));
    EventDrain drain;
    drain.drain(dispatcher, 1.0 / 60.0);
    EXPECT_EQ(seen, std::vector<int>{1});
    // A sixtieth of a second is 16.67 ms; the conversion cuts the fraction off.
    EXPECT_EQ(EventDrain::toMilliseconds(1.0 / 60.0).count(), 16);
}

// The first hold is down to 100 ms when the queue is cleared, and one frame then passes with
// nothing queued. The second event must start again from 500: after a frame of 400 ms it is still
// queued with 100 left, whereas a countdown carried over would have run out.
TEST(EventDrainTest, ClearedHoldDoesNotShortenTheNextOne) {
    EventDispatcher dispatcher;
    EventDrain drain;
    dispatcher.pushEvent(event<FinishedListener>(1));
    drain.drain(dispatcher, std::chrono::milliseconds(16));
    drain.drain(dispatcher, std::chrono::milliseconds(400));
    dispatcher.clearEvents();
    drain.drain(dispatcher, std::chrono::milliseconds(16));
    dispatcher.pushEvent(event<FinishedListener>(2));
    drain.drain(dispatcher, std::chrono::milliseconds(16));
    drain.drain(dispatcher, std::chrono::milliseconds(400));
    EXPECT_EQ(dispatcher.getEventCount(), 1u);
    EXPECT_EQ(drain.getCountdown(), 100);
}

} // namespace
} // namespace engine_kiro::core
