/*
 * Builds the sprites and labels of the showcase from frame names, image files and text. Both
 * picture sources end in the same fallback, a logged and drawn placeholder, so callers get a
 * sprite to lay out even when an asset is missing.
 */
#include "Classes/showcase/ShowcaseArt.hpp"

#include "platform/stage/DrawNode.hpp"
#include "platform/stage/Label.hpp"
#include "platform/stage/Log.hpp"
#include "platform/stage/Sprite.hpp"
#include "platform/stage/SpriteFrameCache.hpp"
#include "platform/stage/TextureCache.hpp"

namespace drel {

std::string ShowcaseArt::cardFrame(const std::string& style, int rank, int suit) {
    static const char* ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    // Suits count down in the file names: suit 0 becomes 4 and suit 3 becomes 1, so ("big", 9, 0)
    // gives "big-icon-10-4.png". Values past the end wrap, rank 13 being A again; negative ones
    // are not allowed, since % keeps the sign and would index before the table.
    return style + "-icon-" + ranks[rank % 13] + "-" + std::to_string(4 - suit % 4) + ".png";
}

stage::Sprite* ShowcaseArt::placeholder(const std::string& name, const stage::Size& size) {
    STAGE_LOG_INFO("showcase: %s is missing; drawing a placeholder", name.c_str());
    stage::Sprite* sprite = stage::Sprite::create();
    // The sprite has no texture to take a size from, so it is set by hand and layout code can
    // treat it like the real picture.
    sprite->setContentSize(size);
    sprite->setAnchorPoint({0.5f, 0.5f});
    auto* box = stage::DrawNode::create();
    box->drawSolidRect({0, 0}, {size.width, size.height}, {0.85f, 0.2f, 0.6f, 0.85f});
    box->drawRect({0, 0}, {size.width, size.height}, {1, 1, 1, 1}, 1.5f);
    box->drawLine({0, 0}, {size.width, size.height}, {1, 1, 1, 0.8f}, 1);
    box->drawLine({0, size.height}, {size.width, 0}, {1, 1, 1, 0.8f}, 1);
    sprite->addChild(box);
    return sprite;
}

stage::Sprite* ShowcaseArt::sprite(const std::string& frameName, const stage::Size& expectedSize) {
    stage::SpriteFrameCache& frames = stage::SpriteFrameCache::getInstance();
    // The expected size matters only when the frame is missing; a real frame keeps its own size.
    if (!frames.hasSpriteFrame(frameName)) {
        return placeholder(frameName, expectedSize);
    }
    return stage::Sprite::createWithSpriteFrame(frames.getSpriteFrameByName(frameName));
}

stage::Sprite* ShowcaseArt::picture(const std::string& fileName, const stage::Size& expectedSize) {
    stage::Texture2D* texture = stage::TextureCache::getInstance().addImage(fileName);
    if (texture == nullptr) {
        return placeholder(fileName, expectedSize);
    }
    return stage::Sprite::createWithTexture(texture);
}

stage::Label* ShowcaseArt::label(const std::string& utf8, float size, bool bold) {
    return stage::Label::createWithTTF(utf8, bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf", size,
                                       stage::Size::ZERO, stage::TextHAlignment::CENTER);
}

} // namespace drel
