#pragma once

#include "platform/stage/ImageLoader.hpp"
#include "platform/stage/RefPtr.hpp"
#include "platform/stage/Texture2D.hpp"

#include <memory>
#include <string>
#include <unordered_map>

namespace stage {

// Textures by file, decoded once through the installed ImageLoader and created through the
// director's renderer. The headless loader gives textures with sizes and no pixels.
class TextureCache {
  public:
    static TextureCache& getInstance();

    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of a picture file found on the search paths, or null (with the error line)
    // when it is missing or cannot be decoded.
    Texture2D* addImage(const std::string& filename);
    // A texture made elsewhere, kept under a key.
    void addTexture(Texture2D* texture, const std::string& key);
    Texture2D* getTextureForKey(const std::string& filename) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& filename);
    // Drops textures nobody else holds.
    void removeUnusedTextures();
    void removeAllTextures();
    std::size_t getTextureCount() const { return textures_.size(); }

    void setImageLoader(std::unique_ptr<ImageLoader> loader);
    ImageLoader& getImageLoader() const { return *loader_; }

  private:
    TextureCache();
    std::string keyFor(const std::string& filename) const;

    std::unique_ptr<ImageLoader> loader_;
    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
};

} // namespace stage
