/*
 * Covers how a StateEvent carries its payload to a StateListener. The event stores the values,
 * canDispatch() accepts only the exact listener type, and dispatch() passes the values to the
 * callback. Both sides report the id given as the listener's first template argument.
 */
#include "rules/core/StateEvent.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine_kiro::core::make_state_event;
using engine_kiro::core::make_state_listener;
using engine_kiro::core::StateEvent;
using engine_kiro::core::StateListener;

using CountListener = StateListener<3, unsigned, std::vector<int> const&>;
using NameListener = StateListener<4, std::string>;
using EmptyListener = StateListener<14>;

// A listener type derived from another one with the same id must not receive its events.
class DerivedCountListener : public CountListener {
  public:
    using CountListener::CountListener;
};

TEST(StateEventTest, DeliversStoredCopiesInPayloadOrder) {
    std::vector<int> values{1, 2, 3};
    auto event = make_state_event<CountListener>(7u, values);
    // The listener takes the vector by reference, but the event must own a copy. Emptying the
    // source would otherwise empty what is delivered.
    values.clear();

    unsigned seen = 0;
    std::vector<int> seenValues;
    CountListener listener([&](unsigned n, std::vector<int> const& v) {
        seen = n;
        seenValues = v;
    });
    ASSERT_TRUE(event->canDispatch(&listener));
    event->dispatch(&listener);
    EXPECT_EQ(seen, 7u);
    EXPECT_EQ(seenValues, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(event->getId(), 3u);
    EXPECT_EQ(listener.getId(), 3u);
}

TEST(StateEventTest, OnlyTheExactListenerTypeTakesTheEvent) {
    auto event = make_state_event<CountListener>(1u, std::vector<int>{});
    int calls = 0;
    NameListener other([&](std::string) { ++calls; });
    DerivedCountListener derived([&](unsigned, std::vector<int> const&) { ++calls; });
    EXPECT_FALSE(event->canDispatch(nullptr));
    EXPECT_FALSE(event->canDispatch(&other));
    // This listener has id 3 and is a CountListener by inheritance, so neither an id comparison
    // nor a dynamic_cast would be enough to refuse it.
    EXPECT_FALSE(event->canDispatch(&derived));
    // dispatch() must check the type itself and ignore a mismatch or null, since callers may skip
    // canDispatch().
    event->dispatch(&other);
    event->dispatch(&derived);
    event->dispatch(nullptr);
    EXPECT_EQ(calls, 0);
}

TEST(StateEventTest, EventWithoutPayloadAndListenerFactory) {
    int calls = 0;
    auto listener = make_state_listener<EmptyListener>([&] { ++calls; });
    StateEvent<EmptyListener> event;
    EXPECT_EQ(event.getId(), 14u);
    event.dispatch(listener.get());
    EXPECT_EQ(calls, 1);
}

TEST(StateEventTest, ListenerWithoutCallbackIgnoresEvents) {
    // With no callback to call, dispatch() must do nothing and leave the payload readable.
    NameListener listener(nullptr);
    StateEvent<NameListener> event(std::string("x"));
    event.dispatch(&listener);
    EXPECT_EQ(event.get<0>(), "x");
}

} // namespace
