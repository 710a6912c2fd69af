#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace stage {

class Action;
class Node;

/// Runs the actions of every node. A node with actions is retained until its actions are done or
/// removed. Actions of a paused target wait.
class ActionManager {
  public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(const Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    bool isTargetPaused(const Node* target) const;
    /// Whether any action will step in the next update (a target that is not paused has one).
    bool hasRunningActions() const;

    void update(float dt);

  private:
    struct Element;
    /// Stops that keep starting actions on stopping cannot hold a removal forever.
    static constexpr int kRemovalRounds = 8;
    Element* find(const Node* target) const;
    void purge();

    std::vector<std::unique_ptr<Element>> elements_;
    std::unordered_map<const Node*, Element*> byTarget_;
    bool updating_ = false;
};

} // namespace stage
