#pragma once

#include "control/core/StateListenerList.hpp"
#include "platform/stage/Node.hpp"
#include "platform/stage/layout/MemberVariableAssigner.hpp"
#include "platform/stage/layout/NodeLoaderListener.hpp"
#include "platform/stage/layout/SelectorResolver.hpp"
#include "platform/stage/ui/Button.hpp"

#include <memory>

namespace drel {

/// The table's hidden developer panel (pause, undo, redo, step) and, unseen, the listener that
/// plays the move sounds, saves the game after every change and reports each game's start.
/// Main thread only.
class ControlPanel : public stage::Node,
                     public stage::MemberVariableAssigner,
                     public stage::SelectorResolver,
                     public stage::NodeLoaderListener {
  public:
    STAGE_CREATE_FUNC(ControlPanel)

    /// Keeps the panel on screen on every resume (the --debug-panel option, which the scene's
    /// loader passes on).
    void setKeptVisible(bool kept) { keptVisible_ = kept; }
    bool isKeptVisible() const { return keptVisible_; }

    void updateButtonState();
    void handleEvents();
    void undo();
    void redo();
    void step();
    /// The current game under key 26; key 27 tells whether it can be continued.
    void save();

    void onDebugButtonPressed();
    void onControlButtonPressed();
    void onUndoButtonPressed();
    void onRedoButtonPressed();
    void onStepButtonPressed();
    void onDisplayButtonPressed();

    stage::Node* getPanel() const { return panel_; }
    stage::Node* getSubpanel() const { return subpanel_; }
    stage::ui::Button* getUndoButton() const { return undoButton_; }
    stage::ui::Button* getRedoButton() const { return redoButton_; }
    stage::ui::Button* getStepButton() const { return stepButton_; }
    stage::ui::Button* getControlButton() const { return controlButton_; }
    stage::ui::Button* getDisplayButton() const { return displayButton_; }
    stage::ui::Button* getDebugButton() const { return debugButton_; }

    bool onAssignMember(const std::string& name, stage::Node* node) override;
    stage::ui::Widget::ccWidgetClickCallback onResolveClickSelector(const std::string& selector,
                                                                    stage::Node* node) override;
    void onNodeLoaded(stage::Node* node, stage::NodeLoader* loader) override;
    void onEnter() override;
    void onExit() override;
    void resume() override;

  protected:
    ControlPanel() = default;

  private:
    void afterMove(int soundEffect);

    stage::Node* panel_ = nullptr;
    stage::Node* subpanel_ = nullptr;
    stage::ui::Button* debugButton_ = nullptr;
    stage::ui::Button* undoButton_ = nullptr;
    stage::ui::Button* controlButton_ = nullptr;
    stage::ui::Button* redoButton_ = nullptr;
    stage::ui::Button* stepButton_ = nullptr;
    stage::ui::Button* displayButton_ = nullptr;
    bool keptVisible_ = false;
    bool debugEnabled_ = false;
    /// Only a pause the panel made is undone when debugging is disabled (the deal and the
    /// results pause the game themselves).
    bool pausedByPanel_ = false;
    std::unique_ptr<engine_kiro::core::StateListenerList> listeners_;
};

} // namespace drel
