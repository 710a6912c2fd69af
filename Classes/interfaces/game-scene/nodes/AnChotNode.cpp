/*
 * Plays a one-shot banner: init prepares a hidden sprite once, and each call of ShowAnChot
 * restarts the same fade-in, hold and fade-out on it.
 */
#include "Classes/interfaces/game-scene/nodes/AnChotNode.hpp"

#include "Classes/interfaces/game-scene/TableTimings.hpp"
#include "platform/stage/IntervalActions.hpp"

namespace drel {

bool AnChotNode::init() {
    if (!Widget::init()) {
        return false;
    }
    banner_ = stage::Sprite::createWithSpriteFrameName("AnChot.png");
    // An empty sprite stands in when the frame is not found, because ShowAnChot uses banner_
    // without a check.
    if (banner_ == nullptr) {
        banner_ = stage::Sprite::create();
    }
    banner_->setAnchorPoint(stage::Vec2::ANCHOR_MIDDLE);
    banner_->setVisible(false);
    addChild(banner_);
    return true;
}

void AnChotNode::ShowAnChot() {
    banner_->setVisible(true);
    banner_->stopAllActions();
    // The zero-length fade-out comes first so that a call during a running banner starts from
    // transparent again.
    banner_->runAction(stage::Sequence::create(stage::FadeOut::create(0.0f),
                                               stage::FadeIn::create(timings::kBannerFade),
                                               stage::DelayTime::create(timings::kBannerHold),
                                               stage::FadeOut::create(timings::kBannerFade)));
}

} // namespace drel
