/*
 * Each action here does its work in a single execute() call instead of over a duration. execute()
 * takes no arguments, so what it acts on comes from the ActionInstant base or from a field set at
 * construction. clone() goes through the same create() and hands over just those fields, so a copy
 * carries nothing from the original's run.
 */
#pragma once

#include "platform/stage/Action.hpp"
#include "platform/stage/Vec2.hpp"

#include <functional>

namespace stage {

class Show : public ActionInstant {
  public:
    static Show* create();
    Show* clone() const override { return create(); }

  protected:
    void execute() override;
};

class Hide : public ActionInstant {
  public:
    static Hide* create();
    Hide* clone() const override { return create(); }

  protected:
    void execute() override;
};

class ToggleVisibility : public ActionInstant {
  public:
    static ToggleVisibility* create();
    ToggleVisibility* clone() const override { return create(); }

  protected:
    void execute() override;
};

class Place : public ActionInstant {
  public:
    static Place* create(const Vec2& position);
    Place* clone() const override { return create(position_); }

  protected:
    void execute() override;

  private:
    Vec2 position_;
};

class CallFunc : public ActionInstant {
  public:
    static CallFunc* create(std::function<void()> function);
    // The function is passed by value, so the copy holds its own callable; pointers and references
    // it captured still lead to the same objects.
    CallFunc* clone() const override { return create(function_); }

  protected:
    void execute() override;

  private:
    std::function<void()> function_;
};

/// Calls a function with the action's target.
class CallFuncN : public ActionInstant {
  public:
    static CallFuncN* create(std::function<void(Node*)> function);
    CallFuncN* clone() const override { return create(function_); }

  protected:
    void execute() override;

  private:
    std::function<void(Node*)> function_;
};

class RemoveSelf : public ActionInstant {
  public:
    static RemoveSelf* create(bool cleanup = true);
    // Passes cleanup_ on, because a bare create() would fall back to true and lose a false.
    RemoveSelf* clone() const override { return create(cleanup_); }

  protected:
    void execute() override;

  private:
    bool cleanup_ = true;
};

} // namespace stage
