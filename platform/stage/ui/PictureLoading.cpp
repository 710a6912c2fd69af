/*
 * Turns a picture name into a sprite frame, by a lookup in the loaded sheets or by loading a file
 * and framing its whole texture.
 */
#include "platform/stage/ui/PictureLoading.hpp"

#include "platform/stage/SpriteFrameCache.hpp"
#include "platform/stage/TextureCache.hpp"

namespace stage::ui {

SpriteFrame* loadWidgetPicture(const std::string& name, TextureResType type) {
    // An empty name means no picture, so neither cache is asked.
    if (name.empty()) {
        return nullptr;
    }
    if (type == TextureResType::PLIST) {
        return SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    }
    Texture2D* texture = TextureCache::getInstance().addImage(name);
    return texture
               ? SpriteFrame::create(texture, Rect(Vec2::ZERO, texture->getContentSizeInPixels()))
               : nullptr;
}

} // namespace stage::ui
