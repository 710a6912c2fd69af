/*
 * Tracks which cards of the player's hand are raised, using each sprite's tag as the only record.
 * A tap is resolved to a sprite by cardAt and passed to toggle, which updates the tags and then
 * has the seat recheck its buttons; selectedCards and topmostSelected read the tags back. Without
 * a holding collection the queries return nothing.
 */
#include "Classes/interfaces/game-scene/nodes/HandSelection.hpp"

#include "Classes/interfaces/game-scene/TableTimings.hpp"
#include "Classes/interfaces/game-scene/nodes/UserPlayer.hpp"
#include "Classes/services/ServiceLocator.hpp"
#include "platform/stage/IntervalActions.hpp"

namespace drel {

CardSprite* HandSelection::cardAt(stage::Vec2 location) const {
    CardSpriteCollection* hand = seat_.getHoldingCollection();
    if (hand == nullptr) {
        return nullptr;
    }
    // Fanned cards overlap: the last one is drawn on top, so it takes the tap.
    const auto& sprites = hand->getCardSprites();
    for (std::size_t index = sprites.size(); index-- > 0;) {
        CardSprite* sprite = sprites[index];
        // Testing in the card's own space keeps the hit area right for a card that is rotated,
        // scaled or lifted.
        const stage::Vec2 local = sprite->convertToNodeSpace(location);
        const stage::Size size = sprite->getContentSize();
        if (stage::Rect(0, 0, size.width, size.height).containsPoint(local)) {
            return sprite;
        }
    }
    return nullptr;
}

void HandSelection::toggle(CardSprite* sprite) {
    ServiceLocator::getAudio()->playSoundEffect(SoundEffect::ButtonClick);
    CardSpriteCollection* hand = seat_.getHoldingCollection();
    // In single mode the other cards go down first, so at most one card is lifted afterwards. The
    // tapped card is skipped here because a second tap must still lower it.
    if (!multiple_ && hand != nullptr) {
        for (CardSprite* other : hand->getCardSprites()) {
            if (other != sprite && isSelected(other)) {
                deselect(other);
            }
        }
    }
    if (isSelected(sprite)) {
        deselect(sprite);
    } else {
        select(sprite);
    }
    // The selection is what a press would send, so the buttons follow it.
    seat_.checkLegal();
}

void HandSelection::select(CardSprite* sprite) {
    sprite->stopAllActions();
    sprite->highlight(false);
    // The target is absolute, so selecting a lifted card again does not raise it further. The tag
    // changes at once, without waiting for the move to end.
    sprite->runAction(stage::MoveTo::create(timings::kCardLift, {0, timings::kCardLiftHeight}));
    sprite->setTag(UserPlayer::kSelectedTag);
}

void HandSelection::deselect(CardSprite* sprite) {
    sprite->unHighlight();
    sprite->runAction(stage::MoveTo::create(timings::kCardLift, {0, 0}));
    sprite->setTag(UserPlayer::kUnselectedTag);
}

// Touches only cards whose state differs, so cards already in place don't restart their move.
// Unlike toggle, it plays no sound and does not recheck the buttons; a caller that needs either
// must do it.
void HandSelection::selectExactly(CardCollection const& cards) {
    CardSpriteCollection* hand = seat_.getHoldingCollection();
    if (hand == nullptr) {
        return;
    }
    for (CardSprite* sprite : hand->getCardSprites()) {
        const bool wanted = cards.contains(*sprite->getCard());
        if (wanted && !isSelected(sprite)) {
            select(sprite);
        } else if (!wanted && isSelected(sprite)) {
            deselect(sprite);
        }
    }
}

bool HandSelection::isSelected(CardSprite const* sprite) {
    return sprite->getTag() == UserPlayer::kSelectedTag;
}

CardCollection HandSelection::selectedCards() const {
    CardCollection selected;
    if (CardSpriteCollection* hand = seat_.getHoldingCollection()) {
        for (CardSprite* sprite : hand->getCardSprites()) {
            if (isSelected(sprite)) {
                selected.add(*sprite->getCard());
            }
        }
    }
    return selected;
}

CardSprite* HandSelection::topmostSelected() const {
    CardSpriteCollection* hand = seat_.getHoldingCollection();
    if (hand == nullptr) {
        return nullptr;
    }
    const auto& sprites = hand->getCardSprites();
    for (std::size_t index = sprites.size(); index-- > 0;) {
        if (isSelected(sprites[index])) {
            return sprites[index];
        }
    }
    return nullptr;
}

} // namespace drel
