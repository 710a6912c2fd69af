/*
 * Models what listeners are handed when something happens: a base carrying a type tag, a stop flag
 * and the current target, with one subclass per kind of event. Each subclass passes its own tag to
 * the base constructor, so code holding an Event pointer can read the tag before casting down. The
 * payload is fixed at construction, except the user data of a custom event.
 */
#pragma once

#include "platform/stage/Ref.hpp"
#include "platform/stage/RefPtr.hpp"
#include "platform/stage/Touch.hpp"

#include <string>

namespace stage {

class Node;

class Event {
  public:
    enum class Type { Touch, Keyboard, Custom };

    explicit Event(Type type) : type_(type) {}
    virtual ~Event() = default;

    Type getType() const { return type_; }
    /// No further listener receives this event.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    /// The node of the listener being called (null for fixed-priority listeners).
    Node* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(Node* node) { currentTarget_ = node; }

  private:
    Type type_;
    // Nothing here clears this flag again, so an event object that was stopped stays stopped if it
    // is dispatched a second time.
    bool stopped_ = false;
    Node* currentTarget_ = nullptr;
};

class EventTouch : public Event {
  public:
    EventTouch(TouchPhase phase, Touch* touch) : Event(Type::Touch), phase_(phase), touch_(touch) {}
    TouchPhase getPhase() const { return phase_; }
    Touch* getTouch() const { return touch_.get(); }

  private:
    TouchPhase phase_;
    // Holds a counted reference, so the touch outlives the event even if its creator lets go
    // first.
    RefPtr<Touch> touch_;
};

class EventKeyboard : public Event {
  public:
    /// Only the codes the desktop shell produces are named; the back key is code 6.
    enum class KeyCode : int {
        KEY_NONE = 0,
        KEY_PAUSE = 1,
        KEY_ESCAPE = 6,
        // Shares its value with KEY_ESCAPE, so a switch may name just one of the two.
        KEY_BACK = 6,
        KEY_BACKSPACE = 7,
        KEY_TAB = 8,
        KEY_ENTER = 35,
        KEY_SPACE = 59,
        KEY_LEFT_ARROW = 26,
        KEY_RIGHT_ARROW = 27,
        KEY_UP_ARROW = 28,
        KEY_DOWN_ARROW = 29,
        KEY_F1 = 47,
        KEY_C = 126,
        KEY_D = 127,
        KEY_H = 131,
        KEY_L = 135,
        KEY_R = 141,
        KEY_S = 142,
        KEY_T = 143,
    };

    EventKeyboard(KeyCode code, bool pressed)
        : Event(Type::Keyboard), code_(code), pressed_(pressed) {}
    KeyCode getKeyCode() const { return code_; }
    bool isPressed() const { return pressed_; }

  private:
    KeyCode code_;
    bool pressed_;
};

class EventCustom : public Event {
  public:
    explicit EventCustom(std::string name) : Event(Type::Custom), name_(std::move(name)) {}
    const std::string& getEventName() const { return name_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

  private:
    std::string name_;
    // Not owned: the event neither copies nor frees it, so it must stay valid while listeners may
    // read it.
    void* userData_ = nullptr;
};

} // namespace stage
