/*
 * Runs one game as a chain of states: a command makes the next leaf of the tree, its events go to
 * the dispatcher, and unless paused an event for the next turn follows. A computer move takes a
 * longer path over several scheduler passes: think starts a search, the pack delivers its result,
 * a named one-shot task waits out the remaining time, and applyAction turns the move into an
 * ordinary command. Undo and redo move along the chain without a command and push no turn event,
 * so play goes on only with a later resume, step or command.
 */
#include "control/drel/Controller.hpp"

#include "control/core/ControllerManager.hpp"
#include "control/drel/command/Commands.hpp"
#include "rules/core/AssertionLog.hpp"
#include "rules/drel/AiFactory.hpp"

#include <algorithm>

namespace engine_kiro::drel {

namespace {

core::EventDispatcher& dispatcher() {
    return *core::ControllerManager::getInstance().getEventDispatcher();
}

core::Scheduler& scheduler() {
    return *core::ControllerManager::getInstance().getScheduler();
}

std::unique_ptr<Controller::Ai> createSearch(Parameter const& parameter) {
    return std::make_unique<Controller::Ai>(createAi(parameter));
}

} // namespace

Controller::Controller() : Controller(createSearch) {}

// Building the pack already registers its poll with the shared scheduler, or leaves that to the
// first compute if another pack still holds the task name.
Controller::Controller(AiFactory aiFactory)
    : aiFactory_(std::move(aiFactory)), tree_(core::StateTree<State>::create()),
      pack_(std::make_unique<core::GenericAiPack<State>>()) {}

Controller::~Controller() {
    // The waiting task captures this controller, so it has to leave the scheduler before the
    // members it uses are destroyed.
    withdrawComputerMoves();
    // Waits for a search that still runs.
    pack_.reset();
    tree_.reset();
}

Parameter Controller::searchParameter(std::chrono::milliseconds budget) {
    return Parameter::forBudget(budget);
}

void Controller::newGame() {
    processCommand(command::NewGame());
}

void Controller::continueGame() {
    State const* state = currentState();
    if (state == nullptr) {
        KIRO_LOG_ASSERTION();
        return;
    }
    // Undo may still step back from the new deal to the finished game, but no further: the
    // games before it would otherwise pile up for as long as the table is played.
    tree_->forgetEarlierLeaves();
    processCommand(command::ContinueGame(*state));
}

void Controller::loadGame(core::StateProtocolBase const& state) {
    auto const* typed = dynamic_cast<State const*>(&state);
    if (typed == nullptr) {
        KIRO_LOG_ASSERTION();
        return;
    }
    loadGame(*typed);
}

void Controller::loadGame(State const& state) {
    // Loading is a command too, so the loaded state becomes a new leaf and undo can return to the
    // game before it.
    processCommand(command::LoadGame(state));
}

void Controller::resume() {
    paused_ = false;
    tryNextTurn();
}

// Holds back only the turn events. A search under way or a move already waiting still gets
// applied, but no turn event follows it.
void Controller::pause() {
    paused_ = true;
}

bool Controller::undo() {
    if (!canUndo()) {
        KIRO_LOG_ASSERTION();
        return false;
    }
    tree_->undo();
    // The leaf check alone would not do here: undo followed by redo makes the same leaf current
    // again, and an old search would pass it.
    withdrawComputerMoves();
    dispatcher().clearEvents();
    stepping_ = false;
    return true;
}

bool Controller::redo() {
    if (!canRedo()) {
        KIRO_LOG_ASSERTION();
        return false;
    }
    tree_->redo();
    withdrawComputerMoves();
    dispatcher().clearEvents();
    stepping_ = false;
    return true;
}

void Controller::step() {
    if (currentState() == nullptr) {
        KIRO_LOG_ASSERTION();
        return;
    }
    // Calls nextTurn directly, so a single turn is announced even while paused.
    stepping_ = true;
    nextTurn();
}

bool Controller::canUndo() const {
    auto const leaf = tree_->getCurrentLeaf();
    auto const parent = leaf ? std::static_pointer_cast<Leaf>(leaf->getParent()) : nullptr;
    // The tree's root is an empty leaf. After the first deal the chain is root, deal: a parent
    // exists but has no state, so undo is refused; one command later it is allowed.
    return parent && parent->hasState();
}

bool Controller::canRedo() const {
    auto const leaf = tree_->getCurrentLeaf();
    auto const child = leaf ? std::static_pointer_cast<Leaf>(leaf->getChild()) : nullptr;
    return child && child->hasState();
}

bool Controller::canStep() const {
    State const* state = currentState();
    return !stepping_ && state != nullptr && !state->isOver();
}

void Controller::refresh() {
    State const* state = currentState();
    if (state == nullptr) {
        KIRO_LOG_ASSERTION();
        return;
    }
    dispatcher().clearEvents();
    dispatcher().dispatchEvent(core::make_state_event<RefreshListener>(*state));
}

State const* Controller::getCurrentState() const {
    State const* state = currentState();
    if (state == nullptr) {
        KIRO_LOG_ASSERTION();
    }
    return state;
}

void Controller::processCommand(core::detail::StateCommandProtocolBase const& command) {
    auto const* typed = dynamic_cast<Command const*>(&command);
    if (typed == nullptr) {
        KIRO_LOG_ASSERTION();
        return;
    }
    processCommand(*typed);
}

bool Controller::canProcessCommand(core::detail::StateCommandProtocolBase const& command) const {
    auto const* typed = dynamic_cast<Command const*>(&command);
    return typed != nullptr && canProcessCommand(*typed);
}

// Does not ask canProcess itself, so callers check first. The events of the change are pushed
// before the turn event that follows from the new state.
void Controller::processCommand(Command const& command) {
    dispatcher().pushEvents(tree_->processCommand(command));
    tryNextTurn();
}

bool Controller::canProcessCommand(Command const& command) const {
    return command.canProcess(currentState());
}

void Controller::tryNextTurn() {
    if (!paused_) {
        nextTurn();
    }
}

void Controller::nextTurn() {
    State const* state = currentState();
    if (state == nullptr) {
        KIRO_LOG_ASSERTION();
        return;
    }
    if (!state->isOver()) {
        dispatcher().pushEvent(state->nextTurnEvent());
    }
}

void Controller::think(unsigned /*player*/, std::chrono::milliseconds min,
                       std::chrono::milliseconds max) {
    State const* current = currentState();
    if (current == nullptr || current->isOver()) {
        KIRO_LOG_ASSERTION();
        return;
    }
    State const copy = *current;
    // With min 500 and max 2000 the search gets 500 ms and the move then waits 1500; with min 3000
    // and max 1000 it gets 1000 and waits 0. The wait is never negative, as the budget cannot
    // exceed max.
    auto const budget = std::min(min, max);
    auto search = aiFactory_(searchParameter(budget));
    if (!search) {
        KIRO_LOG_ASSERTION();
        return;
    }
    search->computeMove(copy);
    // Must come before compute, since cancelAll marks whatever the pack holds, the new search
    // included. Coming after the factory check, it leaves an earlier move in place when no search
    // could be made.
    withdrawComputerMoves();
    std::weak_ptr<Leaf> const leaf = tree_->getCurrentLeaf();
    auto const delay = max - budget;
    pack_->compute(
        std::move(search),
        [this, leaf, delay](Action const& action) {
            // A command may have moved the game on during the search; the move then belongs to an
            // old state and is dropped.
            if (!isCurrentLeaf(leaf)) {
                return;
            }
            scheduleComputedMove(action, leaf, delay);
        },
        std::chrono::milliseconds(0));
}

void Controller::scheduleComputedMove(Action const& action, std::weak_ptr<Leaf> const& leaf,
                                      std::chrono::milliseconds delay) {
    bool const scheduled = scheduler().scheduleOnce(
        kWaitingTaskName,
        [this, action, leaf](std::chrono::milliseconds) {
            if (isCurrentLeaf(leaf)) {
                applyAction(action);
            } else {
                waiting_ = false;
            }
        },
        delay);
    if (!scheduled) {
        // Another move still holds the name: dropping this one would stall the game silently.
        KIRO_LOG_ASSERTION();
        return;
    }
    // canStep can be true again from here on, while the move is still waiting.
    stepping_ = false;
    // Records that the task name is held by this controller, so that withdrawComputerMoves does
    // not unschedule another controller's move.
    waiting_ = true;
}

// An expired leaf locks to null and never matches, so a freed branch cannot be mistaken for the
// current one.
bool Controller::isCurrentLeaf(std::weak_ptr<Leaf> const& leaf) const {
    auto const expected = leaf.lock();
    return expected != nullptr && expected == tree_->getCurrentLeaf();
}

void Controller::withdrawComputerMoves() {
    pack_->cancelAll();
    if (waiting_) {
        scheduler().unschedule(kWaitingTaskName);
        waiting_ = false;
    }
}

void Controller::applyAction(Action const& action) {
    // The task is spending its only call, so there is nothing left to withdraw.
    waiting_ = false;
    switch (action.getType()) {
    case Action::Type::Draw:
        draw();
        break;
    case Action::Type::Capture:
        capture();
        break;
    case Action::Type::Play:
        play(action.getCard());
        break;
    case Action::Type::Show:
        show(action.getCombinations());
        break;
    case Action::Type::Consign:
        consign(action.getCardCollection());
        break;
    // No command is run, so the state stays as it is and no turn event follows.
    case Action::Type::Null:
        break;
    }
}

void Controller::draw() {
    processCommand(command::Draw());
}

void Controller::capture() {
    processCommand(command::Capture());
}

void Controller::play(Card const& card) {
    processCommand(command::Play(card));
}

void Controller::show(Combinations const& melds) {
    processCommand(command::Show(melds));
}

void Controller::consign(CardCollection const& cards) {
    processCommand(command::Consign(cards));
}

} // namespace engine_kiro::drel
