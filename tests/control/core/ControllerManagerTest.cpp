/*
 * Exercises the shared manager: its seats by index, its event dispatcher as used by listener
 * lists, and what happens to scheduled work when a controller goes away in the middle of a
 * scheduler pass. The manager is a single instance that outlives each test, so whatever a test
 * puts into it has to be taken out again.
 */
#include "control/core/ControllerManager.hpp"
#include "control/core/StateListenerList.hpp"
#include "control/drel/Controller.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>

namespace engine_kiro::core {
namespace {

// Supplies a default transformation just so that a seat can be created; the tests use its player
// index alone.
class TestSeat : public detail::CardPlayerProtocolBase {
  public:
    Transformation getTransformation(TransformationArgumentProtocol const&) const override {
        return {};
    }
};

TEST(ControllerManagerTest, SeatsByIndex) {
    auto& manager = ControllerManager::getInstance();
    EXPECT_EQ(&manager, &ControllerManager::getInstance());
    TestSeat seat;
    EXPECT_EQ(seat.getPlayerIndex(), PlayerIndexProtocol::kUnassigned);
    seat.setPlayerIndex(2);
    manager.setPlayer(2, &seat);
    EXPECT_EQ(manager.getPlayer(2), &seat);
    // The seat is a local variable while the manager lives on, so the slot is emptied before the
    // seat goes out of scope.
    manager.resetPlayer(2, nullptr);
    EXPECT_EQ(manager.getPlayer(2), nullptr);
    seat.resetPlayerIndex();
    EXPECT_EQ(seat.getPlayerIndex(), PlayerIndexProtocol::kUnassigned);
    // Index 4 is already out of range, and both the setter and the getter must throw instead of
    // touching a slot.
    EXPECT_THROW(manager.setPlayer(4, &seat), std::out_of_range);
    EXPECT_THROW(static_cast<void>(manager.getPlayer(4)), std::out_of_range);
}

TEST(ControllerManagerTest, ListenerListsUseTheSharedDispatcher) {
    auto& dispatcher = *ControllerManager::getInstance().getEventDispatcher();
    StateListenerList list;
    auto const& listener = list.addListener<StateListener<14>>([] {});
    // addListener hands back a const reference, while the dispatcher looks listeners up by
    // non-const pointer.
    EXPECT_TRUE(dispatcher.isRegistered(const_cast<detail::StateListenerBase*>(&listener)));
    list.clear();
    // After clear() the reference serves only as an address to look up.
    EXPECT_FALSE(dispatcher.isRegistered(const_cast<detail::StateListenerBase*>(&listener)));
}

// The game scene replaces or resets the controller when it leaves, which may happen from inside a
// scheduler pass; the old controller's poll and delays must not run later in that pass.
TEST(ControllerManagerTest, ControllerReplacedOrResetInsideAPassIsNotCalledAgain) {
    auto& manager = ControllerManager::getInstance();
    Scheduler& scheduler = *manager.getScheduler();
    for (bool const replace : {true, false}) {
        SCOPED_TRACE(replace ? "replaced" : "reset");
        manager.setController(std::make_unique<drel::Controller>());
        manager.getController()->newGame();
        int left = 0;
        // Several leaving tasks, so that the walk meets the old pack's poll after one of them
        // whatever the order of the map.
        for (int i = 0; i < 8; ++i) {
            // Each task needs its own name, since the scheduler refuses a name that is already
            // taken.
            scheduler.scheduleOnce(
                "leave-" + std::to_string(i),
                [&, replace](std::chrono::milliseconds) {
                    ++left;
                    if (replace) {
                        // Runs in each of the eight tasks, so one pass replaces the controller
                        // eight times over.
                        manager.setController(std::make_unique<drel::Controller>());
                    } else {
                        manager.resetController();
                    }
                },
                std::chrono::milliseconds(0));
        }
        // With no delay all eight tasks run in the first pass; the second shows that none of them
        // runs again.
        scheduler.process(std::chrono::milliseconds(16));
        scheduler.process(std::chrono::milliseconds(16));
        EXPECT_EQ(left, 8);
        EXPECT_EQ(manager.getController() != nullptr, replace);
        manager.resetController();
        manager.getEventDispatcher()->clearEvents();
        scheduler.process(std::chrono::milliseconds(16));
        // With the controller reset, its poll must be gone from the shared scheduler as well, or
        // it would run on into later tests.
        EXPECT_FALSE(scheduler.isScheduled(GenericAiPack<drel::State>::kTaskName));
    }
}

} // namespace
} // namespace engine_kiro::core
