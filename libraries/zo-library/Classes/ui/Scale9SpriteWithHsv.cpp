/*
 * Draws a scale-nine sprite through the colour-matrix shader. Each sprite gets its own program
 * state in init, so its colours do not spill over to other sprites using the same program. Setters
 * only mark the matrix stale; draw brings it up to date and hands it to the state before the base
 * class draws.
 */
#include "libraries/zo-library/Classes/ui/Scale9SpriteWithHsv.hpp"

#include "libraries/zo-library/Classes/ui/ColorMatrix.hpp"
#include "platform/stage/GLProgramState.hpp"
#include "platform/stage/Log.hpp"
#include "platform/stage/SpriteFrameCache.hpp"
#include "platform/stage/TextureCache.hpp"

namespace zo {

Scale9SpriteWithHsv* Scale9SpriteWithHsv::create() {
    auto* sprite = new Scale9SpriteWithHsv();
    // Autoreleased before init, so a sprite whose init fails is still released by the pool.
    sprite->autorelease();
    return sprite->init() ? sprite : nullptr;
}

Scale9SpriteWithHsv* Scale9SpriteWithHsv::create(const std::string& file) {
    stage::Texture2D* texture = stage::TextureCache::getInstance().addImage(file);
    if (!texture) {
        STAGE_LOG_ERROR();
        return nullptr;
    }
    // The whole texture becomes a single frame, measured in pixels.
    return createWithSpriteFrame(stage::SpriteFrame::create(
        texture, stage::Rect(stage::Vec2::ZERO, texture->getContentSizeInPixels())));
}

Scale9SpriteWithHsv* Scale9SpriteWithHsv::createWithSpriteFrame(stage::SpriteFrame* frame) {
    if (!frame) {
        STAGE_LOG_ERROR();
        return nullptr;
    }
    Scale9SpriteWithHsv* sprite = create();
    if (sprite) {
        sprite->setSpriteFrame(frame);
    }
    return sprite;
}

Scale9SpriteWithHsv* Scale9SpriteWithHsv::createWithSpriteFrameName(const std::string& name) {
    return createWithSpriteFrame(stage::SpriteFrameCache::getInstance().getSpriteFrameByName(name));
}

bool Scale9SpriteWithHsv::init() {
    if (!Scale9Sprite::init()) {
        return false;
    }
    hsvState_ = createHsvProgramState();
    setGLProgramState(hsvState_.get());
    return true;
}

void Scale9SpriteWithHsv::draw(stage::RenderFrame& frame,
                               const stage::AffineTransform& nodeToWorld) {
    if (hsvState_) {
        // This call has to precede the comparison, because it may raise the rebuild count. The
        // first matrix brings the count to at least 1 while uploadedRebuild_ starts at 0, so the
        // first draw uploads.
        const stage::Mat4& matrix = getHsvMatrix();
        // An unchanged uniform keeps its version, so the renderer need not upload it again.
        if (getMatrixRebuildCount() != uploadedRebuild_) {
            hsvState_->setUniformMat4(kHsvUniformName, matrix);
            uploadedRebuild_ = getMatrixRebuildCount();
        }
    }
    Scale9Sprite::draw(frame, nodeToWorld);
}

} // namespace zo
