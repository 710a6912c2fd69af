#pragma once

#include "control/core/ControllerProtocol.hpp"
#include "control/core/GenericAiPack.hpp"
#include "control/core/StateTree.hpp"
#include "rules/core/GenericAi.hpp"
#include "rules/drel/Action.hpp"
#include "rules/drel/Parameter.hpp"
#include "rules/drel/State.hpp"

#include <chrono>
#include <functional>
#include <memory>

namespace engine_kiro::drel {

/// The single entry point through which the table, the human player and the computer players
/// change the game. Commands go to the state tree, their events to the dispatcher of the
/// controller manager, and the controller's delays run on that manager's scheduler.
/// Main thread only; the searches run on worker threads and come back through the pack's poll.
class Controller final : public core::ControllerProtocol {
  public:
    using Command = core::StateCommandProtocol<State>;
    using Ai = core::GenericAi<State>;
    /// Makes the search of one computer move; tests give a fake one.
    using AiFactory = std::function<std::unique_ptr<Ai>(Parameter const&)>;
    static constexpr char const* kWaitingTaskName = "waiting";

    Controller();
    explicit Controller(AiFactory aiFactory);
    ~Controller() override;

    Controller(Controller const&) = delete;
    Controller& operator=(Controller const&) = delete;

    void newGame() override;
    void continueGame() override;
    void loadGame(core::StateProtocolBase const& state) override;
    void loadGame(State const& state);
    void resume() override;
    void pause() override;
    bool isPaused() const override { return paused_; }
    bool undo() override;
    bool redo() override;
    void step() override;
    bool canUndo() const override;
    bool canRedo() const override;
    bool canStep() const override;
    void refresh() override;
    State const* getCurrentState() const override;
    void processCommand(core::detail::StateCommandProtocolBase const& command) override;
    bool canProcessCommand(core::detail::StateCommandProtocolBase const& command) const override;
    void processCommand(Command const& command);
    bool canProcessCommand(Command const& command) const;
    void think(unsigned player, std::chrono::milliseconds min,
               std::chrono::milliseconds max) override;

    void tryNextTurn();
    void nextTurn();
    void applyAction(Action const& action);
    void draw();
    void capture();
    void play(Card const& card);
    void show(Combinations const& melds);
    void consign(CardCollection const& cards);

    bool isStepping() const { return stepping_; }
    bool isWaiting() const { return waiting_; }
    core::GenericAiPack<State> const& getPack() const { return *pack_; }
    /// The search settings of a computer move with the given budget.
    static Parameter searchParameter(std::chrono::milliseconds budget);

  private:
    using Leaf = core::StateLeaf<State>;

    State const* currentState() const { return tree_->getCurrentState(); }
    bool isCurrentLeaf(std::weak_ptr<Leaf> const& leaf) const;
    /// Drops every move still being searched or already scheduled: none of them may reach a
    /// state other than the one it was computed for.
    void withdrawComputerMoves();
    void scheduleComputedMove(Action const& action, std::weak_ptr<Leaf> const& leaf,
                              std::chrono::milliseconds delay);

    bool paused_ = true;
    bool stepping_ = false;
    bool waiting_ = false;
    AiFactory aiFactory_;
    std::unique_ptr<core::StateTree<State>> tree_;
    std::unique_ptr<core::GenericAiPack<State>> pack_;
};

} // namespace engine_kiro::drel
