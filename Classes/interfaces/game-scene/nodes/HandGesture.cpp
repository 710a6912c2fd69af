/*
 * Turns one press of the mouse at the human's seat into a tap, a drag or a button press. began()
 * records what was pressed and where, moved() turns a far enough pull on a card into a drag, and
 * ended() or cancelled() finishes it and resets the state. The target, the card and the start
 * points set by began() are what the later calls work from, so it has to come first. Every effect
 * on the game goes through the seat.
 */
#include "Classes/interfaces/game-scene/nodes/HandGesture.hpp"

#include "Classes/interfaces/game-scene/nodes/CardDeck.hpp"
#include "Classes/interfaces/game-scene/nodes/CardTransformation.hpp"
#include "Classes/interfaces/game-scene/nodes/PlayedCollection.hpp"
#include "Classes/interfaces/game-scene/nodes/Table.hpp"
#include "Classes/interfaces/game-scene/nodes/UserPlayer.hpp"

#include <algorithm>

namespace drel {

namespace {

// A dragged card floats above the rest of the hand.
constexpr int kDraggedZOrder = 1000;
// Around the human's pile, in card sizes of the pile: a card let go this near is discarded.
constexpr float kPileReach = 1.5f;

} // namespace

bool HandGesture::hits(stage::Node const* sprite, stage::Vec2 location) {
    if (sprite == nullptr) {
        return false;
    }
    // Walks up to the root because a sprite can be flagged visible while an ancestor is hidden;
    // such a sprite must not take a press.
    for (stage::Node const* node = sprite; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    const stage::Vec2 local = sprite->convertToNodeSpace(location);
    const stage::Size size = sprite->getContentSize();
    return stage::Rect(0, 0, size.width, size.height).containsPoint(local);
}

bool HandGesture::overDiscardPile(stage::Vec2 location) const {
    Table* table = seat_.getTable();
    PlayedCollection* piles = table ? table->getPlayedCollection() : nullptr;
    CardSpriteCollection* pile = piles ? piles->getPile(seat_.getPlayerIndex()) : nullptr;
    if (pile == nullptr || card_ == nullptr) {
        return false;
    }
    // The pile may be empty: its reach is measured in the cards it would show.
    const stage::Size card = card_->getContentSize();
    const stage::Vec2 local = pile->convertToNodeSpace(location);
    const stage::Size span = pile->getContentSize();
    // With a 40 by 60 card the reach is 60 sideways and 45 up and down, so an empty pile of size 0
    // accepts x from -60 to 60 and y from -45 to 105, bounds excluded.
    const float reachX = card.width * kPileReach;
    const float reachY = card.height * kPileReach / 2;
    return local.x > -reachX && local.x < std::max(span.width, 0.0f) + reachX &&
           local.y > -reachY && local.y < std::max(span.height, card.height) + reachY;
}

HandGesture::Target HandGesture::targetAt(stage::Vec2 location, CardSprite*& card) const {
    // Cards of the hand are tried first, so a card lying over the stock or the offered discard
    // wins the press.
    card = seat_.cardAt(location);
    if (card != nullptr) {
        return Target::Card;
    }
    if (seat_.isOffered(seat_.getCaptureButton()) && hits(seat_.offeredDiscard(), location)) {
        return Target::Offer;
    }
    Table* table = seat_.getTable();
    CardDeck* deck = table ? table->getCardDeck() : nullptr;
    CardSpriteCollection* stock = deck ? deck->getDeckCollection() : nullptr;
    // The stock and the offer count as targets only while the seat offers the matching button;
    // otherwise a press there yields None.
    if (seat_.isOffered(seat_.getDrawButton()) && stock != nullptr) {
        for (CardSprite* back : stock->getCardSprites()) {
            if (hits(back, location)) {
                return Target::Stock;
            }
        }
    }
    return Target::None;
}

bool HandGesture::began(stage::Vec2 location) {
    reset();
    CardSprite* card = nullptr;
    target_ = targetAt(location, card);
    card_ = card;
    start_ = location;
    if (card != nullptr) {
        // The wrapper carries the card's place in the hand, so its position at the press is the
        // base that moved() adds the shift to.
        if (stage::Node* wrapper = seat_.getHoldingCollection()->getCardWrapper(card)) {
            wrapperStart_ = wrapper->getPosition();
        }
    }
    return target_ != Target::None;
}

void HandGesture::moved(stage::Vec2 location) {
    if (target_ != Target::Card || card_ == nullptr) {
        return;
    }
    // The distance is tested only until the drag starts; moving back near the start afterwards
    // does not turn it into a tap again.
    if (!dragging_ && location.distance(start_) < kDragDistance) {
        return;
    }
    CardSpriteCollection* hand = seat_.getHoldingCollection();
    stage::Node* wrapper = hand ? hand->getCardWrapper(card_.get()) : nullptr;
    if (wrapper == nullptr) {
        return;
    }
    if (!dragging_) {
        dragging_ = true;
        // A flight still running on the wrapper would keep writing its position and fight the
        // drag.
        wrapper->stopActionByTag(kFlightActionTag);
        wrapper->setLocalZOrder(kDraggedZOrder);
    }
    // Both points are converted before subtracting, so the shift is in the hand's own units: in a
    // hand shown at half scale, 20 units of travel move the wrapper by 40.
    const stage::Vec2 shift = hand->convertToNodeSpace(location) - hand->convertToNodeSpace(start_);
    wrapper->setPosition(wrapperStart_ + shift);
}

void HandGesture::ended(stage::Vec2 location) {
    CardSprite* card = nullptr;
    const Target target = target_;
    if (dragging_) {
        dropCard(location);
    } else if (target == Target::Card && card_ != nullptr) {
        // Reached only when the press never became a drag, so the card is toggled without testing
        // where the pointer ended.
        seat_.toggleCard(card_.get());
    } else if (target != Target::None && targetAt(location, card) == target) {
        // A click: pressed and let go on the same thing.
        if (target == Target::Stock) {
            seat_.onDrawButtonPressed();
        } else if (target == Target::Offer) {
            seat_.onCaptureButtonPressed();
        }
    }
    reset();
}

void HandGesture::cancelled() {
    if (dragging_) {
        // The wrapper was moved by hand, so the seat has to update its hand; a press that never
        // dragged has moved nothing.
        seat_.updateCardSpriteCollection();
    }
    reset();
}

void HandGesture::dropCard(stage::Vec2 location) {
    if (card_ == nullptr || !card_->getCard()) {
        return;
    }
    // The play button is offered but may be greyed: no card was lifted before the drag.
    stage::ui::Button* play = seat_.getPlayButton();
    if (overDiscardPile(location) && play != nullptr && play->isVisible()) {
        seat_.playDropped(card_.get());
        return;
    }
    moveInHand(location);
}

// The card takes the place of the cards it was let go among, by their resting centres.
void HandGesture::moveInHand(stage::Vec2 location) {
    CardSpriteCollection* hand = seat_.getHoldingCollection();
    const auto& sprites = hand->getCardSprites();
    const auto& targets = hand->getTargets();
    const float x = hand->convertToNodeSpace(location).x;
    std::size_t place = 0;
    for (std::size_t index = 0; index < sprites.size() && index < targets.size(); ++index) {
        // The dragged card is left out, so the place is an index among the other cards. With
        // targets at 0, 20, 40 and 60, dropping the first card at x 50 counts 20 and 40 and gives
        // place 2.
        if (sprites[index] != card_.get() && targets[index].x < x) {
            ++place;
        }
    }
    seat_.moveInHand(*card_->getCard(), place);
}

void HandGesture::reset() {
    // The start points keep their old values; they are read only for a pressed card, after began()
    // has run again.
    target_ = Target::None;
    card_ = nullptr;
    dragging_ = false;
}

} // namespace drel
