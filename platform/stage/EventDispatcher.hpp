#pragma once

#include "platform/stage/EventListener.hpp"
#include "platform/stage/RefPtr.hpp"

#include <functional>
#include <string>
#include <vector>

namespace stage {

class EventCustom;
class EventListenerCustom;
class EventTouch;
class Node;

/// Delivers touches, keys and custom events to registered listeners. Listeners may be added or
/// removed from inside a callback; additions take part from the next event on.
class EventDispatcher {
  public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    /// `priority` must not be 0 (0 is the scene graph's place).
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                std::function<void(EventCustom*)> callback);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeCustomEventListeners(const std::string& eventName);
    void removeEventListenersForType(EventListener::Type type);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);
    bool hasEventListener(const std::string& listenerID) const;

    /// Stops every delivery when disabled.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);
    /// Root of the scene-graph order (the running scene); set by the director.
    void setSceneRoot(Node* root) { sceneRoot_ = root; }

  private:
    void add(EventListener* listener);
    void dispatchTouch(EventTouch* event);
    void dispatchKeyboard(Event* event);
    void dispatchCustom(EventCustom* event);
    /// Listeners of one id in delivery order, only those that can receive events now.
    std::vector<RefPtr<EventListener>> orderedListeners(const std::string& listenerID) const;
    bool canReceive(const EventListener* listener) const;
    void forEachListenerOf(Node* node, bool recursive,
                           const std::function<void(EventListener*)>& f);
    void purgeRemoved();

    std::vector<RefPtr<EventListener>> listeners_;
    std::vector<RefPtr<EventListener>> pending_;
    int dispatchDepth_ = 0;
    bool enabled_ = true;
    Node* sceneRoot_ = nullptr;
};

} // namespace stage
