#pragma once

#include "Classes/common/KeyboardFocus.hpp"
#include "platform/stage/RefPtr.hpp"

#include <vector>

namespace stage {
class Node;
}

namespace zo::dialog {
class Dialog;
}

namespace drel {

/// Tab and Enter over the buttons of the dialog on top of the running scene: Tab moves the
/// focus ring round the buttons a click could reach, Enter presses the focused one. Before any
/// Tab the ring sits on the dialog's main button (its safe choice where chips are at stake), or
/// the first usable one, from the moment the dialog shows; a button that becomes disabled hands
/// the ring on. Keys while no dialog shows go on to the scene.
class DialogKeys {
  public:
    static constexpr const char* kNodeName = "dialog-keys";

    /// Listens for the keys while the scene runs (once per scene). With `sceneButtons` (the
    /// lobby), Tab and Enter also go over the scene's own buttons while no dialog shows.
    static void attachTo(stage::Node* scene, bool sceneButtons = false);
    /// A dialog entered its scene: the keys of that scene put the ring on it now.
    static void dialogEntered(stage::Node* dialog);
    /// The buttons of a dialog in reading order: top to bottom, then left to right.
    static std::vector<stage::ui::Widget*> buttonsOf(stage::Node* dialog);

    /// Handles a pressed key for the top dialog: Tab and Enter are taken while one shows. False
    /// when none does or the key is another.
    bool handle(stage::EventKeyboard::KeyCode code);
    /// Once a frame: follows the top dialog and keeps the one ring on the button Enter presses.
    void watch();
    /// The button wearing the ring, null when none does.
    stage::ui::Widget* getRinged() const { return ringed_.get(); }
    /// The scene whose buttons Tab and Enter reach while no dialog shows; null for none.
    void setSceneButtons(stage::Node* scene) { scene_ = scene; }

  private:
    void follow(zo::dialog::Dialog* dialog);
    void ring(stage::ui::Widget* widget);
    zo::dialog::Dialog* runningTop() const;
    bool handleScene(KeyboardCommand command);

    stage::RefPtr<zo::dialog::Dialog> dialog_;
    stage::RefPtr<stage::ui::Widget> ringed_;
    ButtonFocus focus_;
    bool chosen_ = false;          // the player moved the ring with Tab
    stage::Node* scene_ = nullptr; // the scene this listens in, which outlives it
    ButtonFocus sceneFocus_;
};

} // namespace drel
