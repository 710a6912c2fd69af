#pragma once

#include "platform/stage/BlendFunc.hpp"
#include "platform/stage/Node.hpp"
#include "platform/stage/Renderer.hpp"
#include "platform/stage/SpriteFrame.hpp"

namespace stage {

/// A textured quad showing a sprite frame (or a rectangle of a texture), coloured by the displayed
/// colour and opacity. Its content size is the frame's untrimmed size.
class Sprite : public Node {
  public:
    static Sprite* create();
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    /// From a picture file through the texture cache, or a frame of the sprite-frame cache; null
    /// (with the caches' error line) when there is none.
    static Sprite* create(const std::string& filename);
    static Sprite* createWithSpriteFrameName(const std::string& name);
    bool init() override;
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);

    /// Keeps the texture rectangle, except that a sprite without one shows the whole texture.
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_.get(); }
    /// A rectangle of the current texture in design units.
    virtual void setTextureRect(const Rect& rect, bool rotated = false);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rectRotated_; }
    virtual void setSpriteFrame(SpriteFrame* frame);
    /// A frame of the sprite-frame cache; an unknown name leaves the sprite as it is.
    void setSpriteFrame(const std::string& name);
    /// A new frame object describing what the sprite shows now.
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(RenderFrame& frame, const AffineTransform& nodeToWorld) override;

    /// The quad in node space: corners bottom-left, bottom-right, top-left, top-right.
    const RenderVertex (&getQuad() const)[4] { return quad_; }

  protected:
    Sprite() = default;
    void updateQuad();
    void onContentSizeChanged() override { updateQuad(); }
    /// The quad in world space with the displayed colour, ready to append.
    void worldQuad(const AffineTransform& nodeToWorld, RenderVertex (&out)[4]) const;
    /// Texture coordinates of a rectangle (design units) of the texture, honouring rotation.
    void setTexCoords(const Rect& rect, bool rotated, RenderVertex (&quad)[4]) const;

  private:
    RefPtr<Texture2D> texture_;
    RefPtr<SpriteFrame> frame_;
    Rect rect_;
    bool rectRotated_ = false;
    Vec2 unflippedOffset_;
    bool flippedX_ = false;
    bool flippedY_ = false;
    BlendFunc blend_;
    RenderVertex quad_[4];
};

} // namespace stage
