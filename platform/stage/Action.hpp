#pragma once

#include "platform/stage/Ref.hpp"

namespace stage {

class Node;

/// Base of all actions. An action is started on a target, stepped by the action manager with the
/// frame's elapsed time, and stopped when done or removed.
class Action : public Ref {
  public:
    static constexpr int INVALID_TAG = -1;

    /// A fresh copy, not started.
    virtual Action* clone() const = 0;
    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual bool isDone() const = 0;
    /// Advances by `dt` seconds of time.
    virtual void step(float dt) = 0;
    /// Applies the state at progress `t` (0 at the start, 1 at the end).
    virtual void update(float t) { (void)t; }

    Node* getTarget() const { return target_; }
    void setTarget(Node* target) { target_ = target; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

  protected:
    Action() = default;

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = INVALID_TAG;
};

/// An action with a known duration in seconds (0 for instant ones).
class FiniteTimeAction : public Action {
  public:
    FiniteTimeAction* clone() const override = 0;
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }

  protected:
    float duration_ = 0;
};

/// An action spread over its duration. Time is kept exactly: `getLeftover()` is how far the last
/// step went past the end, which sequences and repeats hand to what follows.
class ActionInterval : public FiniteTimeAction {
  public:
    ActionInterval* clone() const override = 0;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    double getElapsed() const { return elapsed_; }
    double getLeftover() const;

    /// Tolerance for comparing accumulated frame times with durations.
    static constexpr double TIME_EPSILON = 1e-6;

  protected:
    explicit ActionInterval(float duration);
    /// Progress for an elapsed time, clamped to [0, 1].
    float progressAt(double elapsed) const;

    double elapsed_ = 0;
};

/// An action that happens at once on its first step.
class ActionInstant : public FiniteTimeAction {
  public:
    ActionInstant* clone() const override = 0;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }
    void update(float t) override;

  protected:
    ActionInstant() = default;
    virtual void execute() = 0;

  private:
    bool done_ = false;
};

} // namespace stage
