/*
 * Creates empty sprites and fills them from layout properties. A picture can come from a named
 * frame in the frame cache or from a whole image file; both end in setSpriteFrame, so the later of
 * the two that loads wins. Flips and blend mode are set directly, and unknown names or nodes that
 * are not sprites pass to NodeLoader.
 */
#include "platform/stage/layout/SpriteLoader.hpp"

#include "platform/stage/Sprite.hpp"
#include "platform/stage/SpriteFrameCache.hpp"
#include "platform/stage/TextureCache.hpp"
#include "platform/stage/layout/LayoutReader.hpp"

namespace stage {

Node* SpriteLoader::createNode(Node*, LayoutReader&) {
    return Sprite::create();
}

PropertyResult SpriteLoader::onHandleProperty(Node* node, const LayoutProperty& property,
                                              LayoutReader& reader) {
    auto* sprite = dynamic_cast<Sprite*>(node);
    if (!sprite) {
        return NodeLoader::onHandleProperty(node, property, reader);
    }
    const std::string& name = property.name();
    if (name == "spriteFrame") {
        // A missing frame is logged by the cache; the sprite stays empty as a placeholder.
        return applyProperty(property.asString(), [sprite](const std::string& frameName) {
            if (SpriteFrame* frame =
                    SpriteFrameCache::getInstance().getSpriteFrameByName(frameName)) {
                sprite->setSpriteFrame(frame);
            }
        });
    }
    if (name == "file") {
        return applyProperty(property.asString(), [sprite](const std::string& file) {
            // If no texture comes back, the sprite keeps the frame it had. Otherwise the frame
            // covers the full texture, measured in pixels: a 64 x 32 picture gives the rectangle
            // (0, 0, 64, 32).
            if (Texture2D* texture = TextureCache::getInstance().addImage(file)) {
                sprite->setSpriteFrame(SpriteFrame::create(
                    texture, Rect(Vec2::ZERO, texture->getContentSizeInPixels())));
            }
        });
    }
    if (name == "flippedX") {
        return applyProperty(property.asBool(), [sprite](bool v) { sprite->setFlippedX(v); });
    }
    if (name == "flippedY") {
        return applyProperty(property.asBool(), [sprite](bool v) { sprite->setFlippedY(v); });
    }
    if (name == "blendFunc") {
        auto mode = property.asString();
        // The empty check must come first, since the comparisons dereference the optional. A value
        // of another type and an unknown word both return WrongType and leave the blending
        // unchanged.
        if (!mode || (*mode != "normal" && *mode != "additive")) {
            return PropertyResult::WrongType;
        }
        // Only "normal" and "additive" get this far, so whatever is not "additive" means "normal".
        sprite->setBlendFunc(*mode == "additive" ? BlendFunc::ADDITIVE
                                                 : BlendFunc::ALPHA_NON_PREMULTIPLIED);
        return PropertyResult::Handled;
    }
    return NodeLoader::onHandleProperty(node, property, reader);
}

} // namespace stage
