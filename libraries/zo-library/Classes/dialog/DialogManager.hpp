#pragma once

#include "libraries/zo-library/Classes/dialog/DialogTree.hpp"
#include "platform/stage/RefPtr.hpp"
#include "platform/stage/Scene.hpp"

#include <map>
#include <memory>

namespace zo::dialog {

/// The dialog stacks of all scenes, one per scene, created on first request. Requests without a
/// scene go to the running scene (during a transition, to the scene being entered); a hide goes to
/// the scene the dialog is shown in. A dialog is on one stack at a time: shown on another scene,
/// it leaves the stack it was on. Trees of scenes that have been replaced and released are
/// dropped every frame. Main thread only.
class DialogManager {
  public:
    static DialogManager& getInstance();
    DialogManager(const DialogManager&) = delete;
    DialogManager& operator=(const DialogManager&) = delete;

    void pushDialog(Dialog* dialog);
    void pushDialog(Dialog* dialog, unsigned level);
    void popDialog(Dialog* dialog);
    void popDialog();
    Dialog* getDialog(unsigned level);
    Dialog* getTopDialog();
    unsigned getTopDialogLevel();

    /// The tree of the running scene, or during a transition of the scene being entered; null
    /// when no scene runs.
    DialogTree* getCurrentTree();
    DialogTree* getTree(stage::Scene* scene);
    /// Drops the trees whose scene only this manager still holds.
    void updateTree();
    std::size_t getTreeCount() const { return trees_.size(); }
    /// Drops every tree at once (for a clean exit and for tests); pending completions then do
    /// nothing.
    void removeAllTrees();
    /// Makes every tree but `keeper` let go of the dialog (it is being shown on keeper's scene).
    void releaseElsewhere(Dialog* dialog, const DialogTree* keeper);

    static constexpr const char* UpdateKey = "___update";

  private:
    DialogManager() = default;
    ~DialogManager();
    void ensureScheduled();
    /// The tree of the scene the dialog is shown in, else the running scene's.
    DialogTree* treeHolding(Dialog* dialog);

    struct Entry {
        stage::RefPtr<stage::Scene> scene;
        std::unique_ptr<DialogTree> tree;
    };
    std::map<const stage::Scene*, Entry> trees_;
};

} // namespace zo::dialog
