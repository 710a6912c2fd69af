/*
 * Creates textures through the director's renderer, either at once from pixels or later from a
 * decode job. A pending texture holds its job and a handle of 0 until finishLoading takes the
 * picture, uploads it and stores the real handle. Each texture also remembers the renderer
 * generation its handle belongs to, which the destructor checks before deleting.
 */
#include "platform/stage/Texture2D.hpp"

#include "platform/stage/Director.hpp"
#include "platform/stage/ErrorDetail.hpp"
#include "platform/stage/Log.hpp"
#include "platform/stage/StartupTimeline.hpp"
#include "platform/stage/TextureCache.hpp"

#include <utility>

namespace stage {

Texture2D* Texture2D::createWithPixels(const std::uint8_t* rgba, int width, int height) {
    return create(rgba, width, height, false);
}

Texture2D* Texture2D::createWithPreparedPixels(const std::uint8_t* rgba, int width, int height) {
    return create(rgba, width, height, true);
}

Texture2D* Texture2D::create(const std::uint8_t* rgba, int width, int height, bool prepared) {
    if (width <= 0 || height <= 0) {
        STAGE_LOG_ERROR();
        return nullptr;
    }
    Director* director = Director::getInstance();
    Renderer* renderer = director->getRenderer();
    StartupTimeline::Scope phase("uploads");
    const TextureHandle handle = prepared ? renderer->createPreparedTexture(width, height, rgba)
                                          : renderer->createTexture(width, height, rgba);
    // The generation is stored beside the handle because a handle means something only to the
    // renderer that made it.
    auto* texture = new Texture2D(width, height, handle, director->getRendererGeneration());
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createPending(int width, int height,
                                    std::shared_ptr<PictureDecoder::Job> job) {
    if (width <= 0 || height <= 0 || !job) {
        STAGE_LOG_ERROR();
        return nullptr;
    }
    auto* texture =
        new Texture2D(width, height, 0, Director::getInstance()->getRendererGeneration());
    // Holding a job is what marks the texture as pending; handle 0 means there is nothing to
    // delete yet.
    texture->job_ = std::move(job);
    texture->autorelease();
    return texture;
}

TextureHandle Texture2D::handleWhileLoading() const {
    TextureCache& cache = TextureCache::getInstance();
    if (cache.isNotingWanted()) {
        return cache.noteWanted(const_cast<Texture2D*>(this));
    }
    finishLoading();
    return handle_;
}

bool Texture2D::finishLoading() const {
    if (!job_) {
        return handle_ != 0;
    }
    StartupTimeline::Scope phase("pictures");
    // The job is cleared before the result is known, so the texture counts as loaded even after a
    // failed decode, and the job is never taken twice.
    const std::optional<Image> image = PictureDecoder::take(std::exchange(job_, nullptr));
    Director* director = Director::getInstance();
    Renderer* renderer = director->getRenderer();
    // Read again here, since the renderer may have been replaced between createPending and this
    // upload.
    rendererGeneration_ = director->getRendererGeneration();
    // The size was fixed when the texture was created and may already have been used for layout,
    // so a picture of another size is refused like an undecodable one.
    if (!image || image->width != width_ || image->height != height_) {
        STAGE_LOG_ERROR_DETAIL("cannot decode the picture " + path_);
        // Frames already made from it draw nothing rather than a stand-in's colour.
        handle_ = renderer->createTexture(width_, height_, nullptr);
        return false;
    }
    // A headless decoder knows sizes only: the texture has no content, as a direct load gives.
    StartupTimeline::Scope upload("uploads");
    handle_ = image->hasPixels()
                  ? renderer->createPreparedTexture(width_, height_, image->rgba.data())
                  : renderer->createTexture(width_, height_, nullptr);
    return true;
}

Texture2D::~Texture2D() {
    Director* director = Director::getInstance();
    // After a change of renderer the old number could name someone else's texture, so it is left
    // alone.
    if (handle_ != 0 && director->getRendererGeneration() == rendererGeneration_) {
        director->getRenderer()->deleteTexture(handle_);
        // A new texture may get the same handle and be drawn with the same vertices: the
        // frame would look unchanged though its pixels are not.
        director->setNeedsRedraw();
    }
}

Size Texture2D::getContentSize() const {
    return getContentSizeInPixels() / Director::getInstance()->getContentScaleFactor();
}

} // namespace stage
