/*
 * Runs actions on nodes, grouped in one live element per target. The elements_ list owns the
 * groups and sets the stepping order, while byTarget_ finds the live group of a node. Removal has
 * two stages: slots are nulled or elements marked at once, and purge() later drops them. During
 * update() purging is held back, so steps and stops may add or remove actions without shifting the
 * indices in use.
 */
#include "platform/stage/ActionManager.hpp"

#include "platform/stage/Action.hpp"
#include "platform/stage/Log.hpp"
#include "platform/stage/Node.hpp"
#include "platform/stage/RefPtr.hpp"

#include <algorithm>

namespace stage {

struct ActionManager::Element {
    // Keeps the node alive while the element exists, so the bare pointer used as key in byTarget_
    // cannot dangle.
    RefPtr<Node> target;
    std::vector<RefPtr<Action>> actions; // removed entries are null until purged
    bool paused = false;
    // Set once the element has left byTarget_; it may stay in elements_ until the next purge,
    // beside a fresh element for the same node.
    bool removed = false;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    // With the flag still set, purge() would return at once and drop nothing.
    updating_ = false;
    removeAllActions();
}

// The pointer survives growth of elements_, which holds unique_ptrs, but not a purge that drops
// the element.
ActionManager::Element* ActionManager::find(const Node* target) const {
    const auto found = byTarget_.find(target);
    return found == byTarget_.end() ? nullptr : found->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    // An action object runs on one node at a time; a finished one may be run again.
    if (!action || !target || action->getTarget()) {
        STAGE_LOG_ERROR();
        return;
    }
    Element* element = find(target);
    if (!element) {
        elements_.push_back(std::make_unique<Element>());
        element = elements_.back().get();
        element->target = target;
        // Counts only for a new element: adding with paused = true to a node that is already
        // running leaves it running.
        element->paused = paused;
        byTarget_[target] = element;
    }
    const bool alreadyRunning =
        std::any_of(element->actions.begin(), element->actions.end(),
                    [&](const RefPtr<Action>& a) { return a.get() == action; });
    if (alreadyRunning) {
        STAGE_LOG_ERROR();
        return;
    }
    // Stored before the start, so a lookup by tag made from startWithTarget() already finds the
    // action.
    element->actions.emplace_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAllActions() {
    // Each removal purges, and releasing a target may destroy nodes that remove their own
    // actions: the walk goes over the targets as they were, never over the live list. Stopping
    // may start new actions, which the next round removes.
    for (int round = 0; round < kRemovalRounds && !elements_.empty(); ++round) {
        std::vector<RefPtr<Node>> targets;
        for (const auto& element : elements_)
            if (!element->removed)
                targets.push_back(element->target);
        for (const RefPtr<Node>& target : targets)
            removeAllActionsFromTarget(target.get());
        // Nodes whose last reference was in this list are destroyed here, after the walk, and not
        // in the middle of it.
        targets.clear();
        purge();
    }
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    Element* element = find(target);
    if (!element)
        return;
    // Unlinked before the stops, so a nested call for this node from stop() cannot reach these
    // actions and stop them twice.
    byTarget_.erase(target);
    element->removed = true;
    // Stopping may run user code that adds actions again; those go to a fresh element.
    std::vector<RefPtr<Action>> actions;
    actions.swap(element->actions);
    for (RefPtr<Action>& action : actions)
        if (action)
            action->stop();
    purge();
}

void ActionManager::removeAction(Action* action) {
    if (!action)
        return;
    Element* element = find(action->getOriginalTarget());
    if (!element)
        return;
    for (RefPtr<Action>& entry : element->actions)
        if (entry.get() == action) {
            // The slot may hold the last reference; this copy keeps the action alive until stop()
            // has returned.
            RefPtr<Action> keep = entry;
            entry = nullptr;
            keep->stop();
            break;
        }
    purge();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    if (Action* action = getActionByTag(tag, target))
        removeAction(action);
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    // Ends because each removal empties a slot: with three matches, the fourth lookup answers
    // null. This relies on the action's original target being the node searched here.
    while (Action* action = getActionByTag(tag, target))
        removeAction(action);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    // Untagged actions carry this value by default, so a search for it would hit an arbitrary one
    // of them.
    if (tag == Action::INVALID_TAG)
        return nullptr;
    if (Element* element = find(target))
        for (const RefPtr<Action>& action : element->actions)
            if (action && action->getTag() == tag)
                return action.get();
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* element = find(target);
    if (!element)
        return 0;
    return static_cast<std::size_t>(
        std::count_if(element->actions.begin(), element->actions.end(),
                      [](const RefPtr<Action>& a) { return a != nullptr; }));
}

void ActionManager::pauseTarget(const Node* target) {
    if (Element* element = find(target))
        element->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    if (Element* element = find(target))
        element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Element* element = find(target);
    return element && element->paused;
}

bool ActionManager::hasRunningActions() const {
    return std::any_of(elements_.begin(), elements_.end(), [](const auto& element) {
        return !element->removed && !element->paused &&
               std::any_of(element->actions.begin(), element->actions.end(),
                           [](const RefPtr<Action>& a) { return a != nullptr; });
    });
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Elements added while stepping lie past this count and wait for the next frame; none can
    // vanish, since purge() does nothing meanwhile.
    const std::size_t elementCount = elements_.size();
    for (std::size_t e = 0; e < elementCount; ++e) {
        Element* element = elements_[e].get();
        if (element->removed || element->paused)
            continue;
        // Actions added during this loop start stepping next frame.
        const std::size_t actionCount = element->actions.size();
        for (std::size_t a = 0; a < actionCount && !element->removed; ++a) {
            // Holds the action through step(), which may remove it from its own slot.
            RefPtr<Action> action = element->actions[a];
            if (!action)
                continue;
            action->step(dt);
            // The removed flag is tested first: removing the whole target swaps its actions out,
            // and actions[a] would then be out of range.
            if (element->removed || !element->actions[a] || element->actions[a] != action)
                continue;
            if (action->isDone()) {
                // Nulled, not erased: if slot 1 of 3 were erased, the third action would move to
                // index 1 and miss this frame.
                element->actions[a] = nullptr;
                action->stop();
            }
        }
    }
    updating_ = false;
    purge();
}

void ActionManager::purge() {
    if (updating_)
        return;
    for (auto& element : elements_) {
        std::erase_if(element->actions, [](const RefPtr<Action>& a) { return a == nullptr; });
        // Elements already marked are skipped because their node may have a fresh element under
        // the same key, which erasing would unlink.
        if (!element->removed && element->actions.empty()) {
            byTarget_.erase(element->target.get());
            element->removed = true;
        }
    }
    // Releasing targets may destroy nodes, which call back into removeAllActionsFromTarget;
    // move the dead elements out first so that re-entry sees a consistent list.
    std::vector<std::unique_ptr<Element>> dead;
    for (auto& element : elements_)
        if (element->removed)
            dead.push_back(std::move(element));
    std::erase_if(elements_, [](const auto& element) { return element == nullptr; });
    dead.clear();
}

} // namespace stage
