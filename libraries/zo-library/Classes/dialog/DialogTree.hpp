#pragma once

#include "libraries/zo-library/Classes/dialog/Command.hpp"
#include "libraries/zo-library/Classes/dialog/Dialog.hpp"
#include "platform/stage/RefPtr.hpp"
#include "platform/stage/Scene.hpp"

#include <deque>
#include <memory>
#include <vector>

namespace zo::dialog {

/// Keeps a dialog alive while it is on the stack.
struct Guard {
    stage::RefPtr<Dialog> dialog;
};

/// The dialog stack of one scene. Showing and hiding are serialised: while a dialog animates in
/// or out the tree is locked and further requests wait in the queue, which is processed one
/// command at a time whenever an animation ends. Main thread only.
class DialogTree {
  public:
    explicit DialogTree(stage::Scene* scene);
    ~DialogTree();
    DialogTree(const DialogTree&) = delete;
    DialogTree& operator=(const DialogTree&) = delete;

    void pushDialog(Dialog* dialog);
    void pushDialog(Dialog* dialog, unsigned level);
    /// A hide of a dialog that is neither shown nor on its way is dropped: kept, it would take the
    /// dialog away again the next time it is shown. So is a show of a dialog that is shown.
    void popDialog(Dialog* dialog);
    /// Hides the top dialog; nothing when the stack is empty.
    void popDialog();

    Dialog* getTopDialog() const;
    /// Levels count from 1; TopLevel gives the top. Null when there is no such dialog.
    Dialog* getDialog(unsigned level) const;
    unsigned getLevel() const { return level_; }
    /// Whether the dialog is on the stack (shown or on its way out).
    bool contains(const Dialog* dialog) const;
    /// The top dialog's container, or the scene when no dialog is shown.
    stage::Node* getRunningNode() const;
    stage::Scene* getScene() const { return scene_; }

    bool isLocked() const { return locker_ != nullptr; }
    void lock(Dialog* dialog);
    void unlock(Dialog* dialog);
    /// Forgets the stack and the queue (the dialogs stay where they are).
    void reset();
    /// Lets go of a dialog that another scene's stack is about to show: its queued requests go,
    /// an animation still running for it no longer completes here, the dialogs shown over it are
    /// taken away, and what it covered here runs again.
    void release(Dialog* dialog);
    std::size_t getQueuedCount() const { return queue_.size(); }

  private:
    void enqueue(CommandType type, Dialog* dialog, unsigned level);
    void processQueue();
    bool canCarryOut(const Command& command) const;
    void carryOutPush(const Command& command);
    void carryOutPop(const Command& command);
    void finishPush(Dialog* dialog);
    void finishPop(Dialog* dialog);
    /// Plays the transitions and then `completion` on the dialog's action runner; the completion
    /// also runs (once) if the sequence is dropped before it ends.
    void play(Dialog* dialog,
              const std::vector<stage::RefPtr<stage::FiniteTimeAction>>& transitions,
              void (DialogTree::*completion)(Dialog*));
    static void pauseTree(stage::Node* root, Dialog* dialog);
    static void resumeTree(stage::Node* root, Dialog* dialog);

    stage::Scene* scene_;
    unsigned level_ = 0;
    Dialog* locker_ = nullptr;
    /// The dialog being hidden, still on the stack until its hiding transitions end.
    const Dialog* leaving_ = nullptr;
    std::deque<Command> queue_;
    std::vector<Guard> stack_;
    /// Takes the top dialog off the stack without playing anything.
    void forgetTop();
    /// The animation in progress. Its completion holds this weakly, so a completion that outlives
    /// its tree, or its dialog's stay in this tree, does nothing.
    std::shared_ptr<bool> playing_;
};

} // namespace zo::dialog
