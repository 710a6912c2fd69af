/*
 * Runs one scene's dialog stack as a small state machine. Each request is queued, and the first
 * one that the current depth allows is carried out under a lock. Its transitions play, and the
 * finishing step releases the lock and looks at the queue again. Hooks and callbacks run while the
 * lock is held, so requests they make on this tree wait their turn. The level counter moves
 * together with the stack, and containers nest, each one inside the container of the dialog below.
 */
#include "libraries/zo-library/Classes/dialog/DialogTree.hpp"

#include "libraries/zo-library/Classes/dialog/DialogComponent.hpp"
#include "libraries/zo-library/Classes/dialog/DialogManager.hpp"
#include "platform/stage/InstantActions.hpp"
#include "platform/stage/IntervalActions.hpp"
#include "platform/stage/Log.hpp"
#include "platform/stage/Ref.hpp"

#include <algorithm>
#include <functional>

namespace zo::dialog {
namespace {

// Runs its function once: when asked, or at the latest when the last holder lets it go.
class OnceGuard {
  public:
    explicit OnceGuard(std::function<void()> function) : function_(std::move(function)) {}
    OnceGuard(const OnceGuard&) = delete;
    OnceGuard& operator=(const OnceGuard&) = delete;
    // Covers a sequence that is stopped or destroyed early: its last reference goes and the
    // completion still runs, so the tree does not stay locked.
    ~OnceGuard() { run(); }

    void run() {
        if (function_) {
            // Moved out and cleared before the call, so that a nested run, or the destructor later
            // on, finds nothing left to do.
            std::function<void()> function = std::move(function_);
            function_ = nullptr;
            function();
        }
    }

  private:
    std::function<void()> function_;
};

// A dialog that leaves its stack lives on to the end of the frame, like anything just created:
// the code that hid it (often its own button's handler) may still be running on it.
void keepUntilEndOfFrame(Dialog* dialog) {
    dialog->retain();
    stage::ReleasePool::getInstance().add(dialog);
}

} // namespace

DialogTree::DialogTree(stage::Scene* scene) : scene_(scene) {}

// Members are destroyed in reverse order, so playing_, declared last, goes first. Completions set
// off by the release of the stack's dialogs then find it expired and do not touch the dying tree.
DialogTree::~DialogTree() = default;

void DialogTree::pushDialog(Dialog* dialog) {
    pushDialog(dialog, Dialog::TopLevel);
}

void DialogTree::pushDialog(Dialog* dialog, unsigned level) {
    enqueue(CommandType::Push, dialog, level);
}

void DialogTree::popDialog(Dialog* dialog) {
    if (dialog) {
        // Uses the dialog's recorded level, which the push rewrites to its real position, so the
        // hide fits once the dialog is on top.
        enqueue(CommandType::Pop, dialog, dialog->getDialogLevel());
    } else {
        STAGE_LOG_ERROR();
    }
}

void DialogTree::popDialog() {
    if (Dialog* top = getTopDialog()) {
        popDialog(top);
    }
}

Dialog* DialogTree::getTopDialog() const {
    return stack_.empty() ? nullptr : stack_.back().dialog.get();
}

Dialog* DialogTree::getDialog(unsigned level) const {
    if (level == Dialog::TopLevel) {
        return getTopDialog();
    }
    if (level == 0 || level > stack_.size()) {
        return nullptr;
    }
    return stack_[level - 1].dialog.get();
}

bool DialogTree::contains(const Dialog* dialog) const {
    return std::any_of(stack_.begin(), stack_.end(),
                       [dialog](const Guard& guard) { return guard.dialog.get() == dialog; });
}

stage::Node* DialogTree::getRunningNode() const {
    if (Dialog* top = getTopDialog()) {
        if (stage::Node* container = top->getContainer()) {
            return container;
        }
    }
    return scene_;
}

void DialogTree::lock(Dialog* dialog) {
    STAGE_ASSERT(locker_ == nullptr);
    locker_ = dialog;
}

void DialogTree::unlock(Dialog* dialog) {
    STAGE_ASSERT(locker_ == dialog);
    if (locker_ == dialog) {
        locker_ = nullptr;
    }
}

void DialogTree::reset() {
    // First, so that completions set off by clearing the queue and the stack do nothing.
    playing_.reset();
    queue_.clear();
    stack_.clear();
    level_ = 0;
    locker_ = nullptr;
    leaving_ = nullptr;
}

// With A, B and C on the stack, releasing A takes off C, then B, then A, and resumes the scene.
// A's own container stays attached; the stack that shows A next moves it.
void DialogTree::release(Dialog* dialog) {
    const stage::RefPtr<Dialog> keepAlive(dialog);
    std::erase_if(queue_,
                  [dialog](const Command& queued) { return queued.dialog.get() == dialog; });
    if (contains(dialog)) {
        // The dialogs shown over it sit in its container: they cannot go along with it.
        while (getTopDialog() != dialog) {
            const stage::RefPtr<Dialog> above(getTopDialog());
            forgetTop();
            // A hide still queued for it would take it away again the next time it is shown.
            std::erase_if(queue_, [&above](const Command& queued) {
                return queued.dialog.get() == above.get();
            });
            if (stage::Node* container = above->getContainer()) {
                container->removeFromParent();
            }
        }
        forgetTop();
        stage::Node* uncovered = getRunningNode();
        // A scene that is not running resumes its nodes itself when it enters again.
        if (uncovered->isRunning()) {
            resumeTree(uncovered, dialog);
        }
    }
    processQueue();
}

// The stack must not be empty. If the top dialog holds the lock, its completion is cancelled, and
// the lock is opened here because no finishing step will do it.
void DialogTree::forgetTop() {
    Dialog* top = getTopDialog();
    if (locker_ == top) {
        playing_.reset();
        locker_ = nullptr;
    }
    if (leaving_ == top) {
        leaving_ = nullptr;
    }
    top->setActive(false);
    keepUntilEndOfFrame(top);
    stack_.pop_back();
    --level_;
}

void DialogTree::enqueue(CommandType type, Dialog* dialog, unsigned level) {
    if (!dialog) {
        STAGE_LOG_ERROR();
        return;
    }
    // The level is not compared: a second show of the same dialog at another level is dropped and
    // the first request's level stands.
    const bool duplicate = std::any_of(queue_.begin(), queue_.end(), [&](const Command& queued) {
        return queued.type == type && queued.dialog.get() == dialog;
    });
    const bool pushQueued = std::any_of(queue_.begin(), queue_.end(), [&](const Command& queued) {
        return queued.type == CommandType::Push && queued.dialog.get() == dialog;
    });
    // A dialog on its way out counts as gone, so it can be asked to show again before its hiding
    // has ended.
    const bool staying = contains(dialog) && dialog != leaving_;
    // A show of a shown dialog, or a hide of one that is not (or no longer) coming, is dropped.
    const bool pointless = type == CommandType::Push ? staying : !staying && !pushQueued;
    if (!duplicate && !pointless) {
        stage::Node* container = type == CommandType::Push ? dialog->ensureContainer() : nullptr;
        queue_.push_back(Command{type, dialog, level, container});
    }
    processQueue();
}

// At level 2 a show fits if it asks for level 3 or TopLevel. A hide fits only for the top dialog,
// so a hide of one further down waits until those above it have gone.
bool DialogTree::canCarryOut(const Command& command) const {
    const bool anyLevel = command.level == Dialog::TopLevel;
    if (command.type == CommandType::Push) {
        return anyLevel || command.level == level_ + 1;
    }
    return (anyLevel || command.level == level_) && command.dialog.get() == getTopDialog();
}

void DialogTree::processQueue() {
    if (isLocked()) {
        return;
    }
    // Not simply the front: on an empty stack, a waiting show for level 2 does not block a later
    // show for level 1, and it fits once that one is up.
    const auto found = std::find_if(queue_.begin(), queue_.end(),
                                    [this](const Command& c) { return canCarryOut(c); });
    if (found == queue_.end()) {
        return;
    }
    // Copied before the erase, which destroys the queued one; the copy keeps the dialog and its
    // container alive while the command runs.
    const Command command = *found;
    queue_.erase(found);
    if (command.type == CommandType::Push) {
        carryOutPush(command);
    } else {
        carryOutPop(command);
    }
}

void DialogTree::carryOutPush(const Command& command) {
    Dialog* dialog = command.dialog.get();
    // A dialog comes to this stack with nothing left of another scene's: no animation that would
    // complete there, no place on that stack.
    DialogManager::getInstance().releaseElsewhere(dialog, this);
    // Locked before the first hook, so that a show or hide requested there is queued and not
    // started halfway through this one.
    lock(dialog);
    dialog->onDialogWillShow();
    // Taken before the dialog joins the stack; afterwards the running node would be the dialog's
    // own container. Pausing before the container is attached also keeps a newly added dialog
    // running.
    stage::Node* covered = getRunningNode();
    pauseTree(covered, dialog);
    ++level_;
    dialog->setDialogLevel(level_);
    stack_.push_back(Guard{dialog});
    stage::Node* container = dialog->ensureContainer();
    if (container->getParent() != covered) {
        if (container->getParent()) {
            // Moved without cleanup, so that the container's actions and schedules survive the
            // change of parent.
            container->removeFromParentAndCleanup(false);
        }
        covered->addChild(container, Dialog::ContainerLocalZOrder);
    }
    play(dialog, dialog->getShowingTransitions(), &DialogTree::finishPush);
}

void DialogTree::finishPush(Dialog* dialog) {
    dialog->onDialogDidShow();
    // Active before the queue moves on: a hide waiting for this show must find it active and
    // leave it inactive.
    dialog->setActive(true);
    unlock(dialog);
    processQueue();
}

void DialogTree::carryOutPop(const Command& command) {
    Dialog* dialog = command.dialog.get();
    dialog->setActive(false);
    // The dialog stays on the stack until finishPop. Marking it before the hook lets a callback
    // ask for it to be shown again.
    leaving_ = dialog;
    lock(dialog);
    dialog->onDialogWillHide();
    play(dialog, dialog->getHidingTransitions(), &DialogTree::finishPop);
}

void DialogTree::finishPop(Dialog* dialog) {
    const stage::RefPtr<Dialog> keepAlive(dialog);
    if (stage::Node* container = dialog->getContainer()) {
        const stage::RefPtr<stage::Node> keepContainer(container);
        container->removeFromParent();
    }
    leaving_ = nullptr;
    if (!stack_.empty() && stack_.back().dialog.get() == dialog) {
        keepUntilEndOfFrame(dialog);
        stack_.pop_back();
        --level_;
    } else {
        STAGE_LOG_ERROR();
    }
    // The stack is already popped, so the running node is what this dialog covered. The hook that
    // follows still runs under the lock, and a show it asks for starts with the queue below.
    resumeTree(getRunningNode(), dialog);
    dialog->onDialogDidHide();
    unlock(dialog);
    processQueue();
}

void DialogTree::play(Dialog* dialog,
                      const std::vector<stage::RefPtr<stage::FiniteTimeAction>>& transitions,
                      void (DialogTree::*completion)(Dialog*)) {
    // A token whose lifetime matters and not its value. It is replaced before the runner is
    // stopped, so an unfinished completion dropped there finds its own token expired.
    playing_ = std::make_shared<bool>(true);
    const std::weak_ptr<bool> playing = playing_;
    const stage::RefPtr<Dialog> target(dialog);
    auto guard = std::make_shared<OnceGuard>([this, playing, target, completion] {
        if (!playing.expired()) {
            (this->*completion)(target.get());
        }
    });
    stage::Node* runner = dialog->getActionRunner();
    runner->stopAllActions();
    if (transitions.empty()) {
        // Completes before this method returns, so callers must do nothing after calling it.
        guard->run();
        return;
    }
    std::vector<stage::FiniteTimeAction*> steps;
    for (const stage::RefPtr<stage::FiniteTimeAction>& transition : transitions) {
        steps.push_back(stage::TargetedAction::create(dialog, transition->clone()));
    }
    // Once this method returns, the sequence holds the only reference to the guard, so dropping
    // the sequence also triggers the completion.
    steps.push_back(stage::CallFunc::create([guard] { guard->run(); }));
    runner->runAction(stage::Sequence::createWithVector(steps));
}

// Each node is decided on its own: a component spares the node that carries it, but the children
// of that node are still visited and paused.
void DialogTree::pauseTree(stage::Node* root, Dialog* dialog) {
    root->walkInDrawOrder([dialog](stage::Node* node) {
        if (auto* component =
                dynamic_cast<DialogComponent*>(node->getComponent(DialogComponent::DefaultName))) {
            component->pause(dialog);
        } else {
            node->pause();
        }
    });
}

void DialogTree::resumeTree(stage::Node* root, Dialog* dialog) {
    root->walkInDrawOrder([dialog](stage::Node* node) {
        if (auto* component =
                dynamic_cast<DialogComponent*>(node->getComponent(DialogComponent::DefaultName))) {
            component->resume(dialog);
        } else {
            node->resume();
        }
    });
}

} // namespace zo::dialog
