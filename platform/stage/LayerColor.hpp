#pragma once

#include "platform/stage/BlendFunc.hpp"
#include "platform/stage/Node.hpp"

namespace stage {

/// A solid rectangle of one colour and opacity, the window's size unless given one.
class LayerColor : public Node {
  public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color, float width, float height);
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(RenderFrame& frame, const AffineTransform& nodeToWorld) override;

  protected:
    LayerColor() = default;

  private:
    BlendFunc blend_;
};

} // namespace stage
