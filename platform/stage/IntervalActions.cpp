/*
 * Computes how a node's position, scale, rotation, opacity or colour changes over time, and how
 * such actions are chained, run together, repeated or aimed at another node. The simple actions
 * read the node's state in startWithTarget and derive later values from the fraction passed to
 * update, so the start must come first. Containers drive their children through startWithTarget,
 * update and stop, never through step. A child's update can stop its own container, which shows as
 * a null target_; hence the checks after such calls.
 */
#include "platform/stage/IntervalActions.hpp"

#include "platform/stage/Log.hpp"
#include "platform/stage/Node.hpp"

#include <algorithm>
#include <cmath>

namespace stage {
namespace {

template <class T> T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

// Leaves out null entries and logs an error, so Sequence and Spawn can use their children without
// null checks.
std::vector<RefPtr<FiniteTimeAction>> retainAll(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<RefPtr<FiniteTimeAction>> result;
    for (FiniteTimeAction* action : actions) {
        if (action)
            result.emplace_back(action);
        else
            STAGE_LOG_ERROR();
    }
    return result;
}

std::vector<FiniteTimeAction*> cloneAll(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    std::vector<FiniteTimeAction*> result;
    for (const auto& action : actions)
        result.push_back(action->clone());
    return result;
}

// A time within TIME_EPSILON of the end counts as finished, so rounding cannot leave an action
// just short of 1. The test comes before the division, so a zero duration at time 0 gives 1.
float progressOf(double time, double duration) {
    if (time + ActionInterval::TIME_EPSILON >= duration)
        return 1.f;
    return static_cast<float>(std::clamp(time / duration, 0.0, 1.0));
}

// Cubic Bézier whose first point is the origin, so the result is an offset from the start. At t =
// 0.5 the weights are 0.125, 0.375, 0.375 and 0.125; at t = 1 only endPosition counts.
Vec2 bezierAt(const BezierConfig& c, float t) {
    const float u = 1 - t;
    const float a = u * u * u, b = 3 * t * u * u, d = 3 * t * t * u, e = t * t * t;
    return Vec2{0, 0} * a + c.controlPoint_1 * b + c.controlPoint_2 * d + c.endPosition * e;
}

} // namespace

DelayTime* DelayTime::create(float duration) {
    return autoreleased(new DelayTime(duration));
}

// Moves ------------------------------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return autoreleased(new MoveBy(duration, delta));
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startPosition_ = previousPosition_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_)
        return;
    // Another action may have moved the node since the last step; keep its share.
    startPosition_ += target_->getPosition() - previousPosition_;
    // With delta_ 100 along x, a node started at 0 stands at 50 when t = 0.5. If another action
    // then moves it to 60, the start becomes 10 and the node ends at 110.
    const Vec2 next = startPosition_ + delta_ * t;
    target_->setPosition(next);
    previousPosition_ = next;
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return autoreleased(new MoveTo(duration, position));
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // The distance is known only now, from where the node stands. The update is inherited from
    // MoveBy, so movement by another action during the run shifts the final position away from
    // end_ by that amount.
    delta_ = end_ - target->getPosition();
}

// Scale and rotation -----------------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return autoreleased(new ScaleTo(duration, scaleX, scaleY));
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}

void ScaleTo::update(float t) {
    if (target_)
        target_->setScale(startX_ + deltaX_ * t, startY_ + deltaY_ * t);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    return autoreleased(new ScaleBy(duration, scaleX, scaleY));
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    // endX_ and endY_ are factors here: from scale 2 with factor 3 the delta is 4, so the
    // inherited update ends at 6.
    deltaX_ = startX_ * endX_ - startX_;
    deltaY_ = startY_ * endY_ - startY_;
}

RotateTo* RotateTo::create(float duration, float degrees) {
    return autoreleased(new RotateTo(duration, degrees));
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // std::fmod keeps the sign of its first argument, so 450 becomes 90 and -450 becomes -90; full
    // turns are dropped before the distance is measured.
    start_ = start_ > 0 ? std::fmod(start_, 360.f) : std::fmod(start_, -360.f);
    delta_ = end_ - start_;
    // Goes the other way round when the distance exceeds half a turn. From 350 to 10 the delta is
    // -340, corrected to 20, so the run ends at 370, the same direction as 10.
    if (delta_ > 180)
        delta_ -= 360;
    if (delta_ < -180)
        delta_ += 360;
}

void RotateTo::update(float t) {
    if (target_)
        target_->setRotation(start_ + delta_ * t);
}

RotateBy* RotateBy::create(float duration, float degrees) {
    return autoreleased(new RotateBy(duration, degrees));
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_)
        target_->setRotation(start_ + delta_ * t);
}

// Opacity and colour -----------------------------------------------------------------------------

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    return autoreleased(new FadeTo(duration, opacity));
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_)
        return;
    const float value = start_ + (float(end_) - float(start_)) * t;
    // Rounds before narrowing: from 255 to 0 at t = 0.5 the value is 127.5, stored as 128. The
    // clamp keeps a t outside 0 to 1 from wrapping the byte, and its bounds are long to match
    // std::lround.
    target_->setOpacity(static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L)));
}

FadeIn* FadeIn::create(float duration) {
    return autoreleased(new FadeIn(duration, 255));
}

FadeOut* FadeOut::create(float duration) {
    return autoreleased(new FadeOut(duration, 0));
}

TintTo* TintTo::create(float duration, const Color3B& color) {
    return autoreleased(new TintTo(duration, color));
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_)
        return;
    auto channel = [t](std::uint8_t from, std::uint8_t to) {
        const float value = from + (float(to) - float(from)) * t;
        return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
    };
    target_->setColor(
        {channel(start_.r, end_.r), channel(start_.g, end_.g), channel(start_.b, end_.b)});
}

// Bézier -----------------------------------------------------------------------------------------

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    return autoreleased(new BezierBy(duration, config));
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startPosition_ = previousPosition_ = target->getPosition();
}

void BezierBy::update(float t) {
    if (!target_)
        return;
    startPosition_ += target_->getPosition() - previousPosition_;
    const Vec2 next = startPosition_ + bezierAt(config_, t);
    target_->setPosition(next);
    previousPosition_ = next;
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    return autoreleased(new BezierTo(duration, config));
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    const Vec2 start = target->getPosition();
    // Rebuilt from absolute_ at each start, so a repeated run is relative to its new start
    // position. Starting at x = 10 with the end at x = 110 gives an offset of 100.
    config_.controlPoint_1 = absolute_.controlPoint_1 - start;
    config_.controlPoint_2 = absolute_.controlPoint_2 - start;
    config_.endPosition = absolute_.endPosition - start;
}

// Sequence ---------------------------------------------------------------------------------------

Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> actions)
    : ActionInterval(0), actions_(std::move(actions)) {
    // starts_ receives the time at which each child begins: durations 1, 0 and 2 give 0, 1 and 1,
    // with a total of 3.
    double total = 0;
    for (const auto& action : actions_) {
        starts_.push_back(total);
        total += action->getDuration();
    }
    duration_ = static_cast<float>(total);
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return createWithVector(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    return autoreleased(new Sequence(retainAll(actions)));
}

Sequence* Sequence::clone() const {
    return createWithVector(cloneAll(actions_));
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Only the bookkeeping is reset. Children are started when their turn comes, so a MoveTo sees
    // the position its predecessor left.
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::step(float dt) {
    elapsed_ += dt;
    advanceTo(elapsed_);
}

void Sequence::update(float t) {
    advanceTo(static_cast<double>(t) * duration_);
}

// Finishes the children whose time has passed, then updates the one in progress. With durations 1
// and 2 and time 1.5, the first gets update(1) and stop, then the second starts and gets 0.25.
// current_ only moves forward, so an earlier time does not rewind.
void Sequence::advanceTo(double time) {
    Node* target = target_;
    while (current_ < actions_.size() && target_) {
        FiniteTimeAction* action = actions_[current_].get();
        if (!currentStarted_) {
            action->startWithTarget(target);
            currentStarted_ = true;
        }
        const double local = time - starts_[current_];
        const double duration = action->getDuration();
        if (local + TIME_EPSILON < duration) {
            action->update(progressOf(local, duration));
            return;
        }
        action->update(1);
        if (!target_)
            return; // the action stopped this sequence (e.g. removed the node)
        action->stop();
        ++current_;
        currentStarted_ = false;
    }
}

void Sequence::stop() {
    if (current_ < actions_.size() && currentStarted_)
        actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

// Spawn ------------------------------------------------------------------------------------------

Spawn::Spawn(std::vector<RefPtr<FiniteTimeAction>> actions)
    : ActionInterval(0), actions_(std::move(actions)) {
    float longest = 0;
    for (const auto& action : actions_)
        longest = std::max(longest, action->getDuration());
    duration_ = longest;
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return createWithVector(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    return autoreleased(new Spawn(retainAll(actions)));
}

Spawn* Spawn::clone() const {
    return createWithVector(cloneAll(actions_));
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (const auto& action : actions_)
        action->startWithTarget(target);
}

void Spawn::step(float dt) {
    elapsed_ += dt;
    advanceTo(elapsed_);
}

void Spawn::update(float t) {
    advanceTo(static_cast<double>(t) * duration_);
}

// Each child gets its own progress from the shared time: at 1.5 seconds, children lasting 1 and 3
// seconds get 1 and 0.5. The loop ends early if a child's update stops the spawn.
void Spawn::advanceTo(double time) {
    for (std::size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i])
            continue;
        FiniteTimeAction* action = actions_[i].get();
        const double duration = action->getDuration();
        const float progress = progressOf(time, duration);
        action->update(progress);
        if (progress >= 1 && target_) {
            finished_[i] = true;
            action->stop();
        }
    }
}

// finished_ is empty until the first start, so the size check makes an earlier stop touch no
// child. Children already finished are not stopped twice.
void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (i < finished_.size() && !finished_[i]) {
            finished_[i] = true;
            actions_[i]->stop();
        }
    ActionInterval::stop();
}

// Repeat -----------------------------------------------------------------------------------------

Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : ActionInterval(action->getDuration() * static_cast<float>(times)), inner_(action),
      times_(times) {}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    // Checked before construction, because the constructor reads the action's duration.
    if (!action) {
        STAGE_LOG_ERROR();
        return nullptr;
    }
    return autoreleased(new Repeat(action, times));
}

Repeat* Repeat::clone() const {
    return create(inner_->clone(), times_);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    innerRunning_ = false;
}

void Repeat::step(float dt) {
    elapsed_ += dt;
    advanceTo(elapsed_);
}

void Repeat::update(float t) {
    advanceTo(static_cast<double>(t) * duration_);
}

// Places time within the laps: inner length 1 and time 2.5 mean two laps finished and the third at
// 0.5. The inner action is started anew for each lap, so a MoveBy carries on from where the last
// one ended. A zero-length inner action runs all its laps in a single call.
void Repeat::advanceTo(double time) {
    Node* target = target_;
    const double length = inner_->getDuration();
    while (completed_ < times_ && target_) {
        if (!innerRunning_) {
            inner_->startWithTarget(target);
            innerRunning_ = true;
        }
        const double local = time - completed_ * length;
        if (local + TIME_EPSILON < length) {
            inner_->update(progressOf(local, length));
            return;
        }
        inner_->update(1);
        if (!target_)
            return;
        inner_->stop();
        innerRunning_ = false;
        ++completed_;
    }
}

void Repeat::stop() {
    if (innerRunning_)
        inner_->stop();
    innerRunning_ = false;
    ActionInterval::stop();
}

// RepeatForever ----------------------------------------------------------------------------------

RepeatForever::RepeatForever(ActionInterval* action) : ActionInterval(0), inner_(action) {}

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) {
        STAGE_LOG_ERROR();
        return nullptr;
    }
    return autoreleased(new RepeatForever(action));
}

RepeatForever* RepeatForever::clone() const {
    return create(inner_->clone());
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
    innerTime_ = 0;
}

void RepeatForever::step(float dt) {
    Node* target = target_;
    innerTime_ += dt;
    const double length = inner_->getDuration();
    // A zero-length inner action runs once per frame instead of looping without end.
    if (length <= 0) {
        inner_->update(1);
        if (!target_)
            return;
        inner_->stop();
        inner_->startWithTarget(target);
        innerTime_ = 0;
        return;
    }
    // Runs as many laps as the frame covers and carries the rest over: length 1 with innerTime_
    // 2.3 gives two laps and leaves 0.3.
    while (target_ && innerTime_ + TIME_EPSILON >= length) {
        inner_->update(1);
        if (!target_)
            return;
        inner_->stop();
        // A lap may finish up to TIME_EPSILON early, which would make the remainder negative; the
        // floor of 0 prevents that.
        innerTime_ = std::max(0.0, innerTime_ - length);
        inner_->startWithTarget(target);
    }
    if (target_)
        inner_->update(progressOf(innerTime_, length));
}

void RepeatForever::stop() {
    inner_->stop();
    ActionInterval::stop();
}

// TargetedAction ---------------------------------------------------------------------------------

TargetedAction::TargetedAction(Node* target, FiniteTimeAction* action)
    : ActionInterval(action->getDuration()), forcedTarget_(target), inner_(action) {}

TargetedAction* TargetedAction::create(Node* target, FiniteTimeAction* action) {
    if (!target || !action) {
        STAGE_LOG_ERROR();
        return nullptr;
    }
    return autoreleased(new TargetedAction(target, action));
}

TargetedAction* TargetedAction::clone() const {
    return create(forcedTarget_.get(), inner_->clone());
}

void TargetedAction::startWithTarget(Node* target) {
    // target_ becomes the node this action was given to, while the inner action starts on
    // forcedTarget_. After that, target_ serves only to tell whether this action is still running.
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(forcedTarget_.get());
}

void TargetedAction::step(float dt) {
    elapsed_ += dt;
    update(progressAt(elapsed_));
}

void TargetedAction::update(float t) {
    if (target_)
        inner_->update(t);
}

void TargetedAction::stop() {
    inner_->stop();
    ActionInterval::stop();
}

} // namespace stage
