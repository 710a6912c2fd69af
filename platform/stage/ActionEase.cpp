/*
 * Bends the timing of a wrapped action. The ease keeps the clock: the inherited step() turns
 * elapsed time into linear progress, update() passes that through ease() to a curve in tween, and
 * the inner action receives the bent value through its own update(). The inner action is started
 * and stopped with the ease, but its step() is not called here, so its own elapsed time plays no
 * part. Two macros generate the concrete classes, which differ in the curve they call and in
 * whether they carry a period.
 */
#include "platform/stage/ActionEase.hpp"

#include <cmath>
#include <numbers>

namespace stage {

namespace tween {
namespace {
constexpr float pi = std::numbers::pi_v<float>;
// Sets how far the back curves swing past their ends; at 0 they would be plain cubics.
constexpr float backOvershoot = 1.70158f;
} // namespace

float sineIn(float t) {
    // The end is returned exactly because the cosine of a rounded pi / 2 is not quite 0.
    return t >= 1 ? 1 : 1 - std::cos(t * pi / 2);
}
float sineOut(float t) {
    return std::sin(t * pi / 2);
}
float sineInOut(float t) {
    return t >= 1 ? 1 : -0.5f * (std::cos(pi * t) - 1);
}

float backIn(float t) {
    // Negative while t is below about 0.63, where the bracket changes sign, so the motion first
    // pulls back.
    return t * t * ((backOvershoot + 1) * t - backOvershoot);
}
float backOut(float t) {
    // Shifting t to run from -1 to 0 makes this backIn mirrored through the middle.
    t -= 1;
    return t * t * ((backOvershoot + 1) * t + backOvershoot) + 1;
}
float backInOut(float t) {
    // The overshoot is enlarged because each half is scaled down by 2; at t = 0.25 the result is
    // about -0.1.
    const float s = backOvershoot * 1.525f;
    t *= 2;
    if (t < 1)
        return t * t * ((s + 1) * t - s) / 2;
    t -= 2;
    return (t * t * ((s + 1) * t + s)) / 2 + 1;
}

float exponentialIn(float t) {
    // The power alone would give 2^-10, about 0.001, at t = 0, so the action would start with a
    // small jump.
    if (t <= 0)
        return 0;
    return t >= 1 ? 1 : std::pow(2.f, 10 * (t - 1));
}
float exponentialOut(float t) {
    // Only the end needs a guard: the formula gives exactly 0 at t = 0 but about 0.999 at t = 1.
    return t >= 1 ? 1 : 1 - std::pow(2.f, -10 * t);
}
float exponentialInOut(float t) {
    if (t <= 0 || t >= 1)
        return t <= 0 ? 0 : 1;
    // Each half covers one unit of the doubled t; at 0.25 the first gives 0.5 * 2^-5, about 0.016,
    // and both give 0.5 in the middle.
    t *= 2;
    if (t < 1)
        return 0.5f * std::pow(2.f, 10 * (t - 1));
    return 0.5f * (2 - std::pow(2.f, -10 * (t - 1)));
}

float quadIn(float t) {
    return t * t;
}
float quadOut(float t) {
    // The same as 1 - (1 - t)^2, so t = 0.5 gives 0.75.
    return -t * (t - 2);
}

float elasticIn(float t, float period) {
    if (t <= 0 || t >= 1)
        return t <= 0 ? 0 : 1;
    // A quarter period of phase puts the sine at its extreme when t reaches 1, so the curve
    // arrives at 1. The period is a divisor and must not be 0.
    const float s = period / 4;
    t -= 1;
    return -std::pow(2.f, 10 * t) * std::sin((t - s) * 2 * pi / period);
}
float elasticOut(float t, float period) {
    if (t <= 0 || t >= 1)
        return t <= 0 ? 0 : 1;
    const float s = period / 4;
    // The swing fades as 2^(-10t) around 1; with period 0.3, t = 0.5 gives about 1.016.
    return std::pow(2.f, -10 * t) * std::sin((t - s) * 2 * pi / period) + 1;
}
float elasticInOut(float t, float period) {
    if (t <= 0 || t >= 1)
        return t <= 0 ? 0 : 1;
    const float s = period / 4;
    // Recentres t to run from -1 to 1, so the growing and the fading swing meet at 0.5 when t is
    // 0.
    t = t * 2 - 1;
    if (t < 0)
        return -0.5f * std::pow(2.f, 10 * t) * std::sin((t - s) * 2 * pi / period);
    return std::pow(2.f, -10 * t) * std::sin((t - s) * 2 * pi / period) * 0.5f + 1;
}
} // namespace tween

// Dereferences the action at once, so it must not be null; the create() functions check this
// first. The duration is read here and later changes to the inner action's duration do not reach
// the ease.
ActionEase::ActionEase(ActionInterval* action)
    : ActionInterval(action->getDuration()), inner_(action) {}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The inner action needs its own target before update() can drive it.
    inner_->startWithTarget(target);
}

void ActionEase::update(float t) {
    // stop() clears target_, so a late update() does not reach an inner action that has already
    // been stopped.
    if (target_)
        inner_->update(ease(t));
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

// The create() functions hand out an autoreleased object, so a caller that wants to keep it must
// retain it. Cloning also clones the inner action, because one inner action cannot hold the
// targets of two running eases.
#define STAGE_DEFINE_EASE(Name, curve)                                                             \
    Name* Name::create(ActionInterval* action) {                                                   \
        if (!action)                                                                               \
            return nullptr;                                                                        \
        auto* ease = new Name(action);                                                             \
        ease->autorelease();                                                                       \
        return ease;                                                                               \
    }                                                                                              \
    Name* Name::clone() const {                                                                    \
        return create(inner_->clone());                                                            \
    }                                                                                              \
    float Name::ease(float t) const {                                                              \
        return tween::curve(t);                                                                    \
    }

// These curves need just the progress; the elastic classes further down also pass period_ to the
// curve and on to their clones.
STAGE_DEFINE_EASE(EaseSineIn, sineIn)
STAGE_DEFINE_EASE(EaseSineOut, sineOut)
STAGE_DEFINE_EASE(EaseSineInOut, sineInOut)
STAGE_DEFINE_EASE(EaseBackIn, backIn)
STAGE_DEFINE_EASE(EaseBackOut, backOut)
STAGE_DEFINE_EASE(EaseBackInOut, backInOut)
STAGE_DEFINE_EASE(EaseExponentialIn, exponentialIn)
STAGE_DEFINE_EASE(EaseExponentialOut, exponentialOut)
STAGE_DEFINE_EASE(EaseExponentialInOut, exponentialInOut)
STAGE_DEFINE_EASE(EaseQuadraticActionIn, quadIn)
STAGE_DEFINE_EASE(EaseQuadraticActionOut, quadOut)

#define STAGE_DEFINE_ELASTIC(Name, curve)                                                          \
    Name* Name::create(ActionInterval* action, float period) {                                     \
        if (!action)                                                                               \
            return nullptr;                                                                        \
        auto* ease = new Name(action, period);                                                     \
        ease->autorelease();                                                                       \
        return ease;                                                                               \
    }                                                                                              \
    Name* Name::clone() const {                                                                    \
        return create(inner_->clone(), period_);                                                   \
    }                                                                                              \
    float Name::ease(float t) const {                                                              \
        return tween::curve(t, period_);                                                           \
    }

STAGE_DEFINE_ELASTIC(EaseElasticIn, elasticIn)
STAGE_DEFINE_ELASTIC(EaseElasticOut, elasticOut)
STAGE_DEFINE_ELASTIC(EaseElasticInOut, elasticInOut)

} // namespace stage
