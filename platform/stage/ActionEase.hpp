/*
 * Lets an interval action run along a curve instead of evenly. ActionEase is itself an interval
 * action that holds the one it shapes, so an eased action fits wherever a plain one does, and a
 * concrete curve supplies ease() and clone(). Two macros stamp out these classes, one for fixed
 * curves and one for elastic curves with an adjustable period. The tween functions offer curves on
 * bare numbers, without an action object.
 */
#pragma once

#include "platform/stage/Action.hpp"
#include "platform/stage/RefPtr.hpp"

namespace stage {

/// Shapes the progress of an inner action with an easing curve; every curve maps 0 to 0 and 1 to 1.
class ActionEase : public ActionInterval {
  public:
    ActionEase* clone() const override = 0;
    // The action manager knows only the action it was given, so an inner action can hear of start
    // and stop through its wrapper alone.
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    ActionInterval* getInnerAction() const { return inner_.get(); }
    // Between the ends the result may leave [0, 1], as elastic curves swing past the end, so the
    // inner action's update() has to cope with progress such as 1.1.
    virtual float ease(float t) const = 0;

  protected:
    explicit ActionEase(ActionInterval* action);
    RefPtr<ActionInterval> inner_;
};

// Only declares: each name listed below needs its own create(), clone() and ease() defined. The
// inherited constructor stays protected as in ActionEase, whatever section the using line stands
// in, so outside code goes through create().
#define STAGE_DECLARE_EASE(Name)                                                                   \
    class Name : public ActionEase {                                                               \
      public:                                                                                      \
        static Name* create(ActionInterval* action);                                               \
        Name* clone() const override;                                                              \
        float ease(float t) const override;                                                        \
                                                                                                   \
      private:                                                                                     \
        using ActionEase::ActionEase;                                                              \
    };

STAGE_DECLARE_EASE(EaseSineIn)
STAGE_DECLARE_EASE(EaseSineOut)
STAGE_DECLARE_EASE(EaseSineInOut)
STAGE_DECLARE_EASE(EaseBackIn)
STAGE_DECLARE_EASE(EaseBackOut)
STAGE_DECLARE_EASE(EaseBackInOut)
STAGE_DECLARE_EASE(EaseExponentialIn)
STAGE_DECLARE_EASE(EaseExponentialOut)
STAGE_DECLARE_EASE(EaseExponentialInOut)
STAGE_DECLARE_EASE(EaseQuadraticActionIn)
STAGE_DECLARE_EASE(EaseQuadraticActionOut)

#undef STAGE_DECLARE_EASE

/// Elastic eases swing around the end with the given period (in units of the duration).
class EaseElastic : public ActionEase {
  public:
    // For an action of 2 seconds, a period of 0.3 makes one swing last 0.6 seconds.
    static constexpr float DEFAULT_PERIOD = 0.3f;
    float getPeriod() const { return period_; }
    void setPeriod(float period) { period_ = period; }

  protected:
    EaseElastic(ActionInterval* action, float period) : ActionEase(action), period_(period) {}
    float period_;
};

#define STAGE_DECLARE_ELASTIC(Name)                                                                \
    class Name : public EaseElastic {                                                              \
      public:                                                                                      \
        static Name* create(ActionInterval* action, float period = DEFAULT_PERIOD);                \
        Name* clone() const override;                                                              \
        float ease(float t) const override;                                                        \
                                                                                                   \
      private:                                                                                     \
        using EaseElastic::EaseElastic;                                                            \
    };

STAGE_DECLARE_ELASTIC(EaseElasticIn)
STAGE_DECLARE_ELASTIC(EaseElasticOut)
STAGE_DECLARE_ELASTIC(EaseElasticInOut)

#undef STAGE_DECLARE_ELASTIC

/// The easing curves, on progress t in [0, 1].
namespace tween {
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float backIn(float t);
float backOut(float t);
float backInOut(float t);
float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);
float quadIn(float t);
float quadOut(float t);
// The period is a parameter because a plain function has no object to keep it; it is measured on
// the same scale as t.
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);
} // namespace tween

} // namespace stage
