/*
 * Keeps a list of card sprites, hangs each under its own chain of holder nodes and spreads them
 * into a fan. Adding or removing a card updates the list and the protocol's record of shown cards
 * but moves none of the others, so a rearrange has to follow. That call sorts the list, stores one
 * resting centre per sprite in targets_ and starts tagged slides towards them. settle and
 * getRestingTransformation then read those centres by the sprite's index, which ties the order of
 * both lists together.
 */
#include "Classes/interfaces/game-scene/nodes/CardSpriteCollection.hpp"

#include "Classes/interfaces/game-scene/TableTimings.hpp"
#include "Classes/interfaces/game-scene/nodes/CardTransformation.hpp"
#include "Classes/interfaces/game-scene/nodes/FanLayout.hpp"
#include "platform/stage/Director.hpp"
#include "platform/stage/IntervalActions.hpp"
#include "platform/stage/Log.hpp"

#include <algorithm>
#include <cmath>

namespace drel {
namespace {

constexpr float kDegrees = 3.14159265f / 180.0f;

// Both cascades must be on at every level, or a fade or tint of the collection would stop at a
// holder and never reach the sprite.
stage::Node* makeHolder() {
    stage::Node* node = stage::Node::create();
    node->setCascadeColorEnabled(true);
    node->setCascadeOpacityEnabled(true);
    return node;
}

} // namespace

CardSpriteCollection* CardSpriteCollection::create() {
    auto* collection = new CardSpriteCollection();
    if (collection->init()) {
        collection->autorelease();
        return collection;
    }
    delete collection;
    return nullptr;
}

bool CardSpriteCollection::init() {
    if (!Node::init()) {
        return false;
    }
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    const stage::Size win = stage::Director::getInstance()->getWinSize();
    // The shorter window side limits the fan, so a 480 by 320 window gives 320 in either
    // orientation.
    maxWidth_ = std::min(win.width, win.height);
    maxWidthDelta_ = maxWidth_;
    return true;
}

void CardSpriteCollection::addCard(Card const& card) {
    if (getCardCollection().contains(card)) {
        STAGE_LOG_ERROR();
        STAGE_LOG_INFO("addCard");
    }
    CardSprite* sprite = CardSprite::create();
    sprite->setCard(card);
    sprite->setCardState(CardSprite::FaceUp);
    addCardSprite(sprite);
    markShown(card);
}

void CardSpriteCollection::addCardSprite(CardSprite* sprite) {
    if (sprite == nullptr) {
        return;
    }
    const stage::Size size = sprite->getContentSize();
    stage::Node* inner = makeHolder();
    // An 80 by 120 card puts the inner holder at (40, 60), the point the middle node's centre
    // anchor lays on the wrapper's origin. The wrapper's position is therefore the card's centre,
    // which is what fanPositions returns.
    inner->setPosition(size.width / 2, size.height / 2);
    inner->addChild(sprite);
    stage::Node* middle = makeHolder();
    middle->setContentSize(size);
    middle->setAnchorPoint(stage::Vec2::ANCHOR_MIDDLE);
    middle->addChild(inner);
    stage::Node* wrapper = makeHolder();
    wrapper->addChild(middle);
    addChild(wrapper);
    // targets_ gets no entry here, so it stays shorter than sprites_ until the next rearrange;
    // code that indexes it checks its size first.
    sprites_.push_back(sprite);
}

void CardSpriteCollection::removeCard(Card const& card) {
    if (!getCardCollection().contains(card)) {
        STAGE_LOG_ERROR();
        STAGE_LOG_INFO("removeCard");
    }
    CardSprite* sprite = getCardSprite(card);
    if (sprite == nullptr) {
        return;
    }
    // Reached only once a sprite was found, so a card without one leaves the record of shown cards
    // as it was.
    markHidden(card);
    removeCardSprite(sprite);
}

void CardSpriteCollection::removeCardSprite(CardSprite* sprite) {
    auto found = std::find(sprites_.begin(), sprites_.end(), sprite);
    if (found == sprites_.end()) {
        return;
    }
    const std::size_t index = std::size_t(found - sprites_.begin());
    sprites_.erase(found);
    // Dropping the centre at the same index keeps the remaining cards paired with their own
    // resting places.
    if (index < targets_.size()) {
        targets_.erase(targets_.begin() + std::ptrdiff_t(index));
    }
    if (stage::Node* wrapper = getCardWrapper(sprite)) {
        removeChild(wrapper);
    }
}

CardSpriteCollection::CardWidget* CardSpriteCollection::getCard(std::size_t index) const {
    return getCardSpriteAt(index);
}

// Searches from the end, so if a card is present twice the sprite later in the list is returned.
CardSprite* CardSpriteCollection::getCardSprite(Card const& card) const {
    for (std::size_t index = sprites_.size(); index-- > 0;) {
        if (sprites_[index]->getCard() == card) {
            return sprites_[index];
        }
    }
    return nullptr;
}

CardSprite* CardSpriteCollection::getCardSpriteAt(std::size_t index) const {
    return index < sprites_.size() ? sprites_[index] : nullptr;
}

// Climbs three parents, from the sprite to inner, middle and wrapper, the depth addCardSprite
// builds. A sprite that hangs elsewhere, or in another collection, fails the final parent check
// and yields null, which callers must handle.
stage::Node* CardSpriteCollection::getCardWrapper(CardSprite* sprite) const {
    stage::Node* node = sprite;
    for (int level = 0; level < 3 && node != nullptr; ++level) {
        node = node->getParent();
    }
    if (node == nullptr || node->getParent() != this) {
        STAGE_LOG_ERROR();
        STAGE_LOG_INFO("getCardWrapper");
        return nullptr;
    }
    return node;
}

// Rotation and scale come from the sprite as it stands; only x and y are replaced by the stored
// centre. A sprite with no centre yet keeps its current world position.
engine_kiro::core::Transformation
CardSpriteCollection::getRestingTransformation(CardSprite* sprite) const {
    engine_kiro::core::Transformation placement = sprite->getTransformation();
    auto found = std::find(sprites_.begin(), sprites_.end(), sprite);
    const std::size_t index = std::size_t(found - sprites_.begin());
    if (found != sprites_.end() && index < targets_.size()) {
        const stage::Vec2 world = convertToWorldSpace(targets_[index]);
        placement.x = world.x;
        placement.y = world.y;
    }
    return placement;
}

void CardSpriteCollection::settle() {
    for (std::size_t index = 0; index < sprites_.size() && index < targets_.size(); ++index) {
        if (stage::Node* wrapper = getCardWrapper(sprites_[index])) {
            // The slide has to stop before the position is set, or its next step would pull the
            // card back onto its path.
            wrapper->stopActionByTag(kFlightActionTag);
            wrapper->setPosition(targets_[index]);
        }
    }
}

// Gives the upright box around a turned card: 80 by 120 at 90 degrees becomes 120 by 80. The first
// sprite stands for all of them, so the list must not be empty and the cards should share one size
// and scale.
stage::Size CardSpriteCollection::measureWrapper(stage::Node* wrapper) const {
    const stage::Size card = sprites_.front()->getContentSize();
    const float scale = sprites_.front()->getScaleX() * wrapper->getScaleX();
    const float radians = internalRotation_ * kDegrees;
    const float c = std::fabs(std::cos(radians));
    const float s = std::fabs(std::sin(radians));
    return {(card.width * c + card.height * s) * scale, (card.width * s + card.height * c) * scale};
}

void CardSpriteCollection::rearrange(Comparator const& comparator) {
    if (sprites_.empty()) {
        targets_.clear();
        return;
    }
    std::vector<stage::Vec2> oldPositions;
    oldPositions.reserve(sprites_.size());
    for (CardSprite* sprite : sprites_) {
        STAGE_ASSERT(sprite->getAnchorPoint() == stage::Vec2::ANCHOR_MIDDLE);
        stage::Node* wrapper = getCardWrapper(sprite);
        oldPositions.push_back(wrapper ? wrapper->getPosition() : stage::Vec2::ZERO);
    }
    stage::Node* first = getCardWrapper(sprites_.front());
    if (first == nullptr) {
        return;
    }
    first->setRotation(internalRotation_);
    const stage::Size box = measureWrapper(first);
    if (sprites_.size() > 1 && comparator) {
        // Cards that compare equal keep their present order. The comparator must be a strict
        // ordering, as the standard sort requires.
        std::stable_sort(sprites_.begin(), sprites_.end(),
                         [&comparator](CardSprite* a, CardSprite* b) { return comparator(a, b); });
    }
    targets_ = fanPositions(unsigned(sprites_.size()), box.width, box.height, maxWidth_,
                            maxWidthDelta_, centred_);
    for (std::size_t index = sprites_.size(); index-- > 0;) {
        stage::Node* wrapper = getCardWrapper(sprites_[index]);
        if (wrapper == nullptr) {
            continue;
        }
        // Later cards in the list are drawn over earlier ones.
        wrapper->setLocalZOrder(int(index));
        wrapper->setRotation(internalRotation_);
        wrapper->stopActionByTag(kFlightActionTag);
        wrapper->setPosition(oldPositions[index]);
        auto* settle = stage::MoveTo::create(timings::kFanSettle, targets_[index]);
        settle->setTag(kFlightActionTag);
        wrapper->runAction(settle);
    }
    // The centres leave out half a card at each end, so one box width is added: three centres 30
    // apart with 80 wide cards span 60 + 80 = 140.
    const float span = targets_.back().x - targets_.front().x + box.width;
    setContentSize({span, box.height});
}

} // namespace drel
