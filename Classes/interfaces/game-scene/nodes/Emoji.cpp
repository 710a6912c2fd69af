/*
 * Shows a reaction face by swapping the frame of one reusable sprite and running a fade in, a hold
 * and a fade out on it. The happy and joyless calls draw a random id from their own list and pass
 * it to ShowEmoji, which maps it to a picture through frameName.
 */
#include "Classes/interfaces/game-scene/nodes/Emoji.hpp"

#include "Classes/interfaces/game-scene/TableTimings.hpp"
#include "platform/stage/IntervalActions.hpp"
#include "platform/stage/RandomHelper.hpp"

#include <array>

namespace drel {
namespace {

constexpr float kEmojiScale = 2.0f;
// A seat that gains smiles and one that loses cries: the cool and smiling faces are the happy
// ones, the crying face the joyless one.
constexpr std::array<int, 10> kHappy = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
constexpr std::array<int, 4> kJoyless = {10, 11, 12, 13};

} // namespace

const char* Emoji::frameName(int id) {
    if (id == 0) {
        return "cool-1.png";
    }
    if (id == 1) {
        return "cool-2.png";
    }
    if (id >= 2 && id <= 9) {
        return "happy-1.png";
    }
    if (id >= 10 && id <= 13) {
        return "sad-1.png";
    }
    // Null marks an id outside 0 to 13, and ShowEmoji returns on it before changing the sprite or
    // shownId_.
    return nullptr;
}

bool Emoji::init() {
    if (!Node::init()) {
        return false;
    }
    setCascadeOpacityEnabled(true);
    sprite_ = stage::Sprite::createWithSpriteFrameName(frameName(2));
    if (sprite_ == nullptr) {
        // An empty sprite takes over when the frame is missing, so later calls still have a sprite
        // to work on.
        sprite_ = stage::Sprite::create();
    }
    sprite_->setScale(kEmojiScale);
    // Starts transparent, so nothing shows until the first fade in.
    sprite_->setOpacity(0);
    addChild(sprite_);
    return true;
}

void Emoji::ShowEmoji(int id) {
    const char* name = frameName(id);
    if (name == nullptr) {
        return;
    }
    shownId_ = id;
    sprite_->setSpriteFrame(name);
    sprite_->runAction(stage::Sequence::create(stage::FadeIn::create(timings::kEmojiFade),
                                               stage::DelayTime::create(timings::kEmojiHold),
                                               stage::FadeOut::create(timings::kEmojiFade)));
}

void Emoji::showEmojiHappy() {
    // The upper bound passed is the last index, 9 for ten ids. Eight of those ids share one
    // picture.
    ShowEmoji(kHappy[std::size_t(stage::RandomHelper::randomInt(0, int(kHappy.size()) - 1))]);
}

void Emoji::showEmojiJoyless() {
    ShowEmoji(kJoyless[std::size_t(stage::RandomHelper::randomInt(0, int(kJoyless.size()) - 1))]);
}

} // namespace drel
