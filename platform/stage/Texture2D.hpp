#pragma once

#include "platform/stage/PictureDecoder.hpp"
#include "platform/stage/Ref.hpp"
#include "platform/stage/Renderer.hpp"
#include "platform/stage/Size.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace stage {

/// A texture owned by the renderer. Headless textures have a size and a handle but no pixels.
/// A texture whose picture is still being decoded has its size at once; its pixels are uploaded
/// on the main thread when the decode is done, and at the latest when it is first drawn, which
/// waits for them. Once uploaded, no copy of the pixels is kept.
class Texture2D : public Ref {
  public:
    /// Uploads `width` x `height` RGBA pixels (straight alpha, first row on top; may be null)
    /// through the director's renderer.
    static Texture2D* createWithPixels(const std::uint8_t* rgba, int width, int height);
    /// The same for pixels the renderer's preparation has been applied to (Renderer.hpp).
    static Texture2D* createWithPreparedPixels(const std::uint8_t* rgba, int width, int height);
    /// A texture with a size and no pixels.
    static Texture2D* createWithSize(int width, int height) {
        return createWithPixels(nullptr, width, height);
    }
    /// A texture of `width` x `height` pixels whose picture the job is decoding.
    static Texture2D* createPending(int width, int height,
                                    std::shared_ptr<PictureDecoder::Job> job);
    ~Texture2D() override;

    /// False while the picture is still to be uploaded.
    bool isLoaded() const { return !job_; }
    /// Whether the picture of a pending texture has been decoded (uploading it will not wait).
    bool isDecoded() const { return !job_ || job_->isFinished(); }
    /// Whether no worker has begun decoding it (uploading it now decodes it on this thread).
    bool isWaitingForDecode() const { return job_ && job_->isQueued(); }
    /// Uploads the picture of a pending texture, waiting for its decode. False when it could not
    /// be decoded: the texture then stays empty. Main thread only.
    bool finishLoading() const;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSizeInPixels() const { return {float(width_), float(height_)}; }
    /// Size in design units (pixels divided by the content scale factor).
    Size getContentSize() const;
    /// The renderer's texture. A pending texture is uploaded first; while the director builds a
    /// frame it gives a stand-in instead, and the director has every pending texture of the frame
    /// decoded at once before the frame is drawn (TextureCache::resolveWanted).
    TextureHandle getHandle() const { return job_ ? handleWhileLoading() : handle_; }
    bool hasPremultipliedAlpha() const { return false; }
    /// Informational: the path the texture was loaded from.
    void setPath(std::string path) { path_ = std::move(path); }
    const std::string& getPath() const { return path_; }

  private:
    friend class TextureCache;
    TextureHandle handleWhileLoading() const;
    static Texture2D* create(const std::uint8_t* rgba, int width, int height, bool prepared);
    Texture2D(int width, int height, TextureHandle handle, unsigned generation)
        : width_(width), height_(height), handle_(handle), rendererGeneration_(generation) {}

    int width_;
    int height_;
    /// Set when a pending texture is uploaded.
    mutable TextureHandle handle_;
    mutable unsigned rendererGeneration_;
    mutable std::shared_ptr<PictureDecoder::Job> job_;
    std::string path_;
};

} // namespace stage
