/*
 * Turns game events into what one seat shows: the turn ring, melds, money, result badge and emoji.
 * The layout binds the child nodes first, then onEnter registers the seat and subscribes it, and
 * onExit undoes both. Events reach every seat, so handlers compare the player index with their own
 * before acting. Melds are put into their slots at once and hidden while throwaway sprites fly
 * there, so the slots hold the final cards even during an animation. onRefresh rebuilds the same
 * display from a whole state without flights.
 */
#include "Classes/interfaces/game-scene/nodes/CardPlayer.hpp"

#include "Classes/common/GuidedGame.hpp"
#include "Classes/common/MoneyRules.hpp"
#include "Classes/components/DataKeys.hpp"
#include "Classes/interfaces/game-scene/GameSettlement.hpp"
#include "Classes/interfaces/game-scene/TableTimings.hpp"
#include "Classes/interfaces/game-scene/nodes/CardTransformation.hpp"
#include "Classes/interfaces/game-scene/nodes/LayoutBinding.hpp"
#include "Classes/interfaces/game-scene/nodes/SeatLookup.hpp"
#include "Classes/interfaces/game-scene/nodes/Table.hpp"
#include "libraries/zo-library/Classes/ZODataInfo.hpp"
#include "platform/stage/InstantActions.hpp"
#include "platform/stage/IntervalActions.hpp"
#include "rules/drel/State.hpp"

#include <cmath>

namespace drel {

namespace core = engine_kiro::core;
namespace rules = engine_kiro::drel;

CardPlayer::~CardPlayer() = default;

bool CardPlayer::initWithParams(unsigned playerIndex) {
    if (!Widget::init()) {
        return false;
    }
    setPlayerIndex(playerIndex);
    // Has to exist before the seat enters or leaves the scene, because onEnter and onExit use the
    // list without a null check.
    listeners_ = std::make_unique<core::StateListenerList>();
    return true;
}

// Matches the meld slots by prefix and one final digit: "drelCollection2" has 15 characters, and
// '2' - '0' gives slot 2. A digit past the last slot, such as 7, falls through to the plain names
// below. The result tells whether the name was recognised.
bool CardPlayer::onAssignMember(const std::string& name, stage::Node* node) {
    static const std::string meldPrefix = "drelCollection";
    if (name.size() == meldPrefix.size() + 1 &&
        name.compare(0, meldPrefix.size(), meldPrefix) == 0) {
        const int slot = name.back() - '0';
        if (slot >= 0 && slot < int(kMeldSlots)) {
            CardSpriteCollection*& member = drelCollections_[std::size_t(slot)];
            member = dynamic_cast<CardSpriteCollection*>(node);
            if (member == nullptr) {
                // A node of the wrong type leaves the slot null, and the name still counts as
                // handled. The methods that use the slots therefore check each one for null.
                STAGE_LOG_ERROR();
            }
            return true;
        }
    }
    return bindMember(name, "avatarSprite", node, avatarSprite_) ||
           bindMember(name, "pointsLabel", node, pointsLabel_) ||
           bindMember(name, "finishingAnimation", node, finishingAnimation_) ||
           bindMember(name, "cardBackground", node, cardBackground_) ||
           bindMember(name, "emotionContainer", node, emotionContainer_);
}

void CardPlayer::onNodeLoaded(stage::Node*, stage::NodeLoader*) {
    requireMember(avatarSprite_, "avatarSprite");
    requireMember(finishingAnimation_, "finishingAnimation");
    requireMember(cardBackground_, "cardBackground");
    if (requireMember(pointsLabel_, "pointsLabel")) {
        // This label is only a template: onMoneyChanged clones it and shows the clone, so the
        // original stays hidden.
        pointsLabel_->setVisible(false);
    }
    for (CardSpriteCollection* slot : drelCollections_) {
        if (requireMember(slot, "drelCollection")) {
            slot->setMaxWidthDelta(kMeldSpread);
        }
    }
    emoji_ = Emoji::create();
    if (requireMember(emotionContainer_, "emotionContainer")) {
        emotionContainer_->addChild(emoji_);
    }
    emoji_->setVisible(false);
}

void CardPlayer::onEnter() {
    Widget::onEnter();
    // An index outside the controller's player range leaves the seat unregistered, and registered_
    // keeps onExit from resetting an entry the seat never set. Such a seat still listens to the
    // events.
    if (getPlayerIndex() < core::ControllerManager::kPlayerCount) {
        getControllerManager().setPlayer(getPlayerIndex(), this);
        registered_ = true;
    }
    subscribe();
}

void CardPlayer::onExit() {
    if (registered_) {
        getControllerManager().resetPlayer(getPlayerIndex(), this);
        registered_ = false;
    }
    // The listeners capture this, so they must not outlive the seat's stay in the scene. Clearing
    // them also keeps a second onEnter from subscribing everything twice.
    listeners_->clear();
    Widget::onExit();
}

void CardPlayer::subscribe() {
    handleNewGameEvents();
    handleNextTurnPlayEvents();
    handleNextTurnDrawEvents();
    handleNextTurnDrawOrCaptureEvents();
    handleNextTurnShowEvents();
    handleNextTurnConsignEvents();
    handleCardConsignedEvents();
    handleDrelShownEvents();
    handlePointsChangedEvents();
    handleFinishedEvents();
    handleGameOverEvents();
    handleRefreshEvents();
    subscribeSeat();
}

// The dealt hands are ignored here; this listener only clears the old game's marks and reads the
// stored money again.
void CardPlayer::handleNewGameEvents() {
    listeners_->addListener<rules::NewGameListener>(
        [this](unsigned, rules::Hands, rules::DeckCards) { refreshUI(); });
}

// This and the four next-turn handlers below lead to onNextTurn for every player, without an isMe
// check, because a seat also has to hide its ring when another one's turn starts.
void CardPlayer::handleNextTurnPlayEvents() {
    listeners_->addListener<rules::NextTurnPlayListener>(
        [this](unsigned player, CardCollection) { onNextTurn(player); });
}

void CardPlayer::handleNextTurnDrawEvents() {
    listeners_->addListener<rules::NextTurnDrawListener>(
        [this](unsigned player, CardCollection, CardCollection) { onNextTurn(player); });
}

void CardPlayer::handleNextTurnDrawOrCaptureEvents() {
    listeners_->addListener<rules::NextTurnDrawOrCaptureListener>(
        [this](unsigned player, Card, CardCollection, CardCollection) { onNextTurn(player); });
}

void CardPlayer::handleNextTurnShowEvents() {
    listeners_->addListener<rules::NextTurnShowListener>(
        [this](unsigned player, CardCollection, CardCollection) { onNextTurn(player); });
}

void CardPlayer::handleNextTurnConsignEvents() {
    listeners_->addListener<rules::NextTurnConsignListener>(
        [this](unsigned player, CardCollection, rules::TableCombinations) { onNextTurn(player); });
}

void CardPlayer::handleCardConsignedEvents() {
    // Only the receiver's seat reacts, since the meld lies there; the consigner is passed on as
    // the place where the card's flight starts. The meld already includes the new card.
    listeners_->addListener<rules::CardConsignedListener>(
        [this](unsigned consigner, unsigned receiver, Card card, CardCollection meld) {
            if (isMe(receiver)) {
                onCardConsigned(consigner, card, meld);
            }
        });
}

void CardPlayer::handleDrelShownEvents() {
    listeners_->addListener<rules::DrelShownListener>([this](unsigned player, CardCollection meld) {
        if (isMe(player)) {
            onDrelShown(meld);
        }
    });
}

void CardPlayer::handlePointsChangedEvents() {
    listeners_->addListener<rules::PointsChangedListener>([this](unsigned player, float points) {
        // The guided game is played for nothing.
        if (isMe(player) && points != 0.0f && !GuidedGame::isRunning()) {
            // Player 0 is the human, here and in moneyForPoints.
            onMoneyChanged(moneyForPoints(points, player), player == 0);
        }
    });
}

void CardPlayer::handleFinishedEvents() {
    listeners_->addListener<rules::FinishedListener>([this](unsigned player, PlayerRanking ranking,
                                                            unsigned, CardCollection,
                                                            rules::Combinations) {
        if (isMe(player)) {
            onFinished(ranking);
        }
    });
}

void CardPlayer::handleGameOverEvents() {
    listeners_->addListener<rules::GameOverListener>([] {});
}

void CardPlayer::handleRefreshEvents() {
    listeners_->addListener<rules::RefreshListener>(
        [this](rules::State const& state) { onRefresh(state); });
}

// Points are rounded to a whole number before the stake is applied, with halves going away from
// zero: 2.5 points at a stake of 100 become 3 * 100 = 300, and 600 for player 0 with the lucky
// star. Losses double in the same way, so -1 point becomes -200.
long long CardPlayer::moneyForPoints(float points, unsigned playerIndex) {
    long long amount = std::llround(points) * MoneyRules::gameStake();
    if (playerIndex == 0 && zo::get<keys::LuckyStar>()) {
        amount *= 2;
    }
    return amount;
}

long long CardPlayer::storedMoney() const {
    return zo::get<keys::Money>(getPlayerIndex());
}

void CardPlayer::onNextTurn(unsigned playerIndex) {
    if (avatarSprite_ == nullptr) {
        return;
    }
    if (isMe(playerIndex)) {
        avatarSprite_->showBorder();
    } else {
        avatarSprite_->hideBorder();
    }
}

void CardPlayer::onFinished(PlayerRanking ranking) {
    if (avatarSprite_ != nullptr) {
        avatarSprite_->hideBorder();
    }
    if (finishingAnimation_ != nullptr) {
        finishingAnimation_->setRanking(ranking);
        finishingAnimation_->setVisible(true);
    }
}

// Shows the change as a floating label, books it unless the settlement already did, then updates
// the avatar and the emoji. The earlier label goes first, so quick changes in a row do not pile
// up.
void CardPlayer::onMoneyChanged(long long amount, bool isHuman) {
    removeFloatingLabel();
    if (pointsLabel_ != nullptr) {
        auto* label = dynamic_cast<PointsLabel*>(pointsLabel_->clone());
        if (label != nullptr) {
            label->setVisible(true);
            label->setPoints(amount, isHuman);
            rules::State const* state = tableState();
            label->runAnimation(timings::kPointsFloat, timings::kPointsDistance,
                                state == nullptr || !state->isOver());
            // The name is how removeFloatingLabel finds the clone later.
            label->setName(kPointsLabelName);
            labelParent()->addChild(label, 50);
        }
    }
    const unsigned index = getPlayerIndex();
    // A finished game's money was paid with its last move's save: the change only shows here.
    rules::State const* state = tableState();
    // Without a state there is nothing to show that the game was settled, so the amount is added
    // to the store.
    if (state == nullptr || !GameSettlement::isSettled(*state)) {
        zo::getAndSet<keys::Money>([amount](long long& money) { money += amount; }, index);
    }
    if (avatarSprite_ != nullptr) {
        // Read back after the booking, so the avatar shows the stored total in both cases: just
        // changed here, or already paid by the settlement.
        avatarSprite_->setMoney(storedMoney());
    }
    if (amount != 0) {
        showEmoji(amount);
    }
}

// The floating label rises where its template sits in the seat's layout.
stage::Node* CardPlayer::labelParent() {
    // Adding and removing the label both go through this method, so they look under the same
    // parent. The seat itself steps in when the template is missing or has no parent.
    return pointsLabel_ != nullptr && pointsLabel_->getParent() != nullptr
               ? pointsLabel_->getParent()
               : static_cast<stage::Node*>(this);
}

void CardPlayer::removeFloatingLabel() {
    stage::Node* parent = labelParent();
    if (parent->getChildByName(kPointsLabelName) != nullptr) {
        parent->removeChildByName(kPointsLabelName);
    }
}

void CardPlayer::hideResultMarks() {
    removeFloatingLabel();
    if (finishingAnimation_ != nullptr) {
        finishingAnimation_->setVisible(false);
    }
}

// Zero would count as a loss here; onMoneyChanged filters it out before calling.
void CardPlayer::showEmoji(long long amount) {
    if (emoji_ == nullptr) {
        return;
    }
    emoji_->setVisible(true);
    if (amount > 0) {
        emoji_->showEmojiHappy();
    } else {
        emoji_->showEmojiJoyless();
    }
}

// Expects the table two levels up, as the parent of the seat's container. The result is null while
// the seat is detached or sits in another kind of tree, so callers have to check it.
Table* CardPlayer::getTable() const {
    stage::Node* container = getParent();
    return container ? dynamic_cast<Table*>(container->getParent()) : nullptr;
}

// Announces the capture only once the seat's played collection holds at least three entries: with
// two nothing happens, with three the table is notified. Seats beyond the state's player count are
// skipped before their player state is read.
void CardPlayer::handleAnChot() {
    rules::State const* state = tableState();
    if (state == nullptr || getPlayerIndex() >= state->getPlayerCount()) {
        return;
    }
    if (state->getPlayerState(getPlayerIndex()).getPlayedCollection().size() >= 3) {
        if (Table* table = getTable()) {
            table->notifyAnChot();
        }
    }
}

stage::Vec2 CardPlayer::getCardDealPosition() const {
    return cardBackground_ ? cardBackground_->getPosition() : stage::Vec2::ZERO;
}

stage::Vec2 CardPlayer::getCardDealWorldPosition() const {
    if (cardBackground_ == nullptr || cardBackground_->getParent() == nullptr) {
        return convertToWorldSpace(stage::Vec2::ZERO);
    }
    // The marker's position is given in its parent's space, so the parent has to convert it;
    // converting through the marker itself would count its offset twice. Without a marker the
    // seat's own origin serves as the target.
    return cardBackground_->getParent()->convertToWorldSpace(getCardDealPosition());
}

void CardPlayer::onDealingCardStarted() {
    refreshUI();
}

void CardPlayer::onDealingCardFinished() {}

void CardPlayer::onCardDealt(unsigned, Card) {}

void CardPlayer::onRecivedCardDeal() {}

// Brings the seat back to an empty table: no floating label, badge, melds or ring. It can run
// before the layout has bound the members, and repeating it does no harm. onRefresh relies on it
// to clear old melds before filling in the new ones.
void CardPlayer::refreshUI() {
    removeFloatingLabel();
    if (finishingAnimation_ != nullptr) {
        finishingAnimation_->setVisible(false);
    }
    for (CardSpriteCollection* slot : drelCollections_) {
        if (slot != nullptr) {
            slot->removeAllCards();
        }
    }
    if (avatarSprite_ != nullptr) {
        avatarSprite_->hideBorder();
        avatarSprite_->setMoney(storedMoney());
    }
}

// Animates a face-up copy, so the real sprite can already rest in its slot. The copy removes
// itself after the given duration, and the returned pointer must not be used past that moment.
CardSprite* CardPlayer::flyInto(Card card, core::Transformation const& from,
                                core::Transformation const& to, float duration) {
    CardSprite* flying = CardSprite::create();
    flying->setCard(card);
    flying->setCardState(CardSprite::FaceUp);
    addChild(flying, 60);
    // A duration of zero places the card at its start, and the second call moves it from there.
    transformNode(flying, from, 0.0f);
    transformNode(flying, to, duration);
    flying->runAction(
        stage::Sequence::create(stage::DelayTime::create(duration), stage::RemoveSelf::create()));
    return flying;
}

// Finds the meld to extend by content, not by index: a slot holding 4-5-6 matches the new meld
// 4-5-6-7 because all its cards are in it. Slots are filled from the front, so melds already laid
// out are tried before an empty slot.
void CardPlayer::onCardConsigned(unsigned consigner, Card card, CardCollection const& meld) {
    for (CardSpriteCollection* slot : drelCollections_) {
        if (slot == nullptr || !meld.containsAll(slot->getCardCollection())) {
            continue;
        }
        slot->setCardCollection(meld);
        // The layout has to be done before the resting place is read, because the added card can
        // shift the others.
        slot->rearrange();
        CardSprite* resting = slot->getCardSprite(card);
        if (resting == nullptr) {
            return;
        }
        // Hidden for exactly the flight's duration, so the card is not seen in two places.
        resting->setVisible(false);
        const float duration = timings::consignFlight();
        flyInto(card, seatTransformation(consigner, card), slot->getRestingTransformation(resting),
                duration);
        resting->runAction(
            stage::Sequence::create(stage::DelayTime::create(duration), stage::Show::create()));
        return;
    }
}

// Takes the first empty slot; when none is free, the meld is not shown. The whole slot stays
// hidden until the cards land, since all of them fly at once.
void CardPlayer::onDrelShown(CardCollection const& meld) {
    for (CardSpriteCollection* slot : drelCollections_) {
        if (slot == nullptr || !slot->getCardCollection().isEmpty()) {
            continue;
        }
        slot->setCardCollection(meld);
        slot->rearrange();
        slot->setVisible(false);
        const float duration = timings::meldShowFlight();
        for (CardSprite* sprite : slot->getCardSprites()) {
            const Card card = *sprite->getCard();
            // The flight starts from the card's place in the seat. The shared listener runs before
            // the seat's own, so the hand has not yet been updated by that one.
            flyInto(card, getCardTransformation(card), slot->getRestingTransformation(sprite),
                    duration);
        }
        slot->runAction(
            stage::Sequence::create(stage::DelayTime::create(duration), stage::Show::create()));
        return;
    }
}

// The order matters: refreshUI clears the seat, then onNextTurn may show the ring, and onFinished
// hides it again for a player who is done.
void CardPlayer::onRefresh(rules::State const& state) {
    refreshUI();
    onNextTurn(unsigned(state.getNextPlayerIndex()));
    if (getPlayerIndex() >= state.getPlayerCount()) {
        return;
    }
    rules::PlayerState const& me = state.getPlayerState(getPlayerIndex());
    if (me.isFinished()) {
        onFinished(me.getRanking());
    }
    std::size_t slot = 0;
    for (CardCollection const& meld : me.getDrelCollection()) {
        // Meld and slot share an index, so a missing slot leaves a gap instead of shifting the
        // later melds. Melds past the last slot are skipped.
        if (slot < kMeldSlots && drelCollections_[slot] != nullptr) {
            drelCollections_[slot]->setCardCollection(meld);
            drelCollections_[slot]->rearrange();
        }
        ++slot;
    }
}

} // namespace drel
