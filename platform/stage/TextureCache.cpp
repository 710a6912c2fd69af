#include "platform/stage/TextureCache.hpp"

#include "platform/stage/ErrorDetail.hpp"
#include "platform/stage/FileUtils.hpp"

namespace stage {

TextureCache& TextureCache::getInstance() {
    static TextureCache instance;
    return instance;
}

TextureCache::TextureCache() : loader_(std::make_unique<HeaderImageLoader>()) {}

void TextureCache::setImageLoader(std::unique_ptr<ImageLoader> loader) {
    loader_ = loader ? std::move(loader) : std::make_unique<HeaderImageLoader>();
}

std::string TextureCache::keyFor(const std::string& filename) const {
    const std::string path = FileUtils::getInstance().fullPathForFilename(filename);
    return path.empty() ? filename : path;
}

Texture2D* TextureCache::addImage(const std::string& filename) {
    if (filename.empty()) {
        STAGE_LOG_ERROR_DETAIL("no picture file named");
        return nullptr;
    }
    if (auto known = textures_.find(filename); known != textures_.end()) {
        return known->second.get();
    }
    const std::string path = FileUtils::getInstance().fullPathForFilename(filename);
    if (path.empty()) {
        return nullptr;
    }
    if (auto known = textures_.find(path); known != textures_.end()) {
        return known->second.get();
    }
    const auto image = loader_->load(path);
    if (!image || image->width <= 0 || image->height <= 0) {
        STAGE_LOG_ERROR_DETAIL("cannot decode the picture " + path);
        return nullptr;
    }
    Texture2D* texture = Texture2D::createWithPixels(
        image->hasPixels() ? image->rgba.data() : nullptr, image->width, image->height);
    if (!texture) {
        STAGE_LOG_ERROR_DETAIL("cannot create a texture for " + path);
        return nullptr;
    }
    texture->setPath(path);
    textures_[path] = texture;
    return texture;
}

void TextureCache::addTexture(Texture2D* texture, const std::string& key) {
    if (texture && !key.empty()) {
        textures_[key] = texture;
    }
}

Texture2D* TextureCache::getTextureForKey(const std::string& filename) const {
    if (auto found = textures_.find(filename); found != textures_.end()) {
        return found->second.get();
    }
    const std::string path = FileUtils::getInstance().isFileExist(filename)
                                 ? FileUtils::getInstance().fullPathForFilename(filename)
                                 : std::string();
    auto found = textures_.find(path);
    return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = textures_.begin(); it != textures_.end();) {
        it = it->second.get() == texture ? textures_.erase(it) : std::next(it);
    }
}

void TextureCache::removeTextureForKey(const std::string& filename) {
    if (textures_.erase(filename) == 0) {
        textures_.erase(keyFor(filename));
    }
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        it = it->second->getReferenceCount() == 1 ? textures_.erase(it) : std::next(it);
    }
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

} // namespace stage
