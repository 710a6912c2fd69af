#pragma once

#include "control/core/StateCommandProtocol.hpp"
#include "rules/core/StateProtocol.hpp"

#include <chrono>

namespace engine_kiro::core {

/// The controller as the table sees it: the single entry point through which the game changes.
class ControllerProtocol {
  public:
    virtual ~ControllerProtocol() = default;

    virtual void newGame() = 0;
    virtual void continueGame() = 0;
    virtual void loadGame(StateProtocolBase const& state) = 0;
    virtual void resume() = 0;
    virtual void pause() = 0;
    virtual bool isPaused() const = 0;
    /// Return whether the tree moved.
    virtual bool undo() = 0;
    virtual bool redo() = 0;
    virtual void step() = 0;
    virtual bool canUndo() const = 0;
    virtual bool canRedo() const = 0;
    virtual bool canStep() const = 0;
    virtual void refresh() = 0;
    /// Null before the first game.
    virtual StateProtocolBase const* getCurrentState() const = 0;
    virtual void processCommand(detail::StateCommandProtocolBase const& command) = 0;
    virtual bool canProcessCommand(detail::StateCommandProtocolBase const& command) const = 0;
    /// Searches a move for the player to act for min(min, max) and applies it about max after
    /// the request.
    virtual void think(unsigned player, std::chrono::milliseconds min,
                       std::chrono::milliseconds max) = 0;
};

} // namespace engine_kiro::core
