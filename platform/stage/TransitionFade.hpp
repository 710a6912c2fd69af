#pragma once

#include "platform/stage/Color.hpp"
#include "platform/stage/Scene.hpp"

namespace stage {

class LayerColor;

/// Shows the outgoing scene, fades to a colour over the first half, swaps in the incoming scene
/// and fades back over the second half, then hands over to the incoming scene.
class TransitionFade : public Scene {
  public:
    static TransitionFade* create(float duration, Scene* incoming,
                                  const Color3B& color = Color3B::BLACK);

    Scene* getInScene() const { return in_.get(); }
    Scene* getOutScene() const { return out_.get(); }
    float getDuration() const { return duration_; }
    /// Set by the director when the transition starts: the scene being replaced.
    void setOutScene(Scene* outgoing) { out_ = outgoing; }
    /// Completes at once (used when another replacement arrives while this one runs).
    void finish();

    void onEnter() override;
    void onExit() override;
    void visit(RenderFrame& frame, const AffineTransform& parentToWorld) override;

  protected:
    TransitionFade() = default;

  private:
    void swapScenes();

    RefPtr<Scene> in_;
    RefPtr<Scene> out_;
    RefPtr<LayerColor> curtain_;
    float duration_ = 0.5f;
    Color3B color_;
    bool showingIncoming_ = false;
    bool finished_ = false;
};

} // namespace stage
