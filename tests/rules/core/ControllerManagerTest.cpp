/*
 * Checks the shared controller manager: which seat it gives back for an index, and that a listener
 * list built without a dispatcher registers with the manager's own. Both tests use the same
 * singleton, so each takes its entries out again before it ends.
 */
#include "rules/core/ControllerManager.hpp"
#include "rules/core/StateListenerList.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace engine_kiro::core {
namespace {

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
    // The manager hands back the very pointer it was given, so the slot is emptied before seat, a
    // local, goes away.
    manager.resetPlayer(2, nullptr);
    EXPECT_EQ(manager.getPlayer(2), nullptr);
    seat.resetPlayerIndex();
    EXPECT_EQ(seat.getPlayerIndex(), PlayerIndexProtocol::kUnassigned);
    // Index 4 is refused on writing and on reading alike, while 2 was accepted above.
    EXPECT_THROW(manager.setPlayer(4, &seat), std::out_of_range);
    EXPECT_THROW(static_cast<void>(manager.getPlayer(4)), std::out_of_range);
}

TEST(ControllerManagerTest, ListenerListsUseTheSharedDispatcher) {
    auto& dispatcher = *ControllerManager::getInstance().getEventDispatcher();
    StateListenerList list;
    auto const& listener = list.addListener<StateListener<14>>([] {});
    EXPECT_TRUE(dispatcher.isRegistered(const_cast<detail::StateListenerBase*>(&listener)));
    list.clear();
    EXPECT_FALSE(dispatcher.isRegistered(const_cast<detail::StateListenerBase*>(&listener)));
}

} // namespace
} // namespace engine_kiro::core
