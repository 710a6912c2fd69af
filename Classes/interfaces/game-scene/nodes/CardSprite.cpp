/*
 * Draws one card as a single sprite frame chosen from the card, its state and the player's stored
 * styles. Changes of card style go through updateDisplay, which picks a face or back name, and
 * updateSpriteFrame, which loads it only if it differs from the current one. Styles are read on
 * entering the scene and then followed by a watch. The highlight is a child sprite made on first
 * need.
 */
#include "Classes/interfaces/game-scene/nodes/CardSprite.hpp"

#include "Classes/components/DataKeys.hpp"
#include "Classes/interfaces/game-scene/nodes/CardTransformation.hpp"
#include "libraries/zo-library/Classes/ZODataInfo.hpp"
#include "platform/stage/InstantActions.hpp"
#include "platform/stage/IntervalActions.hpp"
#include "platform/stage/SpriteFrameCache.hpp"

#include <array>

namespace drel {
namespace {

// Indexed by the front style, so the order is tied to the stored style numbers.
constexpr std::array<const char*, CardSprite::kFrontStyleCount> kFrontPrefixes = {
    "big-icon-", "classic-icon-", "four-colour-icon-"};
constexpr std::array<const char*, 13> kRankTexts = {"A", "2", "3",  "4", "5", "6", "7",
                                                    "8", "9", "10", "J", "Q", "K"};
constexpr int kBlinkRepeats = 5;
constexpr float kBlinkStep = 0.25f;
constexpr float kBounceHeight = 20.0f;
constexpr float kBounceHold = 1.0f;

// Text that is no number, or one too large to parse, gives style 0. The range check is left to the
// update methods.
unsigned readStyle(const std::string& value) {
    try {
        return static_cast<unsigned>(std::stoul(value));
    } catch (const std::exception&) {
        return 0;
    }
}

} // namespace

// The new sprite is autoreleased, so a caller has to add it to a parent or retain it to keep it.
CardSprite* CardSprite::create() {
    auto* sprite = new CardSprite();
    if (sprite->init()) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

bool CardSprite::init() {
    if (!Sprite::init()) {
        return false;
    }
    setAnchorPoint(stage::Vec2::ANCHOR_MIDDLE);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    // Gives the sprite a frame, and so a size, before it enters a scene and reads the stored
    // styles.
    updateDisplay();
    styleWatch_.watch([this](unsigned key, const std::string&, const std::string& value) {
        if (key == keys::CardBackStyle::key) {
            updateCardBackStyle(readStyle(value));
        } else if (key == keys::CardFaceStyle::key) {
            updateCardFrontStyle(readStyle(value));
        }
    });
    return true;
}

CardSprite* CardSprite::clone() const {
    CardSprite* copy = create();
    if (hasCard()) {
        copy->setCard(*getCard());
    }
    copy->setCardState(getCardState());
    return copy;
}

engine_kiro::core::Transformation CardSprite::getTransformation() const {
    const stage::Vec2 world = convertToWorldSpace(getAnchorPointInPoints());
    // Takes the anchor point, here the middle, as the card's world position, so turning or scaling
    // the card does not move it.
    return {convertToWorldRotation(this, 0.0f), convertToWorldScale(this, 1.0f), world.x, world.y};
}

// Rank order 0 and suit order 1 in style 0 give "big-icon-A-3.png": the suit number counts down
// from 4. An unknown style falls back to the first prefix.
std::string CardSprite::faceFrameName(unsigned frontStyle, Card const& card) {
    const char* prefix = kFrontPrefixes[frontStyle < kFrontStyleCount ? frontStyle : 0];
    return std::string(prefix) + kRankTexts[card.getRankOrder() % 13] + "-" +
           std::to_string(4 - card.getSuitOrder()) + ".png";
}

std::string CardSprite::backFrameName(unsigned backStyle) {
    return "card-back-" + std::to_string(backStyle) + ".png";
}

void CardSprite::updateCardFrontStyle(unsigned index) {
    // A number outside the range keeps the current style instead of resetting it.
    if (index >= kFrontStyleCount || index == frontStyle_) {
        return;
    }
    frontStyle_ = index;
    updateDisplay();
}

void CardSprite::updateCardBackStyle(unsigned index) {
    if (index >= kBackStyleCount || index == backStyle_) {
        return;
    }
    backStyle_ = index;
    updateDisplay();
}

void CardSprite::updateCardFrontStyle() {
    updateCardFrontStyle(zo::get<keys::CardFaceStyle>());
}

void CardSprite::updateCardBackStyle() {
    updateCardBackStyle(zo::get<keys::CardBackStyle>());
}

// A face needs both a card and the face-up state; a sprite without a card shows the back even when
// face up.
void CardSprite::updateDisplay() {
    if (hasCard() && isFaceUp()) {
        updateSpriteFrame(faceFrameName(frontStyle_, *getCard()));
    } else {
        updateSpriteFrame(backFrameName(backStyle_));
    }
}

void CardSprite::updateSpriteFrame(const std::string& name) {
    if (name == frameName_) {
        return;
    }
    frameName_ = name;
    setSpriteFrame(name);
    if (highlight_) {
        const stage::Size size = getContentSize();
        // Frames can differ in size, so the highlight is centred again.
        highlight_->setPosition(size.width / 2, size.height / 2);
    }
}

void CardSprite::onEnter() {
    Sprite::onEnter();
    updateCardFrontStyle();
    updateCardBackStyle();
    createHighlight();
}

// Leaves a usable highlight behind in every case: a missing frame gives an empty sprite, whose
// zero size is kept out of the division. A card 100 wide over a frame 80 wide gives a scale of
// 1.25.
void CardSprite::createHighlight() {
    if (highlight_) {
        return;
    }
    highlight_ = stage::Sprite::createWithSpriteFrameName("card-hilight.png");
    if (!highlight_) {
        highlight_ = stage::Sprite::create();
    }
    const stage::Size size = getContentSize();
    const stage::Size own = highlight_->getContentSize();
    highlight_->setPosition(size.width / 2, size.height / 2);
    if (own.width > 0 && own.height > 0) {
        highlight_->setScale(size.width / own.width, size.height / own.height);
    }
    highlight_->setVisible(false);
    addChild(highlight_.get(), 1);
}

void CardSprite::highlight(bool blink) {
    if (!isFaceUp()) {
        return;
    }
    createHighlight();
    highlight_->stopAllActions();
    highlight_->setVisible(true);
    if (!blink) {
        // Restores full opacity, which an interrupted blink may have left lower.
        highlight_->runAction(stage::FadeIn::create(0.0f));
        return;
    }
    auto* pulse = stage::Sequence::create(
        stage::FadeIn::create(kBlinkStep), stage::FadeOut::create(kBlinkStep),
        stage::FadeIn::create(kBlinkStep), stage::FadeOut::create(kBlinkStep));
    // One pulse lasts 4 * 0.25 = 1 s, so the blinking takes 5 s, while the bounce below is over
    // after 1.5 s. The highlight ends transparent but still visible, so isHighlighted stays true
    // until unHighlight.
    highlight_->runAction(stage::Repeat::create(pulse, kBlinkRepeats));
    runAction(stage::Sequence::create(stage::MoveBy::create(kBlinkStep, {0, kBounceHeight}),
                                      stage::DelayTime::create(kBounceHold),
                                      stage::MoveBy::create(kBlinkStep, {0, -kBounceHeight})));
}

void CardSprite::unHighlight() {
    // Ends every action on the card itself, a flight as well as the bounce.
    stopAllActions();
    if (highlight_) {
        highlight_->setVisible(false);
    }
}

bool CardSprite::isHighlighted() const {
    return highlight_ && highlight_->isVisible();
}

} // namespace drel
