/*
 * Creates autoreleased frames whose geometry is stored in pixels, and converts it to design units
 * by dividing by the Director's content scale factor. The converted values are not cached, so a
 * changed factor shows in the next getter call.
 */
#include "platform/stage/SpriteFrame.hpp"

#include "platform/stage/Director.hpp"
#include "platform/stage/Log.hpp"

namespace stage {
namespace {
float scaleFactor() {
    return Director::getInstance()->getContentScaleFactor();
}
} // namespace

SpriteFrame::SpriteFrame(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                         const Size& original)
    : texture_(texture), rectInPixels_(rect), rotated_(rotated), offsetInPixels_(offset),
      originalSizeInPixels_(original) {}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rectInPixels) {
    return create(texture, rectInPixels, false, Vec2::ZERO, rectInPixels.size);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rectInPixels, bool rotated,
                                 const Vec2& offsetInPixels, const Size& originalSizeInPixels) {
    // A null texture is only logged; the frame is created all the same, so getTexture() can return
    // null.
    if (!texture)
        STAGE_LOG_ERROR();
    auto* frame =
        new SpriteFrame(texture, rectInPixels, rotated, offsetInPixels, originalSizeInPixels);
    frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::clone() const {
    auto* copy =
        create(texture_.get(), rectInPixels_, rotated_, offsetInPixels_, originalSizeInPixels_);
    // create() has no parameter for the centre rectangle, so it is copied separately.
    copy->centerRect_ = centerRect_;
    return copy;
}

Rect SpriteFrame::getRect() const {
    // With a factor of 2, a 100 by 60 pixel rectangle at (20, 40) becomes 50 by 30 at (10, 20).
    const float f = scaleFactor();
    return {rectInPixels_.origin / f, rectInPixels_.size / f};
}

Vec2 SpriteFrame::getOffset() const {
    return offsetInPixels_ / scaleFactor();
}

Size SpriteFrame::getOriginalSize() const {
    return originalSizeInPixels_ / scaleFactor();
}

} // namespace stage
