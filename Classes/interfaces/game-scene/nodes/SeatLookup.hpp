#pragma once

#include "control/core/ControllerManager.hpp"
#include "control/drel/Controller.hpp"
#include "rules/drel/CardPlayerProtocol.hpp"

namespace drel {

/// Where the seat of `player` draws `card`, through the controller manager's seat registry; the
/// neutral placement when no seat is registered there.
inline engine_kiro::core::Transformation seatTransformation(unsigned player,
                                                            engine_kiro::drel::Card card) {
    auto& manager = engine_kiro::core::ControllerManager::getInstance();
    if (player >= engine_kiro::core::ControllerManager::kPlayerCount) {
        return {};
    }
    auto* seat = manager.getPlayer(player);
    if (seat == nullptr) {
        return {};
    }
    return seat->getTransformation(engine_kiro::drel::xform::CardPosition(card));
}

/// The game controller of the table, or null when none is installed.
inline engine_kiro::drel::Controller* tableController() {
    return dynamic_cast<engine_kiro::drel::Controller*>(
        engine_kiro::core::ControllerManager::getInstance().getController().get());
}

/// The current game, or null.
inline engine_kiro::drel::State const* tableState() {
    auto* controller = tableController();
    return controller ? controller->getCurrentState() : nullptr;
}

} // namespace drel
