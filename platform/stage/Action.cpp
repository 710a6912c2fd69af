/*
 * Tracks what an action runs on and how far it has got. An interval adds up time and passes the
 * resulting progress to update(), while an instant calls execute() once per start.
 */
#include "platform/stage/Action.hpp"

#include <algorithm>

namespace stage {

void Action::startWithTarget(Node* target) {
    // Unlike target_, this survives stop(), and ActionManager::removeAction looks actions up by
    // it.
    originalTarget_ = target;
    target_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

ActionInterval::ActionInterval(float duration) {
    duration_ = std::max(0.f, duration);
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    update(progressAt(elapsed_));
}

bool ActionInterval::isDone() const {
    return elapsed_ + TIME_EPSILON >= duration_;
}

double ActionInterval::getLeftover() const {
    return std::max(0.0, elapsed_ - duration_);
}

float ActionInterval::progressAt(double elapsed) const {
    if (elapsed + TIME_EPSILON >= duration_)
        return 1.f;
    // With duration 2, an elapsed time of 0.5 gives 0.25. A zero duration has already returned 1
    // at elapsed 0, before this division.
    return static_cast<float>(std::clamp(elapsed / duration_, 0.0, 1.0));
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    update(1);
}

void ActionInstant::update(float) {
    if (done_)
        return;
    done_ = true;
    execute();
}

} // namespace stage
