/*
 * Drives one computer seat at the table: prompts from the rules controller become thinking
 * requests, and finished moves become changes to the hidden hand, the captured cards and a short
 * note by the avatar. subscribeSeat registers the listeners, and most of them ignore events that
 * belong to another seat. The card events pass the seat's new cards to holdingCollection_, which
 * holds the real hand even while it is invisible; what the player sees of it is the fan of card
 * backs that updateCards draws. Several handlers read the number of backs from holdingCollection_,
 * so it has to be updated before the fan. onGameOver uncovers the hand, and refreshUI puts the
 * seat back to its blank state.
 */
#include "Classes/interfaces/game-scene/nodes/AiPlayer.hpp"

#include "Classes/Utility/Money.hpp"
#include "Classes/common/LanguageSwitcher.hpp"
#include "Classes/common/MoneyRules.hpp"
#include "Classes/common/PlayerProfile.hpp"
#include "Classes/common/TablePace.hpp"
#include "Classes/components/DataKeys.hpp"
#include "Classes/interfaces/game-scene/TableTimings.hpp"
#include "Classes/interfaces/game-scene/nodes/LayoutBinding.hpp"
#include "Classes/interfaces/game-scene/nodes/SeatLookup.hpp"
#include "Classes/interfaces/game-scene/nodes/Table.hpp"
#include "Classes/interfaces/game-scene/nodes/TableStatus.hpp"
#include "Classes/interfaces/game-scene/nodes/ThrowItem.hpp"
#include "libraries/zo-library/Classes/ZODataInfo.hpp"
#include "platform/stage/Director.hpp"
#include "platform/stage/InstantActions.hpp"
#include "platform/stage/IntervalActions.hpp"
#include "platform/stage/RandomHelper.hpp"
#include "platform/stage/Scene.hpp"
#include "rules/drel/AiDifficulty.hpp"
#include "rules/drel/State.hpp"

#include <algorithm>
#include <array>
#include <vector>

namespace drel {

namespace core = engine_kiro::core;
namespace rules = engine_kiro::drel;
using std::chrono::milliseconds;

namespace {

// The waits think() is given for a play, a draw and the remaining decisions; TablePace scales them
// before they reach the controller.
constexpr milliseconds kPlayPace{500};
constexpr milliseconds kDrawPace{150};
constexpr milliseconds kDecisionPace{250};
constexpr float kHandWidthShare = 0.7f;
constexpr float kSpread = 25.0f;
constexpr float kSideRotation = -90.0f;
const stage::Color3B kRevealTint(150, 150, 150);
// generateProfile indexes PlayerProfile::AllProfiles up to this count without a bounds check, so
// that list must hold at least this many entries.
constexpr unsigned kProfileCount = 20;
constexpr float kThrowStartY = 30.0f;
constexpr float kAsideFontSize = 9.0f;
constexpr float kAsideGap = 30.0f;
constexpr float kAsideDrop = 16.0f;
constexpr int kAsideZOrder = 70;
// Side seats' melds: the first this far from the middle of the felt, the next ones nearer, a
// little above the seat's centre.
constexpr float kSideMeldReach = 162.0f;
// Each further slot moves this much toward the middle: slot 0 reaches 162, slot 1 reaches 162 - 46
// = 116.
constexpr float kSideMeldStep = 46.0f;
constexpr float kSideMeldRise = 42.0f;
// Taken off the right seat's position only, because its melds fan out back toward the table's
// edge.
constexpr float kSideMeldWidth = 45.0f;

// Asked anew for each note, so a note shown after a language switch is already in the new
// language.
Language language() {
    return LanguageSwitcher::getInstance().getCurrentLanguage();
}

} // namespace

// The seat comes back autoreleased, so the caller has to add it to a parent or retain it to keep
// it. When initialisation fails the half-made seat is deleted and the result is null.
AiPlayer* AiPlayer::create(unsigned playerIndex) {
    auto* seat = new AiPlayer();
    if (seat->initWithParams(playerIndex)) {
        seat->autorelease();
        return seat;
    }
    delete seat;
    return nullptr;
}

bool AiPlayer::initWithParams(unsigned playerIndex) {
    return CardPlayer::initWithParams(playerIndex);
}

milliseconds AiPlayer::searchTime(unsigned difficulty) {
    return rules::AiDifficulty::thinkingTime(difficulty);
}

// Reads the stored difficulty on every call, so a changed setting counts from the next prompt on.
milliseconds AiPlayer::searchTime() {
    return searchTime(zo::get<keys::Difficulty>());
}

// Binds the layout's nodes by name. "card" followed only by digits is a card back, so "card3" goes
// to backs_[3], while "cardSprite" fails the digit test and goes on to the named members below. A
// number of kBackCount or more falls through in the same way.
bool AiPlayer::onAssignMember(const std::string& name, stage::Node* node) {
    static const std::string backPrefix = "card";
    // The length test comes first because all_of is true for an empty range: a bare "card" would
    // otherwise reach stoul with no digits, which throws.
    if (name.size() > backPrefix.size() && name.compare(0, backPrefix.size(), backPrefix) == 0 &&
        std::all_of(name.begin() + std::ptrdiff_t(backPrefix.size()), name.end(),
                    [](char c) { return c >= '0' && c <= '9'; })) {
        const unsigned index = unsigned(std::stoul(name.substr(backPrefix.size())));
        if (index < kBackCount) {
            // A node of another type leaves the entry null. That is logged, the name still counts
            // as handled, and updateCards later skips the gap.
            backs_[index] = dynamic_cast<CardSprite*>(node);
            if (backs_[index] == nullptr) {
                STAGE_LOG_ERROR();
            }
            return true;
        }
    }
    // The chain stops at the first member that takes the name; the base class is asked last.
    return bindMember(name, "infoLabel", node, infoLabel_) ||
           bindMember(name, "holdingCollection", node, holdingCollection_) ||
           bindMember(name, "capturedCollection", node, capturedCollection_) ||
           bindMember(name, "cardSprite", node, cardSprite_) ||
           CardPlayer::onAssignMember(name, node);
}

stage::ui::Widget::ccWidgetClickCallback
AiPlayer::onResolveClickSelector(const std::string& selector, stage::Node*) {
    if (selector == "onTouchButtonPressed") {
        return [this](stage::Ref*) { onTouchButtonPressed(); };
    }
    return {};
}

void AiPlayer::onNodeLoaded(stage::Node* node, stage::NodeLoader* loader) {
    CardPlayer::onNodeLoaded(node, loader);
    // Seats 1 and 3 sit at the sides, so their hand and captured cards are turned by a quarter.
    const bool side = getPlayerIndex() == 1 || getPlayerIndex() == 3;
    if (requireMember(holdingCollection_, "holdingCollection")) {
        holdingCollection_->setMaxWidth(handWidth(stage::Director::getInstance()->getWinSize()));
        holdingCollection_->setMaxWidthDelta(kSpread);
        if (side) {
            holdingCollection_->setRotation(kSideRotation);
        }
    }
    if (requireMember(capturedCollection_, "capturedCollection")) {
        capturedCollection_->setMaxWidthDelta(kSpread);
        if (side) {
            capturedCollection_->setRotation(kSideRotation);
        }
    }
    // Hidden from the start; updateCardSpriteCollection writes its text only while it is visible.
    if (requireMember(infoLabel_, "infoLabel")) {
        infoLabel_->setVisible(false);
    }
    requireMember(cardSprite_, "cardSprite");
    placeMelds(stage::Director::getInstance()->getWinSize());
    // A missing back is only logged, since every use of backs_ checks for null.
    for (unsigned index = 0; index < kBackCount; ++index) {
        if (backs_[index] == nullptr) {
            STAGE_LOG_ERROR();
            STAGE_LOG_INFO("layout member card%u is missing", index);
        }
    }
}

// The share is taken from the table's layout width, not from the raw window width: a layout 800
// wide allows a hand of 560.
float AiPlayer::handWidth(const stage::Size& win) {
    return Table::layoutSize(win).width * kHandWidthShare;
}

// A side seat stands at the table's edge, which moves out with the window's width: its melds
// are laid out from the middle of the felt instead, so that they stay on it at every width.
void AiPlayer::placeMelds(const stage::Size& win) {
    const unsigned index = getPlayerIndex();
    if (index != 1 && index != 3) {
        return;
    }
    // The left seat stands at the table's left edge, the right one at its right edge; a meld
    // fans out rightwards from its slot, so the right seat's slots sit a meld's width further in.
    const float toMiddle = Table::layoutSize(win).width / 2;
    for (unsigned slot = 0; slot < kMeldSlots; ++slot) {
        if (CardSpriteCollection* meld = drelCollections_[slot]) {
            const float reach = kSideMeldReach - kSideMeldStep * float(slot);
            // Positions are relative to the seat, hence the half width. With a layout 800 wide,
            // slot 0 of seat 3 gets 400 - 162 = 238 from the left edge, which is 162 left of the
            // middle. Seat 1 gets 162 - 45 - 400 = -283 from the right edge, so its meld starts
            // 117 right of the middle and ends at 162, mirroring the other side.
            const float x = index == 3 ? toMiddle - reach : reach - kSideMeldWidth - toMiddle;
            meld->setPosition(x, kSideMeldRise);
        }
    }
}

// Melds are placed again in any case, but the hand is laid out again only while the seat is on a
// running scene. The new maximum width has to be set before rearrange so that the fan is built
// with it.
void AiPlayer::layoutForWindow(const stage::Size& win) {
    placeMelds(win);
    if (isRunning() && holdingCollection_ != nullptr) {
        holdingCollection_->setMaxWidth(handWidth(win));
        holdingCollection_->rearrange();
        holdingCollection_->settle();
    }
}

// Toward the middle of the table from the avatar, clear of the seat's cards.
void AiPlayer::showAside(const std::string& text) {
    if (avatarSprite_ == nullptr) {
        return;
    }
    // The label is made on first use and kept, so its colour, anchor and place by the avatar are
    // settled once; later calls change only the text and restart the fade.
    if (!aside_) {
        aside_ = stage::Label::createWithTTF(text, "DejaVuSans-Bold.ttf", kAsideFontSize);
        if (!aside_) {
            return;
        }
        aside_->setColor(stage::Color3B(255, 244, 200));
        aside_->enableOutline(stage::Color4B(0, 0, 0, 220), 1);
        const unsigned index = getPlayerIndex();
        const stage::Vec2 avatar = avatarSprite_->getPosition();
        // The anchor decides which way longer text grows. Seat 1's note ends 30 left of the avatar
        // and grows leftwards, seat 3's starts 30 right of it and grows rightwards; both sit 16
        // lower. The remaining seat's note grows leftwards too, but 16 higher.
        if (index == 1) {
            aside_->setAnchorPoint({1.0f, 0.5f});
            aside_->setPosition(avatar + stage::Vec2(-kAsideGap, -kAsideDrop));
        } else if (index == 3) {
            aside_->setAnchorPoint({0.0f, 0.5f});
            aside_->setPosition(avatar + stage::Vec2(kAsideGap, -kAsideDrop));
        } else {
            aside_->setAnchorPoint({1.0f, 0.5f});
            aside_->setPosition(avatar + stage::Vec2(-kAsideGap, kAsideDrop));
        }
        // Added beside the avatar rather than under it, because the position above was worked out
        // in the coordinates of the avatar's parent.
        avatarSprite_->getParent()->addChild(aside_.get(), kAsideZOrder);
    }
    aside_->setString(text);
    // A note may arrive while the last one is still fading. Without stopping that sequence its
    // Hide would take the new text away early, and without resetting the opacity a label that has
    // faded once would stay transparent.
    aside_->stopAllActions();
    aside_->setOpacity(255);
    aside_->setVisible(true);
    // Fully shown for 2.5 seconds, then faded over 0.3, so a note is gone after 2.8 seconds unless
    // another replaces it.
    aside_->runAction(stage::Sequence::create(stage::DelayTime::create(timings::kAsideShown),
                                              stage::FadeOut::create(timings::kAsideFade),
                                              stage::Hide::create()));
}

void AiPlayer::resume() {
    CardPlayer::resume();
}

// Events ---------------------------------------------------------------------------------------

void AiPlayer::think(milliseconds pace) const {
    // Without a controller nothing is requested.
    if (rules::Controller* controller = tableController()) {
        // A faster table shortens the wait, never the search.
        controller->think(getPlayerIndex(), searchTime(),
                          TablePace::scaledPace(pace, searchTime()));
    }
}

void AiPlayer::subscribeSeat() {
    listenToDeal();
    listenToTurns();
    listenToOwnMoves();
    listenToGameEnd();
}

void AiPlayer::listenToDeal() {
    listeners().addListener<rules::NewGameListener>(
        [this](unsigned, rules::Hands hands, rules::DeckCards) {
            // The modulo keeps the index inside the array of hands whatever its size.
            onNewGame(hands[getPlayerIndex() % hands.size()]);
        });
    // Rebuilds the whole seat from a given state instead of following a move. The game-over step
    // must come last: onNewGame shows the captured cards and the backs, which onGameOver then
    // hides again.
    listeners().addListener<rules::RefreshListener>([this](rules::State const& state) {
        rules::PlayerState const& me = state.getPlayerState(getPlayerIndex());
        onNewGame(me.getCardCollection());
        showCaptured(me.getCapturedCollection());
        if (state.isOver()) {
            onGameOver();
        }
    });
}

// The seat thinks when its turn asks it to, at the pace of what is asked.
void AiPlayer::listenToTurns() {
    listeners().addListener<rules::NextTurnPlayListener>([this](unsigned player, CardCollection) {
        if (isMe(player)) {
            think(kPlayPace);
        }
    });
    listeners().addListener<rules::NextTurnDrawListener>(
        [this](unsigned player, CardCollection, CardCollection) {
            if (isMe(player)) {
                think(kDrawPace);
            }
        });
    listeners().addListener<rules::NextTurnDrawOrCaptureListener>(
        [this](unsigned player, Card, CardCollection, CardCollection) {
            if (isMe(player)) {
                think(kDecisionPace);
            }
        });
    listeners().addListener<rules::NextTurnShowListener>(
        [this](unsigned player, CardCollection, CardCollection) {
            if (isMe(player)) {
                think(kDecisionPace);
            }
        });
    listeners().addListener<rules::NextTurnConsignListener>([this](unsigned player, CardCollection,
                                                                   rules::TableCombinations) {
        if (isMe(player)) {
            think(kDecisionPace);
            // This event brings no hand that is used here, so the fan is redrawn from the cards
            // already held.
            updateCards(holdingCollection_ ? holdingCollection_->getCardCollection().getSize() : 0);
        }
    });
}

// The hidden hand, the captured cards and the status follow this seat's moves.
void AiPlayer::listenToOwnMoves() {
    listeners().addListener<rules::CardPlayedListener>(
        [this](unsigned player, Card card, CardCollection hand, rules::PlayedCards) {
            if (isMe(player)) {
                showAside(TableStatus::played(language(), card));
                // The hand in the event replaces the stored one as a whole, so nothing has to be
                // subtracted here.
                updateCardSpriteCollection(hand);
                updateCards(hand.getSize());
            }
        });
    listeners().addListener<rules::CardDrawnListener>(
        [this](unsigned player, Card, rules::DeckCards, CardCollection hand) {
            if (isMe(player)) {
                showAside(TableStatus::drew(language()));
                updateCardSpriteCollection(hand);
                updateCards(hand.getSize());
            }
        },
        kDrawnPriority);
    // Only the capturing seat reacts; the first player number in the event is left unused.
    listeners().addListener<rules::CardCapturedListener>(
        [this](unsigned, unsigned capturer, Card card, rules::PlayedCards,
               CardCollection captured) {
            if (!isMe(capturer)) {
                return;
            }
            showAside(TableStatus::took(language(), card));
            showCaptured(captured);
            if (capturedCollection_ != nullptr) {
                if (CardSprite* sprite = capturedCollection_->getCardSprite(card)) {
                    // The card is already in the collection but stays invisible for the length of
                    // the capture flight, so it does not appear in its place before the flight is
                    // over.
                    sprite->setVisible(false);
                    sprite->runAction(stage::Sequence::create(
                        stage::DelayTime::create(timings::captureFlight()), stage::Show::create()));
                }
            }
            handleAnChot();
            updateCards(holdingCollection_ ? holdingCollection_->getCardCollection().getSize() : 0);
        },
        kDrawnPriority);
    listeners().addListener<rules::DrelShownListener>([this](unsigned player, CardCollection meld) {
        if (!isMe(player) || capturedCollection_ == nullptr) {
            return;
        }
        showAside(TableStatus::laidDown(language(), meld));
        // A meld can include cards captured earlier, so they are taken out of that row as well as
        // out of the hand.
        showCaptured(capturedCollection_->getCardCollection() - meld);
        // The laid-down cards leave the hidden hand too, and the fan shows what is left in it.
        dropFromHand(meld);
    });
    // Acts for the seat that gave the card away; the second player number, which is unnamed here,
    // plays no part.
    listeners().addListener<rules::CardConsignedListener>(
        [this](unsigned consigner, unsigned, Card card, CardCollection) {
            if (isMe(consigner)) {
                showAside(TableStatus::laidOff(language(), card));
                dropFromHand(CardCollection{card});
            }
        });
}

void AiPlayer::listenToGameEnd() {
    listeners().addListener<rules::FinishedListener>(
        [this](unsigned player, PlayerRanking, unsigned, CardCollection hand, rules::Combinations) {
            // The final hand is stored and the backs disappear at once; the faces become visible
            // only in onGameOver.
            if (isMe(player)) {
                updateCardSpriteCollection(hand);
                updateCards(0);
            }
        });
    listeners().addListener<rules::GameOverListener>([this] { onGameOver(); });
    // Starts the seat without backs until a deal or a refresh supplies a hand.
    updateCards(0);
}

// The count is read back after the collection has changed, so the order of the two calls matters:
// ten cards less a meld of three of them leave seven backs.
void AiPlayer::dropFromHand(CardCollection const& cards) {
    if (holdingCollection_ == nullptr) {
        return;
    }
    updateCardSpriteCollection(holdingCollection_->getCardCollection() - cards);
    updateCards(holdingCollection_->getCardCollection().getSize());
}

// Display --------------------------------------------------------------------------------------

void AiPlayer::showCaptured(CardCollection const& captured) {
    if (capturedCollection_ == nullptr) {
        return;
    }
    capturedCollection_->setCardCollection(captured);
    capturedCollection_->rearrange();
}

// Redraws the fan from nothing: all backs are hidden first, then the first count of them shown. A
// count above kBackCount leaves the fan empty, and 0 is the usual way to clear it.
void AiPlayer::updateCards(unsigned count) const {
    for (CardSprite* back : backs_) {
        if (back != nullptr) {
            back->setVisible(false);
        }
    }
    if (count > kBackCount) {
        return;
    }
    for (unsigned j = 0; j < count; ++j) {
        CardSprite* back = backs_[j];
        if (back == nullptr) {
            continue;
        }
        back->setVisible(true);
        // Ends a fan movement still running from the previous update, which would otherwise turn
        // the same back at the same time.
        back->stopAllActions();
        // Each back first stands upright, then turns to its own angle. Neighbours lie 20 degrees
        // apart, evenly about the vertical: three cards get 20, 0 and -20, four get 30, 10, -10
        // and -30, and a single card stays at 0.
        back->runAction(stage::Sequence::create(
            stage::RotateTo::create(timings::kBackFanUpright, 0.0f),
            stage::RotateTo::create(timings::kBackFanSpread,
                                    10.0f * (float(count) - 1.0f - 2.0f * float(j)))));
    }
}

unsigned AiPlayer::visibleBackCount() const {
    return unsigned(std::count_if(backs_.begin(), backs_.end(),
                                  [](CardSprite* back) { return back && back->isVisible(); }));
}

// Shows again what onGameOver and refreshUI hid. It does not hide a hand revealed at the end of
// the last game; that is left to refreshUI.
void AiPlayer::onNewGame(CardCollection const& hand) {
    if (capturedCollection_ != nullptr) {
        capturedCollection_->setVisible(true);
    }
    if (cardSprite_ != nullptr) {
        cardSprite_->setVisible(true);
    }
    updateCardSpriteCollection(hand);
    updateCards(hand.getSize());
}

// The one place where the stored hand changes. The description is kept current even while the
// label is hidden, and an empty hand reads as "empty".
void AiPlayer::updateCardSpriteCollection(CardCollection const& hand) {
    if (holdingCollection_ != nullptr) {
        holdingCollection_->setCardCollection(hand);
        holdingCollection_->rearrange();
    }
    handDescription_ = hand.isEmpty() ? std::string("empty") : engine_kiro::getDescription(hand);
    // The label stays hidden in play; drawing its text on every move would cost a texture.
    if (infoLabel_ != nullptr && infoLabel_->isVisible()) {
        infoLabel_->setString(handDescription_);
    }
}

// Swaps the hidden view for the revealed one: the backs, the card sprite and the captured cards
// go, and the real hand appears in a grey tint.
void AiPlayer::onGameOver() {
    if (cardSprite_ != nullptr) {
        cardSprite_->setVisible(false);
    }
    if (holdingCollection_ != nullptr) {
        holdingCollection_->setVisible(true);
        holdingCollection_->setColor(kRevealTint);
    }
    if (capturedCollection_ != nullptr) {
        capturedCollection_->setVisible(false);
    }
    updateCards(0);
}

// Hides the hand and takes off the tint from onGameOver, but leaves its cards in the collection
// until the next hand replaces them. The captured cards are removed outright.
void AiPlayer::refreshUI() {
    CardPlayer::refreshUI();
    if (holdingCollection_ != nullptr) {
        holdingCollection_->setVisible(false);
        holdingCollection_->setColor(stage::Color3B::WHITE);
    }
    if (capturedCollection_ != nullptr) {
        capturedCollection_->setVisible(false);
        capturedCollection_->removeAllCards();
    }
    refreshProfile();
}

void AiPlayer::refreshProfile() {
    const unsigned index = getPlayerIndex();
    long long money = zo::get<keys::Money>(index);
    // A negative amount means the seat needs a new opponent, so profile and money are made
    // together and stored. Zero does not trigger this.
    if (money < 0) {
        generateProfile();
        money = generateInitialMoney(MoneyRules::gameStake());
        zo::set<keys::Money>(money, index);
    }
    // Read only after the step above, so a profile just generated is the one shown. A stored
    // number beyond the list falls back to the first profile.
    const unsigned profile = zo::get<keys::ComputerProfile>(index);
    const auto& profiles = PlayerProfile::AllProfiles;
    if (avatarSprite_ != nullptr) {
        avatarSprite_->setProfile(profiles[profile < profiles.size() ? profile : 0]);
        avatarSprite_->setMoney(money);
    }
}

// Compares names rather than profile numbers, so two entries that share a name are never at the
// table together by this choice.
void AiPlayer::generateProfile() {
    // Another face and another name than the other two opponents.
    std::vector<std::string> takenNames;
    for (unsigned other = 1; other < core::ControllerManager::kPlayerCount; ++other) {
        const unsigned profile = zo::get<keys::ComputerProfile>(other);
        if (other != getPlayerIndex() && profile < PlayerProfile::AllProfiles.size()) {
            takenNames.push_back(PlayerProfile::AllProfiles[profile].getName());
        }
    }
    std::vector<unsigned> free;
    for (unsigned profile = 0; profile < kProfileCount; ++profile) {
        const std::string& name = PlayerProfile::AllProfiles[profile].getName();
        if (std::find(takenNames.begin(), takenNames.end(), name) == takenNames.end()) {
            free.push_back(profile);
        }
    }
    // randomInt includes both ends, hence the size less one. The draw relies on at least one
    // profile name being free.
    const unsigned chosen =
        free[std::size_t(stage::RandomHelper::randomInt(0, int(free.size()) - 1))];
    zo::set<keys::ComputerProfile>(chosen, getPlayerIndex());
}

// Tells where a card of this seat appears on the table. A card in the hidden hand answers with the
// place of cardSprite_, since its own sprite is not what the player sees; a captured card answers
// with its own sprite. An unknown card gets a default transformation. The answer follows the
// collections, so it changes as soon as a card has been moved between them.
core::Transformation AiPlayer::getCardTransformation(Card const& card) const {
    if (holdingCollection_ != nullptr && holdingCollection_->getCardCollection().contains(card) &&
        cardSprite_ != nullptr) {
        return cardSprite_->getTransformation();
    }
    if (capturedCollection_ != nullptr) {
        if (CardSprite* sprite = capturedCollection_->getCardSprite(card)) {
            return sprite->getTransformation();
        }
    }
    return {};
}

// The avatar's position is in its parent's coordinates, so it is the parent that converts it.
// Without an avatar or a parent the result is the zero point.
stage::Vec2 AiPlayer::getAvatarPosition() const {
    if (avatarSprite_ == nullptr || avatarSprite_->getParent() == nullptr) {
        return stage::Vec2::ZERO;
    }
    return avatarSprite_->getParent()->convertToWorldSpace(avatarSprite_->getPosition());
}

void AiPlayer::onTouchButtonPressed() {
    stage::Node* scene = stage::Director::getInstance()->getRunningScene();
    ThrowItem* item = ThrowItem::openNode();
    if (scene == nullptr || item == nullptr) {
        return;
    }
    scene->addChild(item, 1000);
    item->setType(ThrowItem::randomType());
    const stage::Size win = stage::Director::getInstance()->getWinSize();
    // Flies from the middle of the window's bottom edge, 30 up, to a point 20 above the avatar, in
    // one second. The item is a child of the scene and not of the seat, which is why the target is
    // given in world coordinates.
    item->action({win.width * 0.5f, kThrowStartY},
                 getAvatarPosition() + stage::Vec2{0, timings::kThrowRaise},
                 timings::kThrowDuration);
}

// onNewGame may already have drawn the fan; it is cleared here so that the backs do not show
// before cards arrive.
void AiPlayer::onDealingCardStarted() {
    CardPlayer::onDealingCardStarted();
    updateCards(0);
}

// Shows as many backs as the stored hand has cards, not a running count of cards received.
void AiPlayer::onRecivedCardDeal() {
    updateCards(holdingCollection_ ? holdingCollection_->getCardCollection().getSize() : 0);
}

// Draws the full fan once more, so it matches the stored hand at the end of the deal whatever was
// shown during it.
void AiPlayer::onDealingCardFinished() {
    updateCards(holdingCollection_ ? holdingCollection_->getCardCollection().getSize() : 0);
}

} // namespace drel
