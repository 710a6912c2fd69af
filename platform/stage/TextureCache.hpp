#pragma once

#include "platform/stage/ImageLoader.hpp"
#include "platform/stage/PictureDecoder.hpp"
#include "platform/stage/RefPtr.hpp"
#include "platform/stage/Texture2D.hpp"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace stage {

/// Textures by file, decoded once through the installed ImageLoader and created through the
/// director's renderer. The headless loader gives textures with sizes and no pixels. Pictures can
/// also be decoded on worker threads (`addImageAsync`): the frames that draw them can be made at
/// once, and each picture is uploaded as soon as it is decoded, or when first drawn.
class TextureCache {
  public:
    static TextureCache& getInstance();
    ~TextureCache();

    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The texture of a picture file found on the search paths, or null (with the error line)
    /// when it is missing or cannot be decoded.
    /// With background decoding on, the same as addImageAsync.
    Texture2D* addImage(const std::string& filename);
    /// The texture of a picture file, with its size read from the file's header and its pixels
    /// decoded on a worker thread; null (with the error line) when the file is missing or its
    /// header is not a picture's. A picture that turns out undecodable gives an empty texture and
    /// the error line. `addImage` of the same file gives the same texture.
    Texture2D* addImageAsync(const std::string& filename);
    /// Lets the workers decode in the background and uploads at most `limit` pictures whose decode
    /// has finished, in the order they were asked for; nothing before a first frame has been drawn.
    /// The director calls it at the start of every frame, so the first frame has the machine to
    /// itself and a frame waits for no more than one upload. Main thread only.
    void uploadDecodedPictures(std::size_t limit = 1);
    /// While the director builds a frame, pending textures it draws are noted and given stand-in
    /// handles; `resolveWanted` then has them all decoded at once (the workers and the main thread
    /// together), uploads them and puts their handles into the frame.
    void beginNotingWanted() { notingWanted_ = true; }
    bool isNotingWanted() const { return notingWanted_; }
    TextureHandle noteWanted(Texture2D* texture);
    void resolveWanted(RenderFrame& frame);
    /// Waits for every picture still being decoded and uploads it.
    void finishAllLoading();
    /// Pictures asked for with addImageAsync and not yet uploaded.
    std::size_t getLoadingCount() const { return loading_.size(); }
    /// A texture made elsewhere, kept under a key.
    void addTexture(Texture2D* texture, const std::string& key);
    Texture2D* getTextureForKey(const std::string& filename) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& filename);
    /// Drops textures nobody else holds.
    void removeUnusedTextures();
    /// Drops every texture; pictures not yet decoded are given up and the workers end.
    void removeAllTextures();
    std::size_t getTextureCount() const { return textures_.size(); }

    /// Pictures still being decoded by the old loader are given up first.
    void setImageLoader(std::unique_ptr<ImageLoader> loader);
    /// Whether addImage decodes on the workers too (the desktop shell turns it on: pictures a scene
    /// asks for are then decoded together, while the scene is built and at its first frame).
    void setBackgroundDecoding(bool enabled) { backgroundDecoding_ = enabled; }
    bool isBackgroundDecoding() const { return backgroundDecoding_; }
    ImageLoader& getImageLoader() const { return *loader_; }

  private:
    TextureCache();
    std::string keyFor(const std::string& filename) const;
    /// The full path of a picture not yet in the cache, or the cached texture through `known`.
    std::string pathToLoad(const std::string& filename, Texture2D*& known) const;
    void stopLoading();

    std::unique_ptr<ImageLoader> loader_;
    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
    /// Declared after the loader, which its workers use: they stop first.
    std::unique_ptr<PictureDecoder> decoder_;
    std::vector<RefPtr<Texture2D>> loading_;
    bool backgroundDecoding_ = false;
    bool notingWanted_ = false;
    /// A frame has been drawn since the loading (re)started: background decoding may begin.
    bool frameShown_ = false;
    std::vector<RefPtr<Texture2D>> wanted_;
};

} // namespace stage
