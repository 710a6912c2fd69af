#pragma once

#include <vector>

namespace engine_kiro::core {

/// The untyped face of a game state, so that a controller can take any state without knowing
/// its move type.
class StateProtocolBase {
public:
    virtual ~StateProtocolBase() = default;
};

/// What the tree search needs of a game state. The search works on copies of the concrete state
/// type, so a final state class lets the compiler call these directly.
template <class ActionT>
class StateProtocol : public StateProtocolBase {
public:
    using Action = ActionT;

    virtual bool isTerminal() const = 0;
    virtual int getLastPlayerIndex() const = 0;
    virtual int getNextPlayerIndex() const = 0;
    virtual unsigned getPlayerCount() const = 0;
    /// The player's points at the end of a game.
    virtual float getReward(unsigned player) const = 0;
    /// Every legal move of the player to act.
    virtual std::vector<ActionT> getActions() const = 0;
    /// Applies a move without producing events.
    virtual void applyAction(ActionT const& action) = 0;
    /// Applies one legal move chosen uniformly at random.
    virtual void applyRandomAction() = 0;
    virtual ActionT const& getLastAction() const = 0;
};

} // namespace engine_kiro::core
