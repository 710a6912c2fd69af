#pragma once

#include "control/core/ControllerProtocol.hpp"
#include "control/core/Scheduler.hpp"
#include "rules/core/CardPlayerProtocol.hpp"
#include "rules/core/EventDispatcher.hpp"

#include <array>
#include <memory>

namespace engine_kiro::core {

/// The meeting point of the game control for the whole process: the current controller, the
/// one event dispatcher, the scheduler of the controller's delays and the four seats.
class ControllerManager {
  public:
    static constexpr unsigned kPlayerCount = 4;

    static ControllerManager& getInstance();

    ControllerManager();
    /// The controller goes first, so that it can still unschedule its tasks.
    ~ControllerManager();

    ControllerManager(ControllerManager const&) = delete;
    ControllerManager& operator=(ControllerManager const&) = delete;

    std::unique_ptr<ControllerProtocol> const& getController() const { return controller_; }
    void setController(std::unique_ptr<ControllerProtocol> controller);
    void resetController();

    std::unique_ptr<EventDispatcher> const& getEventDispatcher() const { return eventDispatcher_; }
    std::unique_ptr<Scheduler> const& getScheduler() const { return scheduler_; }

    /// Seat indices above 3 throw std::out_of_range.
    detail::CardPlayerProtocolBase* getPlayer(unsigned index) const;
    void setPlayer(unsigned index, detail::CardPlayerProtocolBase* player);
    void resetPlayer(unsigned index, detail::CardPlayerProtocolBase* player);

  private:
    std::unique_ptr<ControllerProtocol> controller_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    std::unique_ptr<Scheduler> scheduler_;
    std::array<detail::CardPlayerProtocolBase*, kPlayerCount> players_{};
};

/// A mixin for the table's classes that talk to the game control.
class ControllerListenerProtocol {
  public:
    virtual ~ControllerListenerProtocol() = default;
    ControllerManager& getControllerManager() const { return ControllerManager::getInstance(); }
};

} // namespace engine_kiro::core
