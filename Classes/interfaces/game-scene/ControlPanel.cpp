/*
 * Connects a panel of debug buttons to the game controller and stores the game as it goes on.
 * While the panel is in the scene, it listens to the game's events: those announcing a turn
 * refresh the buttons, while those reporting a move, a refresh or the end also save and may play a
 * sound. Saving a game that is over settles it too. Button handlers act on the controller first
 * and refresh the buttons last, because titles and enabled states are read from the controller,
 * the debug flag and the subpanel.
 */
#include "Classes/interfaces/game-scene/ControlPanel.hpp"

#include "Classes/common/GuidedGame.hpp"
#include "Classes/components/DataKeys.hpp"
#include "Classes/interfaces/game-scene/GameSettlement.hpp"
#include "Classes/interfaces/game-scene/nodes/LayoutBinding.hpp"
#include "Classes/interfaces/game-scene/nodes/SeatLookup.hpp"
#include "Classes/services/ServiceLocator.hpp"
#include "libraries/zo-library/Classes/ZODataInfo.hpp"
#include "rules/drel/State.hpp"
#include "rules/drel/StateListeners.hpp"

namespace drel {

namespace rules = engine_kiro::drel;
using rules::Card;
using rules::CardCollection;

namespace {

// Marks a move without a sound; afterMove takes an int and not a SoundEffect so that this value
// fits.
constexpr int kNoSound = -1;

void click() {
    ServiceLocator::getAudio()->playSoundEffect(SoundEffect::ButtonClick);
}

void setEnabledIf(stage::ui::Button* button, bool enabled) {
    // A button the layout did not bind stays null and is passed over, so callers need no check of
    // their own.
    if (button != nullptr) {
        button->setEnabled(enabled);
        button->setBright(enabled);
    }
}

} // namespace

bool ControlPanel::onAssignMember(const std::string& name, stage::Node* node) {
    // The chain ends at the first bindMember that returns true; the result is false when none of
    // the names fits.
    return bindMember(name, "panel", node, panel_) ||
           bindMember(name, "subpanel", node, subpanel_) ||
           bindMember(name, "debugButton", node, debugButton_) ||
           bindMember(name, "undoButton", node, undoButton_) ||
           bindMember(name, "controlButton", node, controlButton_) ||
           bindMember(name, "redoButton", node, redoButton_) ||
           bindMember(name, "stepButton", node, stepButton_) ||
           bindMember(name, "displayButton", node, displayButton_);
}

stage::ui::Widget::ccWidgetClickCallback
ControlPanel::onResolveClickSelector(const std::string& selector, stage::Node*) {
    using Handler = void (ControlPanel::*)();
    static const std::pair<const char*, Handler> handlers[] = {
        {"onDebugButtonPressed", &ControlPanel::onDebugButtonPressed},
        {"onControlButtonPressed", &ControlPanel::onControlButtonPressed},
        {"onUndoButtonPressed", &ControlPanel::onUndoButtonPressed},
        {"onRedoButtonPressed", &ControlPanel::onRedoButtonPressed},
        {"onStepButtonPressed", &ControlPanel::onStepButtonPressed},
        {"onDisplayButtonPressed", &ControlPanel::onDisplayButtonPressed},
    };
    for (const auto& [name, handler] : handlers) {
        if (selector == name) {
            // The init-capture copies the member pointer, since C++17 does not let a lambda
            // capture a structured binding by its plain name. The callback also holds this panel's
            // raw pointer, so it must not be called after the panel is gone.
            return [this, handler = handler](stage::Ref*) { (this->*handler)(); };
        }
    }
    return {};
}

void ControlPanel::onNodeLoaded(stage::Node*, stage::NodeLoader*) {
    requireMember(panel_, "panel");
    // The subpanel starts hidden and appears through the display button. The result of
    // requireMember guards the call when the layout has no such node.
    if (requireMember(subpanel_, "subpanel")) {
        subpanel_->setVisible(false);
    }
}

void ControlPanel::onEnter() {
    Node::onEnter();
    // Comes before handleEvents, so no event can reach settle() through save() while something
    // from earlier is still remembered.
    GameSettlement::forget();
    updateButtonState();
    handleEvents();
}

void ControlPanel::onExit() {
    // The callbacks capture this panel, so the list that owns them is given up when the panel
    // leaves the scene; onEnter builds a new one.
    listeners_.reset();
    Node::onExit();
}

void ControlPanel::resume() {
    Node::resume();
    setVisible(isKeptVisible());
}

void ControlPanel::updateButtonState() {
    rules::Controller* controller = tableController();
    // Being paused implies a controller, so the short-circuit in the next three lines also keeps a
    // null one from being used. Without a pause, undo, redo and step are all disabled.
    const bool paused = controller != nullptr && controller->isPaused();
    setEnabledIf(undoButton_, paused && controller->canUndo());
    setEnabledIf(redoButton_, paused && controller->canRedo());
    setEnabledIf(stepButton_, paused && controller->canStep());
    // Pause and the undo, redo and step buttons behind Show appear once debugging is enabled.
    if (controlButton_ != nullptr) {
        controlButton_->setVisible(debugEnabled_);
        controlButton_->setTitleText(paused ? "Resume" : "Pause");
    }
    if (displayButton_ != nullptr) {
        displayButton_->setVisible(debugEnabled_);
        displayButton_->setTitleText(subpanel_ != nullptr && subpanel_->isVisible() ? "Hide"
                                                                                    : "Show");
    }
}

void ControlPanel::save() {
    rules::State const* state = tableState();
    // The guided game is never taken up as a saved game: it would go on with chips at stake.
    if (state == nullptr || GuidedGame::isRunning()) {
        return;
    }
    zo::set<keys::SavedGame>(*state);
    // The end of a game goes to the disk as a whole, in this same save.
    if (state->isOver()) {
        const auto& events =
            engine_kiro::core::ControllerManager::getInstance().getEventDispatcher();
        // Without a dispatcher the settlement is skipped, but both keys are still written.
        if (events) {
            GameSettlement::settle(*state, *events);
        }
    }
    // A terminal state stays stored under SavedGame and is only marked as not to be continued.
    zo::set<keys::CanContinueGame>(!state->isTerminal());
}

void ControlPanel::afterMove(int soundEffect) {
    if (soundEffect != kNoSound) {
        ServiceLocator::getAudio()->playSoundEffect(static_cast<SoundEffect>(soundEffect));
    }
    // A move changes what can be undone or redone, so the buttons are brought up to date each
    // time.
    updateButtonState();
    save();
}

void ControlPanel::handleEvents() {
    // Replacing the pointer destroys any earlier list, so its callbacks do not pile up and save or
    // sound twice for one event.
    listeners_ = std::make_unique<engine_kiro::core::StateListenerList>();
    auto& list = *listeners_;
    list.addListener<rules::NewGameListener>([this](unsigned, rules::Hands, rules::DeckCards) {
        GameSettlement::forget();
        updateButtonState();
        if (panel_ != nullptr) {
            panel_->setVisible(true);
        }
        // Saved at the deal, so a game left before its first move is stored as well.
        save();
        ServiceLocator::getAnalytics()->trackGameStart("Score",
                                                       std::to_string(zo::get<keys::Difficulty>()));
    });
    // The four next-turn events refresh the buttons without a sound or a save; storing is left to
    // the events below.
    list.addListener<rules::NextTurnPlayListener>(
        [this](unsigned, CardCollection) { updateButtonState(); });
    list.addListener<rules::NextTurnDrawOrCaptureListener>(
        [this](unsigned, Card, CardCollection, CardCollection) { updateButtonState(); });
    list.addListener<rules::NextTurnShowListener>(
        [this](unsigned, CardCollection, CardCollection) { updateButtonState(); });
    list.addListener<rules::NextTurnConsignListener>(
        [this](unsigned, CardCollection, rules::TableCombinations) { updateButtonState(); });
    // From here on the events go through afterMove, so each of them saves. Consigned and shown
    // cards share the sound of a played card, and a moved card is silent.
    list.addListener<rules::CardPlayedListener>(
        [this](unsigned, Card, CardCollection, rules::PlayedCards) {
            afterMove(int(SoundEffect::CardPlayed));
        });
    list.addListener<rules::CardDrawnListener>(
        [this](unsigned, Card, rules::DeckCards, CardCollection) {
            afterMove(int(SoundEffect::CardDrawn));
        });
    list.addListener<rules::CardCapturedListener>(
        [this](unsigned, unsigned, Card, rules::PlayedCards, CardCollection) {
            afterMove(int(SoundEffect::CardCaptured));
        });
    list.addListener<rules::CardMovedListener>([this](unsigned, unsigned, Card, rules::PlayedCards,
                                                      rules::PlayedCards) { afterMove(kNoSound); });
    list.addListener<rules::CardConsignedListener>(
        [this](unsigned, unsigned, Card, CardCollection) {
            afterMove(int(SoundEffect::CardPlayed));
        });
    list.addListener<rules::DrelShownListener>(
        [this](unsigned, CardCollection) { afterMove(int(SoundEffect::CardPlayed)); });
    // Here save() finds a state that is over and settles the game as well as storing it.
    list.addListener<rules::GameOverListener>([this] { afterMove(kNoSound); });
    // A refresh brings a whole state and not a single move; it is stored like a move, but
    // silently.
    list.addListener<rules::RefreshListener>([this](rules::State const&) { afterMove(kNoSound); });
}

void ControlPanel::undo() {
    if (rules::Controller* controller = tableController()) {
        controller->undo();
        // Undo and redo each ask for a refresh afterwards; step() goes without one.
        controller->refresh();
    }
}

void ControlPanel::redo() {
    if (rules::Controller* controller = tableController()) {
        controller->redo();
        controller->refresh();
    }
}

void ControlPanel::step() {
    if (rules::Controller* controller = tableController()) {
        controller->step();
    }
}

void ControlPanel::onControlButtonPressed() {
    click();
    if (rules::Controller* controller = tableController()) {
        if (controller->isPaused()) {
            controller->resume();
        } else {
            controller->pause();
        }
        // Read back from the controller and not assumed, so the flag is set only when the pause
        // took hold, and a resume clears it.
        pausedByPanel_ = controller->isPaused();
    }
    updateButtonState();
}

void ControlPanel::onUndoButtonPressed() {
    click();
    undo();
    updateButtonState();
}

void ControlPanel::onRedoButtonPressed() {
    click();
    redo();
    updateButtonState();
}

void ControlPanel::onStepButtonPressed() {
    click();
    step();
    updateButtonState();
}

void ControlPanel::onDisplayButtonPressed() {
    click();
    if (subpanel_ != nullptr) {
        // Switched before updateButtonState, which takes the Hide or Show title from the
        // subpanel's visibility.
        subpanel_->setVisible(!subpanel_->isVisible());
    }
    updateButtonState();
}

void ControlPanel::onDebugButtonPressed() {
    click();
    debugEnabled_ = !debugEnabled_;
    if (debugButton_ != nullptr) {
        debugButton_->setTitleText(debugEnabled_ ? "Disable debug" : "Enable debug");
    }
    if (!debugEnabled_) {
        // Hiding the buttons must not leave the game paused with no way to go on.
        if (subpanel_ != nullptr) {
            subpanel_->setVisible(false);
        }
        rules::Controller* controller = tableController();
        // Only a pause made with this panel's button is lifted; a game paused by other means stays
        // paused. The controller is asked again because the game may have been resumed since.
        if (pausedByPanel_ && controller != nullptr && controller->isPaused()) {
            controller->resume();
        }
        // Cleared even when nothing was resumed, so an old pause cannot be taken for the panel's
        // own later.
        pausedByPanel_ = false;
    }
    // Must come last: it reads the debug flag, the subpanel's visibility and the pause state, all
    // of which may have just changed.
    updateButtonState();
}

} // namespace drel
