/*
 * Draws a sprite frame as up to nine quads. Each axis is cut into a start cap, a middle and an end
 * cap, which map lengths of the frame to lengths of the content size, and draw pairs the rows with
 * the columns. The cap insets and the original size, stored when a frame is set, decide the cuts.
 * Texture coordinates are interpolated from the corners of the whole frame, so rotated frames need
 * no separate path.
 */
#include "platform/stage/Scale9Sprite.hpp"

#include "platform/stage/Log.hpp"
#include "platform/stage/SpriteFrameCache.hpp"

#include <algorithm>

namespace stage {
namespace {

// One slice of an axis: a stretch of the frame and the stretch of the node it fills.
struct Span {
    float sourceStart, sourceLength, destStart, destLength;
};

// Splits one axis into three spans: two fixed caps and a stretched middle. When the target is
// smaller than both caps, the caps shrink in proportion and the middle vanishes.
void splitAxis(float source, float capStart, float capMiddle, float target, Span (&out)[3]) {
    const float first = capStart;
    const float last = std::max(0.f, source - capStart - capMiddle);
    float firstDest = first, lastDest = last;
    const float caps = first + last;
    // Caps of 10 and 30 with a target of 20 become 5 and 15, which leaves 0 for the middle.
    if (caps > target && caps > 0) {
        firstDest = target * first / caps;
        lastDest = target * last / caps;
    }
    const float middleDest = std::max(0.f, target - firstDest - lastDest);
    out[0] = {0, first, 0, firstDest};
    out[1] = {first, capMiddle, firstDest, middleDest};
    out[2] = {first + capMiddle, last, firstDest + middleDest, lastDest};
}

} // namespace

Scale9Sprite* Scale9Sprite::create() {
    auto* sprite = new Scale9Sprite();
    // Handed to the pool before init, so a sprite whose init fails is still released at the next
    // drain.
    sprite->autorelease();
    return sprite->init() ? sprite : nullptr;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createWithSpriteFrame(frame, Rect::ZERO);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame) {
        STAGE_LOG_ERROR();
        return nullptr;
    }
    auto* sprite = create();
    sprite->setSpriteFrame(frame, capInsets);
    return sprite;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name,
                                                      const Rect& capInsets) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    return frame ? createWithSpriteFrame(frame, capInsets) : nullptr;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
    // A frame with its own centre rectangle overrides the current insets; otherwise the insets
    // already set carry over to the new frame.
    setSpriteFrame(frame, frame && frame->hasCenterRect() ? frame->getCenterRect() : capInsets_);
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame) {
        STAGE_LOG_ERROR();
        return;
    }
    // Keep a size chosen before the frame arrived (layouts set the preferred size first).
    const Size preferred = getContentSize();
    Sprite::setSpriteFrame(frame);
    originalSize_ = frame->getRect().size;
    capInsets_ = capInsets;
    if (preferred.width > 0 && preferred.height > 0)
        setContentSize(preferred);
}

void Scale9Sprite::setCapInsets(const Rect& capInsets) {
    capInsets_ = capInsets;
}

Rect Scale9Sprite::effectiveInsets() const {
    // Insets with either dimension at zero count as unset, which is how Rect::ZERO selects the
    // default below.
    if (capInsets_.size.width > 0 && capInsets_.size.height > 0)
        return capInsets_;
    // No insets: the middle third of each axis stretches.
    return {originalSize_.width / 3, originalSize_.height / 3, originalSize_.width / 3,
            originalSize_.height / 3};
}

void Scale9Sprite::draw(RenderFrame& frame, const AffineTransform& nodeToWorld) {
    const Rect& rect = getTextureRect();
    const Size& size = getContentSize();
    if (getDisplayedOpacity() == 0 || rect.size.width <= 0 || rect.size.height <= 0 ||
        size.width <= 0 || size.height <= 0)
        return;
    RenderVertex corners[4];
    setTexCoords(rect, isTextureRectRotated(), corners);
    const Vec2 bl = corners[0].texCoord;
    const Vec2 across = corners[1].texCoord - bl;
    const Vec2 up = corners[2].texCoord - bl;
    const float w = rect.size.width, h = rect.size.height;
    // Walks from the bottom-left texture corner by fractions of the frame's width and height. Both
    // directions are full vectors, so the result holds even when the frame's horizontal axis runs
    // vertically in the texture.
    auto texAt = [&](float x, float yUp) { return bl + across * (x / w) + up * (yUp / h); };
    const Color4B color{getDisplayedColor(), getDisplayedOpacity()};
    const TextureHandle texture = getTexture() ? getTexture()->getHandle() : 0;

    auto addCell = [&](const Span& sx, const Span& sy) {
        // Skips slices with nothing to show, such as a vanished middle or a cap of zero width.
        if (sx.destLength <= 0 || sy.destLength <= 0 || sx.sourceLength <= 0 ||
            sy.sourceLength <= 0)
            return;
        const float x0 = sx.destStart, x1 = sx.destStart + sx.destLength;
        const float y0 = sy.destStart, y1 = sy.destStart + sy.destLength;
        const float u0 = sx.sourceStart, u1 = sx.sourceStart + sx.sourceLength;
        const float v0 = sy.sourceStart, v1 = sy.sourceStart + sy.sourceLength;
        RenderVertex quad[4] = {
            {nodeToWorld.apply(Vec2{x0, y0}), color, texAt(u0, v0)},
            {nodeToWorld.apply(Vec2{x1, y0}), color, texAt(u1, v0)},
            {nodeToWorld.apply(Vec2{x0, y1}), color, texAt(u0, v1)},
            {nodeToWorld.apply(Vec2{x1, y1}), color, texAt(u1, v1)},
        };
        frame.addQuad(quad, texture, getBlendFunc(), getGLProgramState());
    };

    if (!scale9Enabled_) {
        // With slicing off, a single cell maps the whole frame onto the whole content size.
        addCell({0, w, 0, size.width}, {0, h, 0, size.height});
        return;
    }
    const Rect insets = effectiveInsets();
    Span columns[3], rows[3];
    splitAxis(w, insets.origin.x, insets.size.width, size.width, columns);
    // Insets are measured from the top edge; rows are built bottom up.
    const float bottomCap = std::max(0.f, h - insets.origin.y - insets.size.height);
    splitAxis(h, bottomCap, insets.size.height, size.height, rows);
    for (const Span& row : rows)
        for (const Span& column : columns)
            addCell(column, row);
}

} // namespace stage
