#pragma once

#include "platform/stage/Sprite.hpp"

namespace stage {

/// A sprite frame drawn in nine slices: the corners keep their size, the edges stretch along one
/// axis and the centre along both, to fill the content size. With slicing off it stretches whole.
class Scale9Sprite : public Sprite {
  public:
    static Scale9Sprite* create();
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame);
    /// `capInsets` is the centre rectangle in design units of the frame's original size.
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
    /// A frame of the sprite-frame cache; null when the cache has none of that name.
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name,
                                                   const Rect& capInsets = Rect::ZERO);

    using Sprite::setSpriteFrame;
    void setSpriteFrame(SpriteFrame* frame) override;
    void setSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return capInsets_; }
    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return getContentSize(); }
    const Size& getOriginalSize() const { return originalSize_; }
    void setScale9Enabled(bool enabled) { scale9Enabled_ = enabled; }
    bool isScale9Enabled() const { return scale9Enabled_; }

    void draw(RenderFrame& frame, const AffineTransform& nodeToWorld) override;

  protected:
    Scale9Sprite() = default;

  private:
    Rect effectiveInsets() const;

    Size originalSize_;
    Rect capInsets_;
    bool scale9Enabled_ = true;
};

} // namespace stage
