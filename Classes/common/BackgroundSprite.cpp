/*
 * Shows the background picture of the stored style and scales it to the window. Creation, entering
 * a scene and a change of the stored style all lead to updateSprite(), which loads the picture and
 * then calls fitToWindow().
 */
#include "Classes/common/BackgroundSprite.hpp"

#include "Classes/components/DataKeys.hpp"
#include "platform/stage/Director.hpp"
#include "platform/stage/SpriteFrame.hpp"
#include "platform/stage/TextureCache.hpp"

#include <algorithm>

namespace drel {

BackgroundSprite* BackgroundSprite::create(int fitting) {
    auto* sprite = new BackgroundSprite();
    sprite->autorelease();
    // The sprite is already in the autorelease pool here, so a failed initialization needs no
    // delete.
    return sprite->initWithFitting(fitting) ? sprite : nullptr;
}

std::shared_ptr<stage::NodeLoader> BackgroundSprite::createLoader(int fitting) {
    // The fitting is captured by value because the loader calls this function after createLoader()
    // has returned.
    return std::make_shared<stage::CustomNodeLoader<BackgroundSprite, stage::SpriteLoader>>(
        [fitting] { return BackgroundSprite::create(fitting); });
}

bool BackgroundSprite::initWithFitting(int fitting) {
    if (!Sprite::init()) {
        return false;
    }
    fitting_ = fitting;
    // After the save file's own handler, so the new style is already stored when it is read.
    observer_ = std::make_unique<zo::DataHandler>(zo::DataHandler::LowestPriority);
    // The callback captures this, so the handler is a member and is destroyed together with the
    // sprite.
    observer_->setCallback(zo::DataHandler::SavingCallback(
        [this](unsigned key, const std::string&, const std::string&) {
            if (key == keys::BackgroundStyle::key) {
                updateSprite();
            }
        }));
    updateSprite();
    return true;
}

void BackgroundSprite::onEnter() {
    Sprite::onEnter();
    // Also repeats the fitting, as the window may have changed size since creation.
    updateSprite();
}

std::string BackgroundSprite::fileFor(unsigned style) {
    return "background-" + std::to_string(style) + ".jpg";
}

void BackgroundSprite::updateSprite() {
    updateSprite(zo::get<keys::BackgroundStyle>());
}

void BackgroundSprite::updateSprite(unsigned style) {
    // Keeps the requested style even if picture 0 has to stand in for it. If no picture loads, the
    // previous frame stays.
    style_ = style;
    stage::Texture2D* texture = stage::TextureCache::getInstance().addImage(fileFor(style));
    if (!texture && style != 0) {
        // A style whose picture is missing falls back on the first felt.
        texture = stage::TextureCache::getInstance().addImage(fileFor(0));
    }
    if (texture) {
        setSpriteFrame(stage::SpriteFrame::create(
            texture, stage::Rect(stage::Vec2::ZERO, texture->getContentSizeInPixels())));
    }
    fitToWindow();
}

void BackgroundSprite::fitToWindow() {
    const stage::Size& win = stage::Director::getInstance()->getWinSize();
    const stage::Size& size = getContentSize();
    // Without a picture the size can be zero, and the divisions below would fail to give a usable
    // scale.
    if (size.width <= 0 || size.height <= 0) {
        return;
    }
    const float sx = win.width / size.width;
    const float sy = win.height / size.height;
    // For a window of 600 by 320 and a picture of 480 by 320, covering scales both directions by
    // 1.25 and lets the height overflow; stretching uses 1.25 and 1.
    if (fitting_ == kCoverFitting) {
        setScale(std::max(sx, sy));
    } else {
        setScale(sx, sy);
    }
}

} // namespace drel
