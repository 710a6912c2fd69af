/*
 * Runs the human player's seat: it keeps the order of the hand, shows it as a fan, and reacts to
 * the game's events. Each event first changes the card order and the set of captured cards, then
 * the sprites are rebuilt from them, so those two are the source and the fan only mirrors them.
 * Turn events and button presses go to the prompt object, touches to the gesture object. The
 * layout must be loaded before events arrive, since that is when members are bound and their
 * original places saved. A new game resets everything, and a refresh does so before restoring the
 * captured cards.
 */
#include "Classes/interfaces/game-scene/nodes/UserPlayer.hpp"

#include "Classes/common/PlayerProfile.hpp"
#include "Classes/components/DataKeys.hpp"
#include "Classes/interfaces/game-scene/TableTimings.hpp"
#include "Classes/interfaces/game-scene/nodes/CardTransformation.hpp"
#include "Classes/interfaces/game-scene/nodes/LayoutBinding.hpp"
#include "Classes/interfaces/game-scene/nodes/PlayedCollection.hpp"
#include "Classes/interfaces/game-scene/nodes/Table.hpp"
#include "Classes/services/ServiceLocator.hpp"
#include "libraries/zo-library/Classes/ZODataInfo.hpp"
#include "platform/stage/Director.hpp"
#include "platform/stage/EventDispatcher.hpp"
#include "platform/stage/InstantActions.hpp"
#include "platform/stage/IntervalActions.hpp"
#include "platform/stage/Touch.hpp"
#include "rules/drel/Combination.hpp"
#include "rules/drel/CombinationSearch.hpp"
#include "rules/drel/State.hpp"

#include <algorithm>

namespace drel {

namespace core = engine_kiro::core;
namespace rules = engine_kiro::drel;

namespace {

// Part of the table width the fan may fill: on a table 1000 wide the hand takes at most 940.
constexpr float kHandWidthShare = 0.94f;
constexpr float kHandSpread = 50.0f;
// Distance from the middle as a share of the full width: half the table times 0.4, so 200 on a
// table 1000 wide.
constexpr float kButtonOffsetShare = 0.5f * 0.4f;
// The same reckoning for the sort button, nearer the edge: 425 from the middle on a table 1000
// wide.
constexpr float kSortOffsetShare = 0.5f * 0.85f;
constexpr float kSortDrop = 15.0f;
constexpr float kButtonGap = 6.0f;
constexpr int kSortZOrder = 1000;
// Captured cards are greyed slightly, so they stand apart from the free cards they share the fan
// with.
const stage::Color3B kCapturedTint(200, 200, 200);
const stage::Color3B kGameOverTint(150, 150, 150);

void click() {
    ServiceLocator::getAudio()->playSoundEffect(SoundEffect::ButtonClick);
}

// Accepts null, so a member that the layout does not provide is simply skipped.
void setShown(stage::Node* node, bool shown) {
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

} // namespace

UserPlayer* UserPlayer::create() {
    auto* seat = new UserPlayer();
    if (seat->init()) {
        // Ownership passes to the autorelease pool only after a successful init; a seat that
        // failed is deleted by hand below, and the caller gets null.
        seat->autorelease();
        return seat;
    }
    delete seat;
    return nullptr;
}

bool UserPlayer::init() {
    // A seat created without parameters takes player index 0.
    return initWithParams(0);
}

bool UserPlayer::initWithParams(unsigned playerIndex) {
    if (!CardPlayer::initWithParams(playerIndex)) {
        return false;
    }
    touchListener_ = stage::EventListenerTouchOneByOne::create();
    // The returned value tells the dispatcher whether this seat claims the touch; the move, end
    // and cancel handlers below run only for a touch that was claimed.
    touchListener_->onTouchBegan = [this](stage::Touch* touch, stage::Event* event) {
        return onCardTouchBegan(touch, event);
    };
    touchListener_->onTouchMoved = [this](stage::Touch* touch, stage::Event*) {
        gesture_.moved(touch->getLocation());
    };
    touchListener_->onTouchEnded = [this](stage::Touch* touch, stage::Event*) {
        gesture_.ended(touch->getLocation());
    };
    touchListener_->onTouchCancelled = [this](stage::Touch*, stage::Event*) {
        gesture_.cancelled();
    };
    // Touches stay off until a hand exists: onNewGame turns them on and onGameOver turns them off
    // again.
    touchListener_->setEnabled(false);
    stage::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touchListener_.get(), this);
    return true;
}

bool UserPlayer::onAssignMember(const std::string& name, stage::Node* node) {
    // The chain ends at the first binding that succeeds, so the base class is asked only about
    // names this seat does not take itself.
    return bindMember(name, "playButton", node, playButton_) ||
           bindMember(name, "drawButton", node, drawButton_) ||
           bindMember(name, "showButton", node, showButton_) ||
           bindMember(name, "consignButton", node, consignButton_) ||
           bindMember(name, "captureButton", node, captureButton_) ||
           bindMember(name, "sortButton", node, sortButton_) ||
           bindMember(name, "holdingCollection", node, holdingCollection_) ||
           CardPlayer::onAssignMember(name, node);
}

// Turns a handler name written in the layout into a callback bound to this seat. Renaming an entry
// in the table below without changing the layout leaves that button without its handler.
stage::ui::Widget::ccWidgetClickCallback
UserPlayer::onResolveClickSelector(const std::string& selector, stage::Node*) {
    using Handler = void (UserPlayer::*)();
    // The table holds member pointers and no object, so one static copy serves every seat; the
    // seat itself is bound in the returned lambda.
    static const std::pair<const char*, Handler> handlers[] = {
        {"onPlayButtonPressed", &UserPlayer::onPlayButtonPressed},
        {"onDrawButtonPressed", &UserPlayer::onDrawButtonPressed},
        {"onShowButtonPressed", &UserPlayer::onShowButtonPressed},
        {"onConsignButtonPressed", &UserPlayer::onConsignButtonPressed},
        {"onCaptureButtonPressed", &UserPlayer::onCaptureButtonPressed},
        {"onSortButtonPressed", &UserPlayer::onSortButtonPressed},
    };
    for (const auto& [name, handler] : handlers) {
        if (selector == name) {
            // The handler is copied under its own name because a structured binding cannot be
            // captured plainly before C++20.
            return [this, handler = handler](stage::Ref*) { (this->*handler)(); };
        }
    }
    // An unknown selector yields an empty callback.
    return {};
}

void UserPlayer::onNodeLoaded(stage::Node* node, stage::NodeLoader* loader) {
    CardPlayer::onNodeLoaded(node, loader);
    if (requireMember(holdingCollection_, "holdingCollection")) {
        holdingCollection_->setMaxWidthDelta(kHandSpread);
        holdingCollection_->setCentred(true);
    }
    if (holdingCollection_ != nullptr) {
        // The layout's own position is saved before anything moves the hand, because every later
        // placement starts from it.
        handPlace_ = holdingCollection_->getPosition();
    }
    if (requireMember(sortButton_, "sortButton")) {
        sortPlace_ = sortButton_->getPosition();
    }
    // The human sees the hand itself, not the back-card marker the other seats show.
    setShown(cardBackground_, false);
    // Has to run after both places are saved, since it overwrites the positions they were read
    // from.
    placeForWindow(stage::Director::getInstance()->getWinSize());
    requireMember(playButton_, "playButton");
    requireMember(drawButton_, "drawButton");
    requireMember(showButton_, "showButton");
    requireMember(consignButton_, "consignButton");
    // Whatever the layout shows by default, the seat starts with no action on offer until a turn
    // event opens one.
    prompt_.hideAll();
    if (requireMember(captureButton_, "captureButton")) {
        prompt_.attachCaptureHint();
    }
}

void UserPlayer::layoutForWindow(const stage::Size& win) {
    placeForWindow(win);
    // The fan spreads over the new width at once, as a hand dealt at this size would. A seat not
    // yet on a running scene (the table fading in) has no cards to move.
    if (isRunning() && holdingCollection_ != nullptr && holdingCollection_->isVisible()) {
        // The new maximum width is already set by placeForWindow, so rearranging here uses it;
        // settling afterwards puts the cards in place at once.
        updateCardSpriteCollection();
        holdingCollection_->settle();
    }
}

// Everything of the seat that follows the window: what its layout gave, adjusted for the width
// the table lays the seats out in.
void UserPlayer::placeForWindow(const stage::Size& win) {
    const float width = Table::layoutSize(win).width;
    if (holdingCollection_ != nullptr) {
        // Worked out from the saved place and not from the current one; otherwise each change of
        // window size would push the hand another unit to the right.
        holdingCollection_->setPosition(handPlace_.x + 1, handPlace_.y);
        // The limit is in the collection's own units, so the scale is divided out: a table 1000
        // wide and a scale of 0.5 give 940 / 0.5 = 1880. The floor of 0.01 prevents division by
        // zero.
        holdingCollection_->setMaxWidth(width * kHandWidthShare /
                                        std::max(0.01f, holdingCollection_->getScaleX()));
    }
    placeButtons(width);
}

// Play, show and consign sit right of the hand; draw and take left of it, side by side, so
// that either can be clicked while both are offered; sort at the edge.
void UserPlayer::placeButtons(float tableWidth) {
    const float offset = tableWidth * kButtonOffsetShare;
    if (captureButton_ != nullptr && drawButton_ != nullptr) {
        // Half the distance between the two button centres. On a table 1000 wide with a draw
        // button 100 wide at scale 1, offset is 200 and half is 53, so take sits at -253 and draw
        // at -147, leaving a gap of 6 if both are equally wide.
        const float half =
            (drawButton_->getContentSize().width * drawButton_->getScaleX() + kButtonGap) / 2;
        captureButton_->setPositionX(-offset - half);
        drawButton_->setPositionX(-offset + half);
    }
    if (playButton_ != nullptr) {
        playButton_->setPositionX(offset);
    }
    // Only one of play, show and consign shows at a time: they share the place beside the hand.
    for (stage::ui::Button* button : {showButton_, consignButton_}) {
        if (button != nullptr) {
            button->setPositionX(offset);
        }
    }
    if (sortButton_ != nullptr) {
        // The height comes from the saved place, so the drop of 15 is applied once however often
        // the window changes.
        sortButton_->setPosition(tableWidth * kSortOffsetShare, sortPlace_.y - kSortDrop);
        // The high order keeps the button above the seat's other children, such as cards of a wide
        // fan.
        sortButton_->setLocalZOrder(kSortZOrder);
    }
}

void UserPlayer::resume() {
    CardPlayer::resume();
    const unsigned index = zo::get<keys::AvatarIndex>();
    const auto& profiles = PlayerProfile::AllProfiles;
    if (avatarSprite_ != nullptr) {
        // The stored index may not fit the profile list, so one past the end falls back to the
        // first profile: with 4 profiles, a stored 7 shows profile 0.
        avatarSprite_->setProfile(profiles[index < profiles.size() ? index : 0]);
        const bool english = zo::get<keys::CurrentLanguage>() != Language::Vietnamese;
        avatarSprite_->setPlayerName(english ? "Trùm" : "Đại Ca");
    }
}

void UserPlayer::pause() {
    CardPlayer::pause();
}

// Events ---------------------------------------------------------------------------------------

void UserPlayer::subscribeSeat() {
    listenToDeal();
    listenToPrompts();
    listenToOwnMoves();
    listenToGameEnd();
}

void UserPlayer::listenToDeal() {
    listeners().addListener<rules::NewGameListener>(
        [this](unsigned, rules::Hands hands, rules::DeckCards) { onNewGame(hands[0]); });
    listeners().addListener<rules::RefreshListener>([this](rules::State const& state) {
        rules::PlayerState const& me = state.getPlayerState(getPlayerIndex());
        const CardCollection captured = me.getCapturedCollection();
        // The displayed hand includes the captured cards, so both sets are joined before the
        // reset.
        onNewGame(me.getCardCollection() | captured);
        // These assignments must follow onNewGame, which empties the captured set and clears the
        // ranking.
        captured_ = captured;
        ranking_ = me.getRanking();
        if (holdingCollection_ != nullptr) {
            for (CardSprite* sprite : holdingCollection_->getCardSprites()) {
                if (captured.contains(*sprite->getCard())) {
                    sprite->setColor(kCapturedTint);
                }
                // A restored hand starts with nothing lifted, whatever was selected before.
                selection_.deselect(sprite);
            }
        }
        // The restored game may already have ended. This comes last because onNewGame has just
        // enabled touches and whitened the hand, and both have to be undone.
        if (state.isOver()) {
            onGameOver();
        }
    });
}

// Each kind of turn opens its own prompt for the player.
void UserPlayer::listenToPrompts() {
    listeners().addListener<rules::NextTurnPlayListener>([this](unsigned player, CardCollection) {
        // The event is announced for every player's turn, so each handler here filters by seat
        // before it opens a prompt.
        if (isMe(player)) {
            onNextTurnPlay();
        }
    });
    listeners().addListener<rules::NextTurnDrawListener>(
        [this](unsigned player, CardCollection, CardCollection) {
            if (isMe(player)) {
                onNextTurnDraw();
            }
        });
    listeners().addListener<rules::NextTurnDrawOrCaptureListener>(
        [this](unsigned player, Card offer, CardCollection hand, CardCollection captured) {
            if (isMe(player)) {
                onNextTurnDrawOrCapture(offer, hand, captured);
            }
        });
    listeners().addListener<rules::NextTurnShowListener>(
        [this](unsigned player, CardCollection hand, CardCollection captured) {
            if (isMe(player)) {
                onNextTurnShow(hand, captured);
            }
        });
    listeners().addListener<rules::NextTurnConsignListener>(
        [this](unsigned player, CardCollection hand, rules::TableCombinations melds) {
            if (isMe(player)) {
                onNextTurnConsign(hand, melds);
            }
        });
}

// The hand follows the player's moves as the rules apply them.
void UserPlayer::listenToOwnMoves() {
    listeners().addListener<rules::CardPlayedListener>(
        [this](unsigned player, Card card, CardCollection, rules::PlayedCards) {
            if (isMe(player)) {
                prompt_.closePlay();
                // The order list is changed first and the sprites are then rebuilt from it.
                // Unmarking comes last: if the drawn card itself was played, its sprite is no
                // longer found and there is nothing to unmark.
                removeFromHand(card);
                updateCardSpriteCollection();
                unmarkDrawnCard();
            }
        });
    listeners().addListener<rules::CardDrawnListener>(
        [this](unsigned player, Card card, rules::DeckCards, CardCollection) {
            if (!isMe(player)) {
                return;
            }
            // Remembered now because the highlighting that reads it runs later, when the arrival
            // animation ends.
            lastDrawn_ = card;
            prompt_.closeDraw();
            // A new card joins at the end of the order and stays there until the hand is sorted or
            // the player moves it.
            handOrder_.push_back(card);
            updateCardSpriteCollection();
            // Needs the rebuild just above, since it looks up the sprite that the rebuild creates
            // for this card.
            arrive(card, timings::drawFlight(), false);
        },
        kDrawnPriority);
    listeners().addListener<rules::CardCapturedListener>(
        [this](unsigned, unsigned capturer, Card card, rules::PlayedCards, CardCollection) {
            if (!isMe(capturer)) {
                return;
            }
            lastCaptured_ = card;
            prompt_.closeDraw();
            handOrder_.push_back(card);
            // A captured card belongs to both the hand order and this set. The free cards are
            // always worked out as the hand minus this set, so adding it to only one of them would
            // upset the meld search.
            captured_.add(card);
            updateCardSpriteCollection();
            arrive(card, timings::captureFlight(), true);
            handleAnChot();
        },
        kDrawnPriority);
    listeners().addListener<rules::CardConsignedListener>(
        [this](unsigned consigner, unsigned, Card card, CardCollection) {
            if (isMe(consigner)) {
                removeFromHand(card);
                updateCardSpriteCollection();
            }
        },
        kConsignedPriority);
    listeners().addListener<rules::DrelShownListener>([this](unsigned player, CardCollection meld) {
        if (!isMe(player)) {
            return;
        }
        for (Card card : meld) {
            removeFromHand(card);
        }
        // Captured cards in the meld have left the hand, so they must leave this set too;
        // otherwise later searches would build on cards no longer held.
        captured_ -= meld;
        updateCardSpriteCollection();
    });
}

void UserPlayer::listenToGameEnd() {
    listeners().addListener<rules::FinishedListener>([this](unsigned player, PlayerRanking ranking,
                                                            unsigned, CardCollection,
                                                            rules::Combinations) {
        ServiceLocator::getAnalytics()->trackGameEnd(
            "Score", std::to_string(zo::get<keys::Difficulty>()), int(ranking));
        if (!isMe(player)) {
            return;
        }
        ranking_ = ranking;
        // First place and both kinds of instant win count as a win; every other ranking plays the
        // losing sound.
        const bool won = ranking == PlayerRanking::First || ranking == PlayerRanking::InstantWin ||
                         ranking == PlayerRanking::FullInstantWin;
        ServiceLocator::getAudio()->playSoundEffect(won ? SoundEffect::Win : SoundEffect::Lose);
    });
    listeners().addListener<rules::GameOverListener>([this] { onGameOver(); });
}

// Turns ----------------------------------------------------------------------------------------

void UserPlayer::onNewGame(CardCollection const& hand) {
    captured_ = CardCollection();
    selection_.setMultiple(false);
    ranking_ = PlayerRanking::None;
    lastDrawn_.reset();
    lastCaptured_.reset();
    if (touchListener_) {
        touchListener_->setEnabled(true);
    }
    // The starting order is the collection's own; the delayed sort below regroups it if the hand
    // holds a meld.
    handOrder_.assign(hand.begin(), hand.end());
    updateCardSpriteCollection();
    if (holdingCollection_ != nullptr) {
        holdingCollection_->setColor(stage::Color3B::WHITE);
        // Any captured tint is cleared card by card, as it was set on the sprites and not only on
        // the collection.
        for (CardSprite* sprite : holdingCollection_->getCardSprites()) {
            sprite->setColor(stage::Color3B::WHITE);
        }
        // Cancels a sort still waiting from an earlier deal, so two new games in quick succession
        // do not leave two timers running.
        holdingCollection_->stopActionByTag(kFlightActionTag);
        auto* sortLater = stage::Sequence::create(
            stage::DelayTime::create(timings::kAutoSortDelay), stage::CallFunc::create([this] {
                // The hand is read when the delay ends, not when it starts, so cards moved or
                // added in the meantime are taken into account.
                sortAndHighlight(meldUnion(CardCollection(handOrder_), CardCollection()));
            }));
        sortLater->setTag(kFlightActionTag);
        holdingCollection_->runAction(sortLater);
    }
    prompt_.hideAll();
}

void UserPlayer::onGameOver() {
    if (touchListener_) {
        // The final hand can no longer be touched; the next new game switches the listener back
        // on.
        touchListener_->setEnabled(false);
    }
    setShown(sortButton_, false);
    prompt_.hideAll();
    if (holdingCollection_ != nullptr) {
        holdingCollection_->setColor(kGameOverTint);
    }
}

void UserPlayer::onNextTurnPlay() {
    prompt_.offerPlay();
}

void UserPlayer::onNextTurnDraw() {
    prompt_.offerDraw();
}

void UserPlayer::onNextTurnDrawOrCapture(Card lastDiscard, CardCollection const& hand,
                                         CardCollection const& captured) {
    prompt_.offerDrawOrCapture(lastDiscard, hand, captured);
}

void UserPlayer::onNextTurnShow(CardCollection const& hand, CardCollection const& captured) {
    prompt_.offerShow(hand, captured);
}

void UserPlayer::onNextTurnConsign(CardCollection const& hand,
                                   rules::TableCombinations const& melds) {
    prompt_.offerConsign(hand, melds);
}

void UserPlayer::checkLegal() {
    prompt_.checkLegal();
}

// Buttons --------------------------------------------------------------------------------------

void UserPlayer::onPlayButtonPressed() {
    prompt_.pressPlay();
}

void UserPlayer::onDrawButtonPressed() {
    prompt_.pressDraw();
}

void UserPlayer::onCaptureButtonPressed() {
    prompt_.pressCapture();
}

void UserPlayer::onShowButtonPressed() {
    prompt_.pressShow();
}

void UserPlayer::onConsignButtonPressed() {
    prompt_.pressConsign();
}

void UserPlayer::onSortButtonPressed() {
    click();
    ServiceLocator::getAudio()->playSoundEffect(SoundEffect::CardMoved);
    // Sorting changes only how the hand is displayed. No command goes to the controller, so it can
    // be done on any turn.
    sortHandle();
}

// Hand -----------------------------------------------------------------------------------------

bool UserPlayer::onCardTouchBegan(stage::Touch* touch, stage::Event*) {
    // A hidden hand (as during the deal) takes no taps.
    if (!isVisible() || holdingCollection_ == nullptr || !holdingCollection_->isVisible()) {
        // Refusing the touch leaves it for other listeners.
        return false;
    }
    return gesture_.began(touch->getLocation());
}

bool UserPlayer::isOffered(stage::ui::Button const* button) {
    // Both tests matter: a visible but disabled button means the prompt is open while the current
    // selection is not legal.
    return button != nullptr && button->isVisible() && button->isEnabled();
}

// Finds the sprite of the discard the player may take. The prompt remembers only the card and not
// whose pile it lies on, so the piles are searched in turn. Gives null when nothing is offered,
// when there is no table, or when no pile shows the card.
CardSprite* UserPlayer::offeredDiscard() const {
    const std::optional<Card> offer = prompt_.offeredCard();
    Table* table = getTable();
    PlayedCollection* piles = table ? table->getPlayedCollection() : nullptr;
    if (!offer || piles == nullptr) {
        return nullptr;
    }
    for (unsigned player = 0; player < PlayedCollection::kPileCount; ++player) {
        if (CardSpriteCollection* pile = piles->getPile(player)) {
            if (CardSprite* sprite = pile->getCardSprite(*offer)) {
                return sprite;
            }
        }
    }
    return nullptr;
}

// Moves one card to a new position in the hand; a card that is not held changes nothing.
void UserPlayer::moveInHand(Card card, std::size_t place) {
    const auto found = std::find(handOrder_.begin(), handOrder_.end(), card);
    if (found == handOrder_.end()) {
        return;
    }
    handOrder_.erase(found);
    // The place counts positions after the card has been taken out. With 3 4 5 6, moving 3 to
    // place 2 first leaves 4 5 6 and then gives 4 5 3 6. A place beyond the end, such as 9, is cut
    // to the size and puts the card last.
    handOrder_.insert(handOrder_.begin() + std::ptrdiff_t(std::min(place, handOrder_.size())),
                      card);
    updateCardSpriteCollection();
}

void UserPlayer::playDropped(CardSprite* sprite) {
    // A dropped card that is already lifted keeps the selection as it is; any other card becomes
    // the only selected one, so that the press plays the card that was dropped.
    if (!HandSelection::isSelected(sprite)) {
        selection_.selectExactly(CardCollection{*sprite->getCard()});
    }
    // The button's enabled state must match the new selection before isOffered reads it.
    checkLegal();
    if (isOffered(playButton_)) {
        onPlayButtonPressed();
        return;
    }
    // Not a discard the rules allow: the card goes back, lifted, and the prompt says why.
    updateCardSpriteCollection();
}

void UserPlayer::removeFromHand(Card card) {
    // A card that is not in the hand leaves the order untouched.
    handOrder_.erase(std::remove(handOrder_.begin(), handOrder_.end(), card), handOrder_.end());
}

// Joins all the melds the search reports into one set. The first argument must hold only cards
// that are not captured; with no meld the result is empty.
CardCollection UserPlayer::meldUnion(CardCollection const& free, CardCollection const& captured) {
    CardCollection all;
    rules::fragmentCombinations(free, captured,
                                [&all](CardCollection const& meld) { all |= meld; });
    return all;
}

// Melds first, in the order the search finds them, then the loose cards by value: what is made
// stands apart from what is still missing.
void UserPlayer::sortHandle() {
    // The order list also holds the captured cards, so they are taken out here and passed to the
    // search separately.
    const CardCollection free = CardCollection(handOrder_) - captured_;
    std::vector<CardCollection> melds;
    rules::fragmentCombinations(free, captured_,
                                [&melds](CardCollection const& meld) { melds.push_back(meld); });
    auto meldIndex = [&melds](Card card) {
        int found = -1;
        for (std::size_t index = 0; index < melds.size(); ++index) {
            if (melds[index].contains(card)) {
                // The loop does not stop at the first match, so a card found in melds 0 and 2 gets
                // index 2. A card in no meld keeps -1.
                found = int(index);
            }
        }
        return found;
    };
    // Three steps decide the order: cards in a meld before loose ones, then the lower meld index,
    // then the lower card. If 7 is in meld 0, 4 in meld 1, and 9 and 3 are loose, the hand becomes
    // 7 4 3 9.
    std::stable_sort(handOrder_.begin(), handOrder_.end(), [&meldIndex](Card a, Card b) {
        const int ia = meldIndex(a);
        const int ib = meldIndex(b);
        if ((ia >= 0) != (ib >= 0)) {
            return ia >= 0;
        }
        if (ia != ib) {
            return ia < ib;
        }
        return a < b;
    });
    updateCardSpriteCollection();
}

// Rebuilds the fan from the order list. Every change to that list must be followed by this call,
// or the screen goes on showing the old hand.
void UserPlayer::updateCardSpriteCollection() {
    if (holdingCollection_ == nullptr) {
        return;
    }
    holdingCollection_->setCardCollection(CardCollection(handOrder_));
    for (CardSprite* sprite : holdingCollection_->getCardSprites()) {
        // Selected sprites keep their tag and so stay lifted through a rebuild; the rest, new ones
        // included, are marked as unselected.
        if (sprite->getTag() != kSelectedTag) {
            sprite->setTag(kUnselectedTag);
        }
    }
    // The comparator gets its own copy of the order, so it does not depend on the member staying
    // unchanged.
    const std::vector<Card> order = handOrder_;
    holdingCollection_->rearrange([order](CardSpriteCollection::CardWidget const* a,
                                          CardSpriteCollection::CardWidget const* b) {
        auto place = [&order](CardSpriteCollection::CardWidget const* widget) {
            // A card missing from the order gets the end position, and so sorts after all the
            // others.
            return std::find(order.begin(), order.end(), *widget->getCard()) - order.begin();
        };
        return place(a) < place(b);
    });
}

// Times a new card's appearance in the fan to match its flight: the sprite waits hidden, shows
// when the flight ends, and after a short pause the hand is regrouped if the card made a meld.
void UserPlayer::arrive(Card card, float flight, bool captured) {
    CardSprite* sprite = holdingCollection_ ? holdingCollection_->getCardSprite(card) : nullptr;
    if (sprite == nullptr) {
        return;
    }
    // The sprite is already in its place in the fan, so it is hidden until the flying card lands;
    // otherwise the card would be seen twice.
    sprite->setVisible(false);
    if (captured) {
        sprite->setColor(kCapturedTint);
    }
    // The card just drawn stays lit until the human's discard, so it is found in the fan.
    stage::CallFunc* mark = stage::CallFunc::create([sprite, captured] {
        // A captured card is set apart by its tint already, so only a drawn one is lit. The sprite
        // pointer is used by an action running on that same sprite.
        if (!captured) {
            sprite->highlight(false);
        }
    });
    sprite->runAction(stage::Sequence::create(
        stage::DelayTime::create(flight), stage::Show::create(), mark,
        stage::DelayTime::create(timings::kArrivalPause), stage::CallFunc::create([this, captured] {
            if (captured) {
                highlightDrelAndSortHoldingCollectionAfterCaptureCard();
            } else {
                highlightDrelAndSortHoldingCollectionAfterDrawCard();
            }
        })));
}

void UserPlayer::unmarkDrawnCard() {
    CardSprite* drawn =
        lastDrawn_ && holdingCollection_ ? holdingCollection_->getCardSprite(*lastDrawn_) : nullptr;
    // A lifted card keeps its highlight, since it is still part of the player's selection.
    if (drawn != nullptr && !isSelected(drawn)) {
        drawn->unHighlight();
    }
}

bool UserPlayer::hasDrelFromHoldingcollection(CardCollection& out) const {
    // The output is overwritten, not added to, so anything the caller left in it is lost.
    out = meldUnion(CardCollection(handOrder_) - captured_, captured_);
    return !out.isEmpty();
}

CardCollection UserPlayer::meldsContaining(std::optional<Card> card) const {
    CardCollection all;
    if (!card) {
        return all;
    }
    const CardCollection free = CardCollection(handOrder_) - captured_;
    rules::fragmentCombinations(free, captured_, [&all, &card](CardCollection const& meld) {
        // Only melds that include the given card are kept, so older ones do not glow again. If the
        // search finds 3 3 3 and 7 8 9 and the card is that 9, the result is 7 8 9.
        if (meld.contains(*card)) {
            all |= meld;
        }
    });
    return all;
}

void UserPlayer::highlightDrelAndSortHoldingCollectionAfterDrawCard() {
    sortAndHighlight(meldsContaining(lastDrawn_));
}

void UserPlayer::highlightDrelAndSortHoldingCollectionAfterCaptureCard() {
    sortAndHighlight(meldsContaining(lastCaptured_));
}

// A new meld is worth pointing out: the hand is regrouped by melds and the new ones glow.
void UserPlayer::sortAndHighlight(CardCollection const& melds) {
    // With no new meld the hand is not sorted, so an order the player arranged by hand survives
    // the draw.
    if (!melds.isEmpty()) {
        sortHandle();
        highlightCardCollection(melds);
    }
}

void UserPlayer::highlightCardCollection(CardCollection const& cards) {
    if (holdingCollection_ == nullptr) {
        return;
    }
    for (CardSprite* sprite : holdingCollection_->getCardSprites()) {
        // Lifted cards are passed over, so that the glow does not replace the look of a selected
        // card.
        if (cards.contains(*sprite->getCard()) && !isSelected(sprite)) {
            sprite->highlight(true);
        }
    }
}

void UserPlayer::highlightButtonCapture() {
    prompt_.startCaptureHint();
}

void UserPlayer::stopHighlightButtonCapture() {
    prompt_.stopCaptureHint();
}

// Seat hooks -----------------------------------------------------------------------------------

core::Transformation UserPlayer::getCardTransformation(Card const& card) const {
    if (holdingCollection_ != nullptr) {
        if (CardSprite* sprite = holdingCollection_->getCardSprite(card)) {
            return sprite->getTransformation();
        }
    }
    // A card that is not in the fan gives a default transformation.
    return {};
}

stage::Vec2 UserPlayer::getAvatarPosition() const {
    if (cardBackground_ == nullptr || cardBackground_->getParent() == nullptr) {
        return stage::Vec2::ZERO;
    }
    // The marker's position is relative to its parent, so the parent does the conversion to world
    // space. A marker without a parent gives zero above.
    return cardBackground_->getParent()->convertToWorldSpace(cardBackground_->getPosition());
}

void UserPlayer::onDealingCardStarted() {
    CardPlayer::onDealingCardStarted();
    // Hiding the fan also blocks input during the deal, because onCardTouchBegan refuses touches
    // on a hidden hand.
    setShown(holdingCollection_, false);
    setShown(sortButton_, false);
}

void UserPlayer::onRecivedCardDeal() {
    if (cardBackground_ != nullptr && !cardBackground_->isVisible()) {
        // The back-card marker stands in for the hand while cards arrive; onDealingCardFinished
        // swaps it for the fan.
        cardBackground_->setVisible(true);
    }
}

void UserPlayer::onDealingCardFinished() {
    setShown(cardBackground_, false);
    setShown(holdingCollection_, true);
    setShown(sortButton_, true);
    // The fan is laid out once more after a short delay, from whatever the order list holds by
    // then.
    runAction(
        stage::Sequence::create(stage::DelayTime::create(timings::kDealtHandSettle),
                                stage::CallFunc::create([this] { updateCardSpriteCollection(); })));
}

void UserPlayer::refreshUI() {
    CardPlayer::refreshUI();
    captured_ = CardCollection();
    handOrder_.clear();
    // Run after both card sets are emptied, this leaves the fan without cards.
    updateCardSpriteCollection();
    prompt_.hideAll();
}

} // namespace drel
