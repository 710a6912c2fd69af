/*
 * Keeps one face-up pile of discards per seat in step with the rules engine and animates the cards
 * that enter or leave it. While the node is on stage, engine events arrive through a listener list
 * and are handled by the matching on... method. Each handler updates the piles at once and in the
 * order given by the event; the movement on screen is done by a temporary copy of the card. A card
 * that lands in a pile therefore exists there from the start, but stays hidden until its copy
 * arrives. A refresh skips the animation and rebuilds the piles from the whole state.
 */
#include "Classes/interfaces/game-scene/nodes/PlayedCollection.hpp"

#include "Classes/interfaces/game-scene/TableTimings.hpp"
#include "Classes/interfaces/game-scene/nodes/CardTransformation.hpp"
#include "Classes/interfaces/game-scene/nodes/SeatLookup.hpp"
#include "Classes/interfaces/game-scene/nodes/Table.hpp"
#include "Classes/interfaces/game-scene/nodes/TableRandom.hpp"
#include "platform/stage/InstantActions.hpp"
#include "platform/stage/IntervalActions.hpp"
#include "platform/stage/Log.hpp"
#include "rules/drel/State.hpp"

#include <algorithm>

namespace drel {
namespace {

constexpr int kDiscardThrowChance = 19;
constexpr int kCaptureThrowChance = 49;
constexpr int kMoveThrowChance = 9;
constexpr float kFadeInShare = 0.2f;
// Neighbouring discards overlap so that a pile stays in front of its seat.
constexpr float kPileSpread = 26.0f;
const stage::Color3B kDimmed(150, 150, 150);

CardCollection toCollection(engine_kiro::drel::PlayedCards const& cards) {
    CardCollection collection;
    for (Card card : cards) {
        collection.add(card);
    }
    return collection;
}

} // namespace

// Accepts the prefix followed by exactly one digit below kPileCount, so "playedCollection2" fills
// piles_[2]. A node of another type leaves the slot null and logs an error, yet the name counts as
// taken; the other methods check for null piles for this reason.
bool PlayedCollection::onAssignMember(const std::string& name, stage::Node* node) {
    static const std::string prefix = "playedCollection";
    if (name.size() != prefix.size() + 1 || name.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    const int index = name.back() - '0';
    if (index < 0 || index >= int(kPileCount)) {
        return false;
    }
    piles_[std::size_t(index)] = dynamic_cast<CardSpriteCollection*>(node);
    if (piles_[std::size_t(index)] == nullptr) {
        STAGE_LOG_ERROR();
    }
    return true;
}

void PlayedCollection::onNodeLoaded(stage::Node*, stage::NodeLoader*) {
    for (unsigned i = 0; i < kPileCount; ++i) {
        if (piles_[i] != nullptr) {
            piles_[i]->setMaxWidthDelta(kPileSpread);
            piles_[i]->setCentred(true);
        } else {
            STAGE_LOG_ERROR();
            STAGE_LOG_INFO("layout member playedCollection%u is missing", i);
        }
    }
}

// The list must exist before the handle... calls, which add to it without a check. It is built
// anew on each entry and dropped in onExit, so events reach the piles only while the node is on
// stage.
void PlayedCollection::onEnter() {
    Widget::onEnter();
    listeners_ = std::make_unique<engine_kiro::core::StateListenerList>();
    handleNewGameEvents();
    handleCardPlayedEvents();
    handleCardCapturedEvents();
    handleCardMovedEvents();
    handleGameOverEvents();
    handleRefreshEvents();
}

void PlayedCollection::onExit() {
    listeners_.reset();
    Widget::onExit();
}

void PlayedCollection::handleNewGameEvents() {
    listeners_->addListener<engine_kiro::drel::NewGameListener>(
        [this](unsigned, engine_kiro::drel::Hands, engine_kiro::drel::DeckCards) { onNewGame(); });
}

void PlayedCollection::handleCardPlayedEvents() {
    listeners_->addListener<engine_kiro::drel::CardPlayedListener>(
        [this](unsigned player, Card card, CardCollection, engine_kiro::drel::PlayedCards after) {
            onCardPlayed(player, card, after);
        },
        kDiscardPriority);
}

void PlayedCollection::handleCardCapturedEvents() {
    listeners_->addListener<engine_kiro::drel::CardCapturedListener>(
        [this](unsigned victim, unsigned capturer, Card card, engine_kiro::drel::PlayedCards after,
               CardCollection) { onCardCaptured(victim, capturer, card, after); });
}

void PlayedCollection::handleCardMovedEvents() {
    listeners_->addListener<engine_kiro::drel::CardMovedListener>(
        [this](unsigned from, unsigned to, Card card, engine_kiro::drel::PlayedCards fromAfter,
               engine_kiro::drel::PlayedCards toAfter) {
            onCardMoved(from, to, card, fromAfter, toAfter);
        });
}

void PlayedCollection::handleGameOverEvents() {
    listeners_->addListener<engine_kiro::drel::GameOverListener>([this] { onGameOver(); });
}

void PlayedCollection::handleRefreshEvents() {
    listeners_->addListener<engine_kiro::drel::RefreshListener>(
        [this](engine_kiro::drel::State const& state) { onRefresh(state); });
}

// Sorts sprites by the position of their card in the engine's discard order. The order is copied
// into the comparator, so it does not depend on the event's arguments staying alive. A card
// missing from the order gets place order.size() and sorts after the known ones.
CardSpriteCollection::Comparator
PlayedCollection::createComparator(engine_kiro::drel::PlayedCards const& discards) {
    std::vector<Card> order(discards.begin(), discards.end());
    return [order](CardSpriteCollection::CardWidget const* a,
                   CardSpriteCollection::CardWidget const* b) {
        auto place = [&order](CardSpriteCollection::CardWidget const* widget) {
            auto found = std::find(order.begin(), order.end(), *widget->getCard());
            return std::size_t(found - order.begin());
        };
        return place(a) < place(b);
    };
}

// Also resets the tint, since onGameOver may have dimmed the piles and they are reused for the
// next game.
void PlayedCollection::clear() {
    for (CardSpriteCollection* pile : piles_) {
        if (pile != nullptr) {
            pile->removeAllCards();
            pile->setColor(stage::Color3B::WHITE);
        }
    }
}

void PlayedCollection::onGameOver() {
    for (CardSpriteCollection* pile : piles_) {
        if (pile != nullptr) {
            pile->setColor(kDimmed);
        }
    }
}

// Creates a throwaway sprite for one flight, so several flights of the same card don't disturb
// each other or the sprites in the piles. The caller gets the sprite only to add further actions;
// it removes itself when the flight ends.
CardSprite* PlayedCollection::fly(Card card, engine_kiro::core::Transformation const& from,
                                  engine_kiro::core::Transformation const& to, float duration) {
    CardSprite* flying = CardSprite::create();
    flying->setCard(card);
    flying->setCardState(CardSprite::FaceUp);
    // transformNode needs a parent, so the sprite is added before it is placed. The high z order
    // is meant to draw it above the piles.
    addChild(flying, 100);
    // The zero duration puts the sprite at its start immediately; the second call then animates it
    // from there.
    transformNode(flying, from, 0.0f);
    transformNode(flying, to, duration);
    flying->runAction(
        stage::Sequence::create(stage::DelayTime::create(duration), stage::RemoveSelf::create()));
    return flying;
}

void PlayedCollection::onCardPlayed(unsigned player, Card card,
                                    engine_kiro::drel::PlayedCards const& after) {
    CardSpriteCollection* pile = getPile(player);
    if (pile == nullptr) {
        return;
    }
    pile->addCard(card);
    // The pile is sorted before the target is read, because the new card's resting place depends
    // on its position in the fan.
    pile->rearrange(createComparator(after));
    CardSprite* resting = pile->getCardSprite(card);
    const float duration = timings::discardFlight();
    const engine_kiro::core::Transformation source = seatTransformation(player, card);
    const engine_kiro::core::Transformation target = pile->getRestingTransformation(resting);
    // Hidden while the copy is in the air; otherwise the card would be seen in the pile and in
    // flight at once. The delayed Show below uses the same duration as the flight.
    resting->setVisible(false);
    CardSprite* flying = fly(card, source, target, duration);
    flying->setOpacity(0);
    // The copy fades in during the first fifth of the flight: 0.1 s of a 0.5 s flight.
    flying->runAction(stage::FadeIn::create(kFadeInShare * duration));
    resting->runAction(
        stage::Sequence::create(stage::DelayTime::create(duration), stage::Show::create()));
    if (table_ != nullptr && tableRandomPercent() <= kDiscardThrowChance) {
        // A second draw picks the thrower among all piles. When it picks the discarding player
        // nothing is thrown, so throws are somewhat rarer than the threshold alone suggests.
        const unsigned thrower = unsigned(tableRandomPercent()) % kPileCount;
        if (thrower != player) {
            table_->throwItems(thrower, player);
        }
    }
}

void PlayedCollection::onCardCaptured(unsigned victim, unsigned capturer, Card card,
                                      engine_kiro::drel::PlayedCards const& after) {
    CardSpriteCollection* pile = getPile(victim);
    if (pile == nullptr) {
        return;
    }
    CardSprite* resting = pile->getCardSprite(card);
    // The start is read before removeCard takes the sprite out of the pile. If the pile does not
    // hold the card, the flight starts from a default transformation.
    const engine_kiro::core::Transformation source =
        resting ? resting->getTransformation() : engine_kiro::core::Transformation{};
    const engine_kiro::core::Transformation target = seatTransformation(capturer, card);
    if (resting != nullptr) {
        pile->removeCard(card);
    }
    pile->rearrange(createComparator(after));
    // No resting sprite waits for this copy: the card leaves the piles, so it just vanishes at the
    // capturer's seat.
    fly(card, source, target, timings::captureFlight());
    maybeThrow(victim, capturer, kCaptureThrowChance);
}

void PlayedCollection::onCardMoved(unsigned from, unsigned to, Card card,
                                   engine_kiro::drel::PlayedCards const& fromAfter,
                                   engine_kiro::drel::PlayedCards const& toAfter) {
    CardSpriteCollection* destination = getPile(to);
    CardSpriteCollection* origin = getPile(from);
    // Both piles are needed, and this is checked before either changes, so a card is never added
    // to one without being taken from the other.
    if (destination == nullptr || origin == nullptr) {
        return;
    }
    destination->addCard(card);
    destination->rearrange(createComparator(toAfter));
    CardSprite* resting = destination->getCardSprite(card);
    resting->setVisible(false);
    const engine_kiro::core::Transformation target = destination->getRestingTransformation(resting);
    CardSprite* leaving = origin->getCardSprite(card);
    // Read before the origin pile drops the card and closes the gap, so that the flight starts
    // where the card was lying.
    const engine_kiro::core::Transformation source =
        leaving ? leaving->getTransformation() : engine_kiro::core::Transformation{};
    if (leaving != nullptr) {
        origin->removeCard(card);
    }
    origin->rearrange(createComparator(fromAfter));
    const float duration = timings::pileMoveFlight();
    fly(card, source, target, duration);
    resting->runAction(
        stage::Sequence::create(stage::DelayTime::create(duration), stage::Show::create()));
    maybeThrow(from, to, kMoveThrowChance);
}

void PlayedCollection::maybeThrow(unsigned from, unsigned to, int threshold) {
    // The table is tested first, so without one no random number is drawn.
    if (table_ != nullptr && tableRandomPercent() <= threshold) {
        table_->throwItems(from, to);
    }
}

void PlayedCollection::onRefresh(engine_kiro::drel::State const& state) {
    // A finished game keeps its piles dimmed, while a running one starts from empty, untinted
    // piles; in both cases the loop below then sets the cards.
    if (state.isOver()) {
        onGameOver();
    } else {
        clear();
    }
    // Bounded by both counts: the state may have fewer players than there are piles, and piles_
    // has no slot beyond kPileCount.
    for (unsigned player = 0; player < state.getPlayerCount() && player < kPileCount; ++player) {
        CardSpriteCollection* pile = piles_[player];
        if (pile == nullptr) {
            continue;
        }
        auto const& discards = state.getPlayerState(player).getPlayedCollection();
        pile->setCardCollection(toCollection(discards));
        // Setting the collection passes only which cards there are; the sort restores the order in
        // which the engine lists the discards.
        pile->rearrange(createComparator(discards));
    }
}

} // namespace drel
