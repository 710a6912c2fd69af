#pragma once

#include "platform/stage/Ref.hpp"

#include <string>

namespace stage {

class Node;

/// A named piece of behaviour attached to a node and found by name.
class Component : public Ref {
  public:
    static Component* create();
    virtual bool init() { return true; }

    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    Node* getOwner() const { return owner_; }
    void setOwner(Node* owner) { owner_ = owner; }
    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }

    /// Called by the owner.
    virtual void onAdd() {}
    virtual void onRemove() {}
    virtual void onEnter() {}
    virtual void onExit() {}

  protected:
    Component() = default;

  private:
    std::string name_;
    Node* owner_ = nullptr;
    bool enabled_ = true;
};

} // namespace stage
