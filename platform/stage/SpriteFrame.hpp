#pragma once

#include "platform/stage/Rect.hpp"
#include "platform/stage/Ref.hpp"
#include "platform/stage/RefPtr.hpp"
#include "platform/stage/Texture2D.hpp"

namespace stage {

/// A rectangle of a texture, as sprite sheets describe it. `rotated` frames are stored turned
/// 90 degrees clockwise in the texture. The offset is the trimmed rectangle's centre relative to
/// the centre of the untrimmed original (y up). Sizes and offsets come in pixels and in design
/// units (pixels divided by the content scale factor).
class SpriteFrame : public Ref {
  public:
    static SpriteFrame* create(Texture2D* texture, const Rect& rectInPixels);
    static SpriteFrame* create(Texture2D* texture, const Rect& rectInPixels, bool rotated,
                               const Vec2& offsetInPixels, const Size& originalSizeInPixels);
    SpriteFrame* clone() const;

    Texture2D* getTexture() const { return texture_.get(); }
    void setTexture(Texture2D* texture) { texture_ = texture; }
    const Rect& getRectInPixels() const { return rectInPixels_; }
    Rect getRect() const;
    bool isRotated() const { return rotated_; }
    const Vec2& getOffsetInPixels() const { return offsetInPixels_; }
    Vec2 getOffset() const;
    const Size& getOriginalSizeInPixels() const { return originalSizeInPixels_; }
    Size getOriginalSize() const;
    /// Inner rectangle for nine-slice drawing, in design units of the original size (empty: none).
    void setCenterRect(const Rect& rect) { centerRect_ = rect; }
    const Rect& getCenterRect() const { return centerRect_; }
    bool hasCenterRect() const { return centerRect_.size.width > 0 && centerRect_.size.height > 0; }

  private:
    SpriteFrame(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                const Size& original);

    RefPtr<Texture2D> texture_;
    Rect rectInPixels_;
    bool rotated_;
    Vec2 offsetInPixels_;
    Size originalSizeInPixels_;
    Rect centerRect_;
};

} // namespace stage
