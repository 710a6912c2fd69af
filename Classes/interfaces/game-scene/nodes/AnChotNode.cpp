/*
 * Shows a ribbon with words in the player's language, invisible until a capture is announced. init
 * builds the ribbon with the words as its child, and ShowAnChot restarts one fade sequence on the
 * ribbon, so it can be called again while an earlier announcement is still showing.
 */
#include "Classes/interfaces/game-scene/nodes/AnChotNode.hpp"

#include "Classes/common/MultilingualLabel.hpp"
#include "Classes/interfaces/game-scene/TableTimings.hpp"
#include "platform/stage/IntervalActions.hpp"

namespace drel {

namespace {

constexpr float kWordsSize = 11.0f;

} // namespace

bool AnChotNode::init() {
    if (!Widget::init()) {
        return false;
    }
    banner_ = stage::Sprite::createWithSpriteFrameName("AnChot.png");
    if (banner_ == nullptr) {
        banner_ = stage::Sprite::create();
    }
    banner_->setAnchorPoint(stage::Vec2::ANCHOR_MIDDLE);
    banner_->setVisible(false);
    // The words are a child of the banner, so they fade with it only because its opacity cascades.
    banner_->setCascadeOpacityEnabled(true);
    addChild(banner_);
    // The words are the player's language's, drawn over the plain ribbon.
    words_ = MultilingualLabel::create();
    words_->setFontName("DejaVuSans-Bold.ttf");
    words_->setFontSize(kWordsSize);
    words_->setTextColor(stage::Color4B(255, 240, 170, 255));
    words_->enableOutline(stage::Color4B(96, 8, 14, 255), 1);
    words_->setKey("capture_banner");
    const stage::Size size = banner_->getContentSize();
    words_->setPosition(size.width / 2, size.height / 2);
    banner_->addChild(words_);
    return true;
}

void AnChotNode::ShowAnChot() {
    banner_->setVisible(true);
    // A call during a running fade drops the old sequence, and the zero-length fade-out starts the
    // new one from transparent.
    banner_->stopAllActions();
    banner_->runAction(stage::Sequence::create(stage::FadeOut::create(0.0f),
                                               stage::FadeIn::create(timings::kBannerFade),
                                               stage::DelayTime::create(timings::kBannerHold),
                                               stage::FadeOut::create(timings::kBannerFade)));
}

} // namespace drel
