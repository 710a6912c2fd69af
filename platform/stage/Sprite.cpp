/*
 * Builds a textured quad in node space and hands it to the renderer. Changes of texture,
 * rectangle, frame or flipping all lead to updateQuad(), which recomputes the four corners and
 * their texture coordinates; draw() then only transforms the stored corners and adds the displayed
 * colour. Rectangles and offsets are held in design units and multiplied by the content scale
 * factor wherever texels or a new SpriteFrame are needed.
 */
#include "platform/stage/Sprite.hpp"

#include "platform/stage/Director.hpp"
#include "platform/stage/Log.hpp"
#include "platform/stage/SpriteFrameCache.hpp"
#include "platform/stage/TextureCache.hpp"

#include <utility>

namespace stage {

Sprite* Sprite::create() {
    auto* sprite = new Sprite();
    // The sprite is handed to autorelease before init() runs, so the failure path can return null
    // without deleting it. Code that keeps the result needs its own reference.
    sprite->autorelease();
    return sprite->init() ? sprite : nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    auto* sprite = new Sprite();
    sprite->autorelease();
    const Rect rect = texture ? Rect{Vec2::ZERO, texture->getContentSize()} : Rect::ZERO;
    return sprite->initWithTexture(texture, rect, false) ? sprite : nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    auto* sprite = new Sprite();
    sprite->autorelease();
    return sprite->initWithTexture(texture, rect, rotated) ? sprite : nullptr;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        STAGE_LOG_ERROR();
        return nullptr;
    }
    auto* sprite = new Sprite();
    sprite->autorelease();
    return sprite->initWithSpriteFrame(frame) ? sprite : nullptr;
}

Sprite* Sprite::create(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance().addImage(filename);
    return texture ? createWithTexture(texture) : nullptr;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    return frame ? createWithSpriteFrame(frame) : nullptr;
}

void Sprite::setSpriteFrame(const std::string& name) {
    if (SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name))
        setSpriteFrame(frame);
}

bool Sprite::init() {
    return initWithTexture(nullptr, Rect::ZERO, false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    texture_ = texture;
    // Passing the rectangle's own size as the untrimmed size means nothing counts as trimmed, so
    // the content size equals the rectangle.
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame)
        return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setSpriteFrame(frame);
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    texture_ = texture;
    // A sprite that showed nothing yet shows the whole texture.
    if (texture && (rect_.size.width <= 0 || rect_.size.height <= 0)) {
        setTextureRect({Vec2::ZERO, texture->getContentSize()});
        return;
    }
    // The rectangle stays, but texture coordinates are fractions of the texture's pixel size, so a
    // texture with other dimensions needs them recomputed.
    updateQuad();
}

void Sprite::setTextureRect(const Rect& rect, bool rotated) {
    setTextureRect(rect, rotated, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    rect_ = rect;
    rectRotated_ = rotated;
    // With an equal size the quad is rebuilt directly, because the rectangle or its rotation may
    // still have changed. Otherwise the new content size triggers the rebuild through
    // onContentSizeChanged().
    if (untrimmedSize == getContentSize())
        updateQuad();
    else
        setContentSize(untrimmedSize); // updates the quad
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        STAGE_LOG_ERROR();
        return;
    }
    frame_ = frame;
    // Texture and offset must be in place before setTextureRect(), because the quad it rebuilds is
    // computed from both.
    texture_ = frame->getTexture();
    unflippedOffset_ = frame->getOffset();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

SpriteFrame* Sprite::getSpriteFrame() const {
    // SpriteFrame::create() takes pixels, so the design units are scaled back up: with a factor of
    // 2, a rectangle 50 wide becomes 100. The current content size serves as the original size.
    const float f = Director::getInstance()->getContentScaleFactor();
    return SpriteFrame::create(texture_.get(), Rect{rect_.origin * f, rect_.size * f}, rectRotated_,
                               unflippedOffset_ * f, getContentSize() * f);
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    // Both rectangles are in design units. Rotation, offset and original size play no part in the
    // comparison.
    return frame && frame->getTexture() == texture_.get() && frame->getRect() == rect_;
}

void Sprite::setFlippedX(bool flipped) {
    if (flippedX_ == flipped)
        return;
    flippedX_ = flipped;
    updateQuad();
}

void Sprite::setFlippedY(bool flipped) {
    if (flippedY_ == flipped)
        return;
    flippedY_ = flipped;
    updateQuad();
}

void Sprite::setTexCoords(const Rect& rect, bool rotated, RenderVertex (&quad)[4]) const {
    if (!texture_) {
        for (RenderVertex& v : quad)
            v.texCoord = Vec2::ZERO;
        return;
    }
    const float f = Director::getInstance()->getContentScaleFactor();
    const float wide = static_cast<float>(texture_->getPixelsWide());
    const float high = static_cast<float>(texture_->getPixelsHigh());
    const float x = rect.origin.x * f, y = rect.origin.y * f;
    const float w = rect.size.width * f, h = rect.size.height * f;
    if (rotated) {
        // Stored turned clockwise: the frame's width runs down the texture.
        const float left = x / wide, right = (x + h) / wide;
        // For a 30 by 50 frame at (10, 20) in a 100 by 100 texture with factor 1, right is (10 +
        // 50) / 100 = 0.6 and bottom is (20 + 30) / 100 = 0.5. The frame's bottom-left corner lies
        // at the top left of that area.
        const float top = y / high, bottom = (y + w) / high;
        quad[0].texCoord = {left, top};
        quad[1].texCoord = {left, bottom};
        quad[2].texCoord = {right, top};
        quad[3].texCoord = {right, bottom};
        return;
    }
    const float left = x / wide, right = (x + w) / wide;
    const float top = y / high, bottom = (y + h) / high;
    // Texture rows count downwards while node y points up, so the two lower corners take the
    // larger coordinate.
    quad[0].texCoord = {left, bottom};
    quad[1].texCoord = {right, bottom};
    quad[2].texCoord = {left, top};
    quad[3].texCoord = {right, top};
}

void Sprite::updateQuad() {
    Vec2 offset = unflippedOffset_;
    if (flippedX_)
        offset.x = -offset.x;
    if (flippedY_)
        offset.y = -offset.y;
    const Size& size = getContentSize();
    const float w = rect_.size.width, h = rect_.size.height;
    // Centres the trimmed rectangle in the content size and then shifts it by the offset. For
    // content 100 by 80, a rectangle of 60 by 40 and offset (5, -10), the corner is at (25, 10);
    // flipped horizontally, x becomes -5 + 20 = 15.
    const float x = offset.x + (size.width - w) / 2;
    const float y = offset.y + (size.height - h) / 2;
    quad_[0].position = {x, y};
    quad_[1].position = {x + w, y};
    quad_[2].position = {x, y + h};
    quad_[3].position = {x + w, y + h};
    setTexCoords(rect_, rectRotated_, quad_);
    // Flipping exchanges texture coordinates between corners and leaves the positions in their
    // documented order. It must follow setTexCoords(), which overwrites them, and it works for
    // rotated frames too since it acts on corners, not on texture axes.
    if (flippedX_) {
        std::swap(quad_[0].texCoord, quad_[1].texCoord);
        std::swap(quad_[2].texCoord, quad_[3].texCoord);
    }
    if (flippedY_) {
        std::swap(quad_[0].texCoord, quad_[2].texCoord);
        std::swap(quad_[1].texCoord, quad_[3].texCoord);
    }
}

// Leaves quad_ untouched, so moving or recolouring the node needs no updateQuad().
void Sprite::worldQuad(const AffineTransform& nodeToWorld, RenderVertex (&out)[4]) const {
    const Color4B color{getDisplayedColor(), getDisplayedOpacity()};
    for (int i = 0; i < 4; ++i) {
        out[i].position = nodeToWorld.apply(quad_[i].position);
        out[i].texCoord = quad_[i].texCoord;
        out[i].color = color;
    }
}

void Sprite::draw(RenderFrame& frame, const AffineTransform& nodeToWorld) {
    if (getDisplayedOpacity() == 0 || rect_.size.width <= 0 || rect_.size.height <= 0)
        return;
    RenderVertex corners[4];
    worldQuad(nodeToWorld, corners);
    // A sprite without a texture but with a non-empty rectangle is still submitted, with handle 0
    // and zero texture coordinates.
    frame.addQuad(corners, texture_ ? texture_->getHandle() : 0, blend_, getGLProgramState());
}

} // namespace stage
