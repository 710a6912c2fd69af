/*
 * Changes a node's position, scale, rotation, opacity or colour over a duration, and combines such
 * actions into larger ones. The simple actions keep the requested value apart from what belongs to
 * one run, which depends on the target and so has to wait for startWithTarget before update can
 * use it. Their clone() passes on the request alone, so a copy can start on a node in another
 * state. The combining actions hold their children by RefPtr and pass start, progress and stop on
 * to them; Sequence, Spawn and Repeat share one scheme, advanceTo, which works in seconds since
 * the start.
 */
#pragma once

#include "platform/stage/Action.hpp"
#include "platform/stage/Color.hpp"
#include "platform/stage/RefPtr.hpp"
#include "platform/stage/Vec2.hpp"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace stage {

// Overrides neither startWithTarget nor update: its duration is its whole effect, for instance as
// a gap between two children of a Sequence.
class DelayTime : public ActionInterval {
  public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override { return create(duration_); }

  private:
    using ActionInterval::ActionInterval;
};

/// Moves by a distance. Several moves on one node add up: each one applies its own share.
class MoveBy : public ActionInterval {
  public:
    static MoveBy* create(float duration, const Vec2& delta);
    MoveBy* clone() const override { return create(duration_, delta_); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    MoveBy(float duration, const Vec2& delta) : ActionInterval(duration), delta_(delta) {}

    Vec2 delta_;
    // State of the current run; neither the constructor nor clone() fills it from a request, so it
    // has meaning only after startWithTarget.
    Vec2 startPosition_;
    Vec2 previousPosition_;
};

class MoveTo : public MoveBy {
  public:
    static MoveTo* create(float duration, const Vec2& position);
    // Passes end_, not the inherited delta_, so the copy heads for the same point from wherever
    // its own target stands.
    MoveTo* clone() const override { return create(duration_, end_); }
    void startWithTarget(Node* target) override;

  private:
    // The distance is left empty because it depends on where the target is at the start: reaching
    // x 30 takes 20 from x 10 but -10 from x 40. The inherited MoveBy::update works with delta_,
    // so startWithTarget has to fill it first.
    MoveTo(float duration, const Vec2& position) : MoveBy(duration, {}), end_(position) {}
    Vec2 end_;
};

class ScaleTo : public ActionInterval {
  public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    ScaleTo* clone() const override { return create(duration_, endX_, endY_); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), endX_(sx), endY_(sy) {}

    float endX_, endY_;
    float startX_ = 1, startY_ = 1;
    float deltaX_ = 0, deltaY_ = 0;
};

/// Multiplies the scale.
class ScaleBy : public ScaleTo {
  public:
    static ScaleBy* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    // Reads the factors back from endX_ and endY_, so these must keep the factors even after a
    // start. If a factor of 2 on a node at scale 3 were overwritten with the result 6, a later
    // clone would multiply by 6.
    ScaleBy* clone() const override { return create(duration_, endX_, endY_); }
    void startWithTarget(Node* target) override;

  private:
    using ScaleTo::ScaleTo;
};

/// Turns to an angle the short way round.
class RotateTo : public ActionInterval {
  public:
    static RotateTo* create(float duration, float degrees);
    // end_ has to stay the requested angle, since clone() reads it; the turn for this run belongs
    // in delta_. From 350 to 10 degrees the short way is 20, not -340.
    RotateTo* clone() const override { return create(duration_, end_); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    RotateTo(float duration, float degrees) : ActionInterval(duration), end_(degrees) {}
    float end_;
    float start_ = 0;
    float delta_ = 0;
};

class RotateBy : public ActionInterval {
  public:
    static RotateBy* create(float duration, float degrees);
    RotateBy* clone() const override { return create(duration_, delta_); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    RotateBy(float duration, float degrees) : ActionInterval(duration), delta_(degrees) {}
    float delta_;
    float start_ = 0;
};

class FadeTo : public ActionInterval {
  public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    FadeTo* clone() const override { return create(duration_, end_); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    FadeTo(float duration, std::uint8_t opacity) : ActionInterval(duration), end_(opacity) {}
    // Just the two ends are stored, as unsigned bytes. A fade from 200 to 50 has a difference of
    // -150, so the interpolation must be done in a wider signed type.
    std::uint8_t end_;
    std::uint8_t start_ = 255;
};

class FadeIn : public FadeTo {
  public:
    static FadeIn* create(float duration);
    // Without this override a copy would come from FadeTo::clone and be a plain FadeTo. The
    // duration is enough, as create() settles the final opacity.
    FadeIn* clone() const override { return create(duration_); }

  private:
    using FadeTo::FadeTo;
};

class FadeOut : public FadeTo {
  public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override { return create(duration_); }

  private:
    using FadeTo::FadeTo;
};

class TintTo : public ActionInterval {
  public:
    static TintTo* create(float duration, const Color3B& color);
    static TintTo* create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        return create(duration, Color3B{r, g, b});
    }
    TintTo* clone() const override { return create(duration_, end_); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    TintTo(float duration, const Color3B& color) : ActionInterval(duration), end_(color) {}
    Color3B end_;
    Color3B start_;
};

// The same fields mean offsets to BezierBy and positions to BezierTo. With a node at x 100 and an
// end x of 150, BezierBy finishes at 250 and BezierTo at 150.
struct BezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint_1;
    Vec2 controlPoint_2;
};

/// Cubic Bézier path relative to the start position; adds up with other relative moves.
class BezierBy : public ActionInterval {
  public:
    static BezierBy* create(float duration, const BezierConfig& config);
    BezierBy* clone() const override { return create(duration_, config_); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    BezierBy(float duration, const BezierConfig& config)
        : ActionInterval(duration), config_(config) {}

    BezierConfig config_;
    Vec2 startPosition_;
    Vec2 previousPosition_;
};

/// Cubic Bézier path whose points are absolute positions.
class BezierTo : public BezierBy {
  public:
    static BezierTo* create(float duration, const BezierConfig& config);
    BezierTo* clone() const override { return create(duration_, absolute_); }
    void startWithTarget(Node* target) override;

  private:
    BezierTo(float duration, const BezierConfig& config)
        : BezierBy(duration, config), absolute_(config) {}
    // The points as requested, kept for clone(). The constructor also puts them in config_, but
    // the inherited update treats that one as relative, so startWithTarget has to convert it: an
    // end x of 150 from a start of 100 becomes 50.
    BezierConfig absolute_;
};

/// Runs actions one after the other; time left over by one goes to the next in the same frame.
class Sequence : public ActionInterval {
  public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    // The casts let actions of different types share one list. A bare nullptr after the first
    // argument does not match A*, so calls take no terminator. With a single action the braces
    // still prefer the initializer_list overload, so this does not call itself.
    template <class... A> static Sequence* create(FiniteTimeAction* first, A*... rest) {
        return create({first, static_cast<FiniteTimeAction*>(rest)...});
    }
    static Sequence* createWithVector(const std::vector<FiniteTimeAction*>& actions);
    // A copy needs children of its own: they hold the state of a run, such as start positions,
    // which two running copies would overwrite for each other.
    Sequence* clone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    void stop() override;

  private:
    explicit Sequence(std::vector<RefPtr<FiniteTimeAction>> actions);
    /// Brings the children to the state at `time` seconds after the start.
    void advanceTo(double time);

    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<double> starts_;
    std::size_t current_ = 0;
    // Needed beside current_, whose 0 stands both for a first child not yet started and for one
    // that is running.
    bool currentStarted_ = false;
};

/// Runs actions together; it lasts as long as the longest.
class Spawn : public ActionInterval {
  public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    template <class... A> static Spawn* create(FiniteTimeAction* first, A*... rest) {
        return create({first, static_cast<FiniteTimeAction*>(rest)...});
    }
    static Spawn* createWithVector(const std::vector<FiniteTimeAction*>& actions);
    Spawn* clone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    void stop() override;

  private:
    explicit Spawn(std::vector<RefPtr<FiniteTimeAction>> actions);
    void advanceTo(double time);

    std::vector<RefPtr<FiniteTimeAction>> actions_;
    // One flag per child, since shorter ones end early: with durations of 1 and 3 seconds the
    // first is over at 1 while the Spawn runs on to 3. Elements of vector<bool> are proxies, so a
    // bool& cannot bind to them.
    std::vector<bool> finished_;
};

/// Runs an action a number of times back to back.
class Repeat : public ActionInterval {
  public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    Repeat* clone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    void stop() override;
    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

  private:
    Repeat(FiniteTimeAction* action, unsigned times);
    void advanceTo(double time);

    RefPtr<FiniteTimeAction> inner_;
    unsigned times_;
    unsigned completed_ = 0;
    // Tells a round in progress from the gap between rounds, which completed_ alone cannot. For a
    // 0.5 second action, 1.2 seconds in means two rounds completed and the third running.
    bool innerRunning_ = false;
};

/// Runs an action again and again until stopped; it is never done.
class RepeatForever : public ActionInterval {
  public:
    // Takes an ActionInterval where Repeat accepts any FiniteTimeAction. As update is not
    // overridden, the inner action advances through step alone.
    static RepeatForever* create(ActionInterval* action);
    RepeatForever* clone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;
    ActionInterval* getInnerAction() const { return inner_.get(); }

  private:
    explicit RepeatForever(ActionInterval* action);

    RefPtr<ActionInterval> inner_;
    double innerTime_ = 0;
};

/// Runs an action on another node than the one it was given to.
class TargetedAction : public ActionInterval {
  public:
    static TargetedAction* create(Node* target, FiniteTimeAction* action);
    TargetedAction* clone() const override;
    // The node passed in is the one this action was given to; the inner action has to be started
    // on forcedTarget_ instead.
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    void stop() override;
    Node* getForcedTarget() const { return forcedTarget_.get(); }

  private:
    TargetedAction(Node* target, FiniteTimeAction* action);

    RefPtr<Node> forcedTarget_;
    RefPtr<FiniteTimeAction> inner_;
};

} // namespace stage
