/*
 * Shows the stock as a pile with a counter and sends a flying card to a seat on each draw. While
 * the node is on stage it listens to the rules events. A new game, a draw and the refresh of a
 * running game all lead to showStock, which rebuilds the pile from the stock it is given, while
 * game over empties it. One marker card sits on the last sprite of the pile, so it has to come off
 * before the sprites are replaced and go back on afterwards.
 */
#include "Classes/interfaces/game-scene/nodes/CardDeck.hpp"

#include "Classes/components/DataKeys.hpp"
#include "Classes/interfaces/game-scene/TableTimings.hpp"
#include "Classes/interfaces/game-scene/nodes/CardTransformation.hpp"
#include "Classes/interfaces/game-scene/nodes/LayoutBinding.hpp"
#include "Classes/interfaces/game-scene/nodes/SeatLookup.hpp"
#include "platform/stage/InstantActions.hpp"
#include "platform/stage/IntervalActions.hpp"
#include "rules/drel/State.hpp"

namespace drel {
namespace {

constexpr float kStockSpread = 0.6f;
// The two shares add up to the whole flight: a draw of 0.5 s waits 0.4 s and fades during the last
// 0.1 s.
constexpr float kFadeStart = 0.8f;
constexpr float kFadeShare = 0.2f;

} // namespace

bool CardDeck::onAssignMember(const std::string& name, stage::Node* node) {
    if (name == "cardBackground") {
        cardMarker_ = dynamic_cast<CardSprite*>(node);
        // A node of another type leaves the marker null and is logged, yet the name still counts
        // as handled.
        if (!cardMarker_) {
            STAGE_LOG_ERROR();
        }
        return true;
    }
    return bindMember(name, "deckCollection", node, deckCollection_) ||
           bindMember(name, "counterLabel", node, counterLabel_) ||
           bindMember(name, "counterBg", node, counterBg_);
}

void CardDeck::onNodeLoaded(stage::Node*, stage::NodeLoader*) {
    requireMember(cardMarker_.get(), "cardBackground");
    requireMember(counterLabel_, "counterLabel");
    requireMember(counterBg_, "counterBg");
    if (cardMarker_) {
        // A normalized position follows the size of the parent, so the marker stays centred on
        // whichever card sprite it is moved to.
        cardMarker_->setPositionNormalized({0.5f, 0.5f});
    }
    if (requireMember(deckCollection_, "deckCollection")) {
        deckCollection_->setInternalRotation(0.0f);
        deckCollection_->setMaxWidthDelta(kStockSpread);
        deckCollection_->setCentred(true);
    }
    updateCounterBackground(zo::get<keys::CardBackStyle>());
    styleWatch_.watch([this](unsigned key, const std::string&, const std::string& value) {
        if (key == keys::CardBackStyle::key) {
            // The watched value arrives as text: "0" selects the classic frame and any other text
            // the royal one.
            updateCounterBackground(value == "0" ? 0u : 1u);
        }
    });
}

void CardDeck::updateCounterBackground(unsigned backStyle) {
    if (counterBg_ != nullptr) {
        counterBg_->setSpriteFrame(backStyle != 0 ? "number-bg-royal.png"
                                                  : "number-bg-classic.png");
    }
}

void CardDeck::onEnter() {
    Widget::onEnter();
    // The list has to exist before the handlers below use it. A fresh one on each entry, dropped
    // in onExit, keeps subscriptions from doubling.
    listeners_ = std::make_unique<engine_kiro::core::StateListenerList>();
    handleNewGameEvents();
    handleCardDrawnEvents();
    handleGameOverEvents();
    handleRefreshEvents();
}

void CardDeck::onExit() {
    listeners_.reset();
    Widget::onExit();
}

void CardDeck::handleNewGameEvents() {
    listeners_->addListener<engine_kiro::drel::NewGameListener>(
        [this](unsigned, engine_kiro::drel::Hands, engine_kiro::drel::DeckCards stock) {
            onNewGame(stock);
        });
}

void CardDeck::handleCardDrawnEvents() {
    listeners_->addListener<engine_kiro::drel::CardDrawnListener>(
        [this](unsigned player, Card card, engine_kiro::drel::DeckCards stock, CardCollection) {
            onCardDrawn(player, card, stock);
        });
}

void CardDeck::handleGameOverEvents() {
    listeners_->addListener<engine_kiro::drel::GameOverListener>([this] { onGameOver(); });
}

void CardDeck::handleRefreshEvents() {
    listeners_->addListener<engine_kiro::drel::RefreshListener>(
        [this](engine_kiro::drel::State const& state) {
            if (state.isOver()) {
                onGameOver();
            } else {
                onNewGame(state.getDeckCollection());
            }
        });
}

void CardDeck::showStock(engine_kiro::drel::DeckCards const& stock) {
    if (deckCollection_ == nullptr) {
        return;
    }
    CardCollection cards;
    for (Card card : stock) {
        cards.add(card);
    }
    // The marker is a child of the old last sprite, so it is detached before that sprite is
    // replaced.
    if (cardMarker_ && cardMarker_->getParent() != nullptr) {
        cardMarker_->removeFromParentAndCleanup(false);
    }
    deckCollection_->setCardCollection(cards);
    deckCollection_->rearrange();
    for (CardSprite* sprite : deckCollection_->getCardSprites()) {
        sprite->setCardState(0);
    }
    attachMarker();
    if (counterLabel_ != nullptr) {
        counterLabel_->setString(std::to_string(stock.size()));
    }
}

void CardDeck::attachMarker() {
    // With an empty stock the marker stays without a parent and is not drawn; the RefPtr keeps it
    // for the next pile.
    if (!cardMarker_ || deckCollection_ == nullptr || deckCollection_->getCardSprites().empty()) {
        return;
    }
    deckCollection_->getCardSprites().back()->addChild(cardMarker_.get());
}

void CardDeck::onNewGame(engine_kiro::drel::DeckCards const& stock) {
    showStock(stock);
}

void CardDeck::onCardDrawn(unsigned player, Card card, engine_kiro::drel::DeckCards const& stock) {
    // Taken before showStock, which moves the marker to another sprite; otherwise the flight would
    // start from the new pile.
    const engine_kiro::core::Transformation source =
        cardMarker_ ? cardMarker_->getTransformation() : engine_kiro::core::Transformation{};
    showStock(stock);
    CardSprite* flying = CardSprite::create();
    flying->setCard(card);
    addChild(flying, 100);
    transformNode(flying, source, 0.0f);
    const float duration = timings::drawFlight();
    transformNode(flying, seatTransformation(player, card), duration);
    // The card removes itself at the end of the sequence, so no pointer to it is kept.
    flying->runAction(stage::Sequence::create(stage::DelayTime::create(kFadeStart * duration),
                                              stage::FadeOut::create(kFadeShare * duration),
                                              stage::RemoveSelf::create()));
}

void CardDeck::onGameOver() {
    if (cardMarker_ && cardMarker_->getParent() != nullptr) {
        cardMarker_->removeFromParentAndCleanup(false);
    }
    if (deckCollection_ != nullptr) {
        deckCollection_->removeAllCards();
    }
    if (counterLabel_ != nullptr) {
        counterLabel_->setString("0");
    }
}

// Reports completion at once, so a caller that waits for the callback carries on without a delay;
// the seat index and the hands are ignored.
void CardDeck::dealCards(std::function<void()> done, int, std::array<CardCollection, 4> const&) {
    if (done) {
        done();
    }
}

} // namespace drel
