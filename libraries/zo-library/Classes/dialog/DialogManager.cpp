/*
 * Maps each scene to its own dialog tree and routes requests to the right one. Every entry holds a
 * counted reference to its scene, which keeps both the map key and the tree's raw scene pointer
 * valid. A scheduled update watches that count and drops the entry once nothing else holds the
 * scene. Trees are created on lookup, so asking for a tree is also what starts the update.
 */
#include "libraries/zo-library/Classes/dialog/DialogManager.hpp"

#include "platform/stage/Director.hpp"
#include "platform/stage/Log.hpp"
#include "platform/stage/Scheduler.hpp"
#include "platform/stage/TransitionFade.hpp"

#include <vector>

namespace zo::dialog {

DialogManager& DialogManager::getInstance() {
    static DialogManager instance;
    return instance;
}

DialogManager::~DialogManager() {
    // Trees go before their scenes: a tree's dialogs live in its scene's graph.
    for (auto& [scene, entry] : trees_) {
        entry.tree.reset();
    }
}

void DialogManager::ensureScheduled() {
    stage::Scheduler* scheduler = stage::Director::getInstance()->getScheduler();
    // Checked on every lookup, so the update is registered once and comes back if the scheduler
    // has lost it.
    if (!scheduler->isScheduled(UpdateKey, this)) {
        scheduler->schedule([this](float) { updateTree(); }, this, 0.0f, false, UpdateKey);
    }
}

DialogTree* DialogManager::getTree(stage::Scene* scene) {
    if (!scene) {
        return nullptr;
    }
    ensureScheduled();
    auto found = trees_.find(scene);
    if (found == trees_.end()) {
        found = trees_.emplace(scene, Entry{scene, std::make_unique<DialogTree>(scene)}).first;
    }
    return found->second.tree.get();
}

DialogTree* DialogManager::getCurrentTree() {
    stage::Scene* running = stage::Director::getInstance()->getRunningScene();
    // A transition scene is gone once it ends: a dialog asked for meanwhile belongs to the scene
    // that comes after it.
    if (auto* transition = dynamic_cast<stage::TransitionFade*>(running)) {
        running = transition->getInScene();
    }
    return getTree(running);
}

void DialogManager::releaseElsewhere(Dialog* dialog, const DialogTree* keeper) {
    std::vector<DialogTree*> others;
    for (auto& [scene, entry] : trees_) {
        if (entry.tree.get() != keeper) {
            others.push_back(entry.tree.get());
        }
    }
    // Releasing may move another tree's queue on, which may add trees: the list is taken first.
    for (DialogTree* tree : others) {
        // The collected pointers survive growth of the map, since each tree is allocated on its
        // own.
        tree->release(dialog);
    }
}

void DialogManager::updateTree() {
    std::vector<Entry> released;
    for (auto it = trees_.begin(); it != trees_.end();) {
        // One reference is the entry's own; a scene that the director still runs has more and
        // stays.
        if (it->second.scene->getReferenceCount() == 1) {
            released.push_back(std::move(it->second));
            it = trees_.erase(it);
        } else {
            ++it;
        }
    }
    // The trees are destroyed only after the walk, so that anything their dialogs set off on the
    // way out meets no half-finished loop over the map.
    for (Entry& entry : released) {
        entry.tree.reset();
    }
}

void DialogManager::removeAllTrees() {
    // Moved out first, so that a lookup made during the destruction adds to the emptied map and
    // not to the one being walked. The clear is needed because a moved-from map is not guaranteed
    // to be empty.
    std::map<const stage::Scene*, Entry> trees = std::move(trees_);
    trees_.clear();
    for (auto& [scene, entry] : trees) {
        entry.tree.reset();
    }
}

void DialogManager::pushDialog(Dialog* dialog) {
    pushDialog(dialog, Dialog::TopLevel);
}

void DialogManager::pushDialog(Dialog* dialog, unsigned level) {
    if (DialogTree* tree = getCurrentTree()) {
        tree->pushDialog(dialog, level);
    } else {
        STAGE_LOG_ERROR();
    }
}

DialogTree* DialogManager::treeHolding(Dialog* dialog) {
    if (dialog) {
        // No tree is ever filed under a null scene, so a dialog that is in no scene falls through
        // to the current tree. That lets a hide reach a show that is still queued there.
        const auto found = trees_.find(dialog->getScene());
        if (found != trees_.end()) {
            return found->second.tree.get();
        }
    }
    return getCurrentTree();
}

void DialogManager::popDialog(Dialog* dialog) {
    if (DialogTree* tree = treeHolding(dialog)) {
        tree->popDialog(dialog);
    } else {
        STAGE_LOG_ERROR();
    }
}

void DialogManager::popDialog() {
    if (DialogTree* tree = getCurrentTree()) {
        tree->popDialog();
    }
}

Dialog* DialogManager::getDialog(unsigned level) {
    DialogTree* tree = getCurrentTree();
    return tree ? tree->getDialog(level) : nullptr;
}

Dialog* DialogManager::getTopDialog() {
    DialogTree* tree = getCurrentTree();
    return tree ? tree->getTopDialog() : nullptr;
}

unsigned DialogManager::getTopDialogLevel() {
    DialogTree* tree = getCurrentTree();
    return tree ? tree->getLevel() : 0;
}

} // namespace zo::dialog
