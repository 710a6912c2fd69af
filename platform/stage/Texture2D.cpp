#include "platform/stage/Texture2D.hpp"

#include "platform/stage/Director.hpp"
#include "platform/stage/Log.hpp"

namespace stage {

Texture2D* Texture2D::createWithPixels(const std::uint8_t* rgba, int width, int height) {
    if (width <= 0 || height <= 0) {
        STAGE_LOG_ERROR();
        return nullptr;
    }
    Director* director = Director::getInstance();
    const TextureHandle handle = director->getRenderer()->createTexture(width, height, rgba);
    auto* texture = new Texture2D(width, height, handle, director->getRendererGeneration());
    texture->autorelease();
    return texture;
}

Texture2D::~Texture2D() {
    Director* director = Director::getInstance();
    if (handle_ != 0 && director->getRendererGeneration() == rendererGeneration_)
        director->getRenderer()->deleteTexture(handle_);
}

Size Texture2D::getContentSize() const {
    return getContentSizeInPixels() / Director::getInstance()->getContentScaleFactor();
}

} // namespace stage
