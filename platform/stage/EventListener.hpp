#pragma once

#include "platform/stage/Event.hpp"
#include "platform/stage/Ref.hpp"

#include <string>

namespace stage {

class Node;

/// Base of every listener. A listener is registered either with a node (scene-graph priority:
/// offered events in draw order, topmost first, only while the node is running and not paused)
/// or with a fixed priority (negative before the scene graph, positive after, lower first).
class EventListener : public Ref {
  public:
    enum class Type { TouchOneByOne, Keyboard, Custom };

    Type getType() const { return type_; }
    /// The custom event name for custom listeners; a fixed id for the others.
    const std::string& getListenerID() const { return listenerID_; }
    virtual bool checkAvailable() const = 0;
    virtual EventListener* clone() const = 0;

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    /// Managed by the dispatcher.
    Node* getAssociatedNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }
    bool isRegistered() const { return registered_; }
    void setPaused(bool paused) { paused_ = paused; }
    bool isPaused() const { return paused_; }

  protected:
    EventListener(Type type, std::string listenerID)
        : type_(type), listenerID_(std::move(listenerID)) {}

  private:
    friend class EventDispatcher;

    Type type_;
    std::string listenerID_;
    bool enabled_ = true;
    bool paused_ = false;
    bool registered_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
};

} // namespace stage
