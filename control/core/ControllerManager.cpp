#include "control/core/ControllerManager.hpp"

#include <utility>

namespace engine_kiro::core {

ControllerManager& ControllerManager::getInstance() {
    static ControllerManager instance;
    return instance;
}

ControllerManager::ControllerManager()
    : eventDispatcher_(std::make_unique<EventDispatcher>()),
      scheduler_(std::make_unique<Scheduler>()) {}

ControllerManager::~ControllerManager() {
    controller_.reset();
    scheduler_.reset();
    eventDispatcher_.reset();
}

void ControllerManager::setController(std::unique_ptr<ControllerProtocol> controller) {
    // The old controller is destroyed while the slot already holds the new one, so that code
    // run by its destructor never finds a half-destroyed controller installed.
    auto previous = std::exchange(controller_, std::move(controller));
    previous.reset();
}

void ControllerManager::resetController() {
    auto previous = std::move(controller_);
    previous.reset();
}

detail::CardPlayerProtocolBase* ControllerManager::getPlayer(unsigned index) const {
    return players_.at(index);
}

void ControllerManager::setPlayer(unsigned index, detail::CardPlayerProtocolBase* player) {
    players_.at(index) = player;
}

void ControllerManager::resetPlayer(unsigned index, detail::CardPlayerProtocolBase* /*player*/) {
    players_.at(index) = nullptr;
}

} // namespace engine_kiro::core
