/*
 * Binds the layout's nodes to the table, fits the table to the window, and runs the deal and the
 * thrown items. A deal starts in ChiaBai(), which gives each card its own flight and the table one
 * closing action. Each flight ends in landDealtCard(), and the closing action or skipDeal() ends
 * in finishDeal(), which lands what is left and calls the stored callback. The dealing flag and
 * the landed flag of each card let these paths meet without anything happening twice.
 */
#include "Classes/interfaces/game-scene/nodes/Table.hpp"

#include "Classes/common/TablePace.hpp"
#include "Classes/interfaces/game-scene/TableTimings.hpp"
#include "Classes/interfaces/game-scene/nodes/AnChotNode.hpp"
#include "Classes/interfaces/game-scene/nodes/CardDeck.hpp"
#include "Classes/interfaces/game-scene/nodes/CardPlayer.hpp"
#include "Classes/interfaces/game-scene/nodes/LayoutBinding.hpp"
#include "Classes/interfaces/game-scene/nodes/PlayedCollection.hpp"
#include "Classes/interfaces/game-scene/nodes/ThrowItem.hpp"
#include "Classes/interfaces/game-scene/nodes/UserPlayer.hpp"
#include "Classes/services/ServiceLocator.hpp"
#include "platform/stage/InstantActions.hpp"
#include "platform/stage/IntervalActions.hpp"

#include <algorithm>
#include <map>

namespace drel {
namespace {

constexpr float kDealScale = 0.6f;
// Lower bound, in seconds, on the wait before the closing action calls finishDeal().
constexpr float kShortestDealTail = 0.05f;
constexpr int kThrowItemZOrder = 500;
constexpr int kDealTailTag = 0x6465616c;

} // namespace

bool Table::onAssignMember(const std::string& name, stage::Node* node) {
    // The chain stops at the first name that matches, even when the node has the wrong type; an
    // unknown name falls through and returns false.
    return bindMember(name, "player0", node, player0_) ||
           bindMember(name, "player1", node, player1_) ||
           bindMember(name, "player2", node, player2_) ||
           bindMember(name, "player3", node, player3_) ||
           bindMember(name, "cardDeck", node, cardDeck_) ||
           bindMember(name, "nodeAnChot", node, nodeAnChot_) ||
           bindMember(name, "leftAnchor", node, leftAnchor_) ||
           bindMember(name, "rightAnchor", node, rightAnchor_) ||
           bindMember(name, "playedCollection", node, playedCollection_);
}

void Table::onNodeLoaded(stage::Node*, stage::NodeLoader*) {
    // Rebuilt from scratch so that loading again adds no seat twice. Absent seats are left out, so
    // a position in this list need not equal the player index; getPlayer() compares the seats' own
    // indices instead.
    players_.clear();
    for (CardPlayer* seat : {player0_, player1_, player2_, player3_}) {
        if (seat != nullptr) {
            players_.push_back(seat);
        }
    }
    requireMember(cardDeck_, "cardDeck");
    requireMember(nodeAnChot_, "nodeAnChot");
    if (requireMember(playedCollection_, "playedCollection")) {
        playedCollection_->setTable(this);
    }
}

float Table::layoutScale(const stage::Size& win) {
    // A window 265 wide gives 0.5; from 530 up the scale stays 1.
    return std::min(1.0f, win.width / kRoomyWidth);
}

stage::Size Table::layoutSize(const stage::Size& win) {
    const float scale = layoutScale(win);
    // Dividing by the scale turns window units into table units: at width 265 the layout is 530
    // wide and twice the window's height. At width 800 the scale is 1 and the width is capped at
    // 580.
    return {std::min(win.width / scale, kWidestLayout), win.height / scale};
}

void Table::fitToWindow(const stage::Size& win) {
    const float scale = layoutScale(win);
    const stage::Size size = layoutSize(win);
    setScale(scale);
    setContentSize(size);
    // Shares out the width left beside the capped layout: a window 800 wide gives x 110, while one
    // 265 wide is filled exactly and gives 0.
    setPosition((win.width - size.width * scale) / 2, 0);
}

CardPlayer* Table::getPlayer(unsigned index) const {
    for (CardPlayer* seat : players_) {
        if (seat->getPlayerIndex() == index) {
            return seat;
        }
    }
    return nullptr;
}

void Table::notify(const std::function<void(CardPlayer*)>& call) {
    // The seats are called in turn while the list is being walked, so the callback must not change
    // the list of players.
    for (CardPlayer* seat : players_) {
        call(seat);
    }
}

void Table::notifyCardFlyFinish(unsigned playerIndex) {
    if (CardPlayer* seat = getPlayer(playerIndex)) {
        seat->onRecivedCardDeal();
    }
}

void Table::notifyAnChot() {
    if (nodeAnChot_ != nullptr) {
        nodeAnChot_->ShowAnChot();
    }
}

UserPlayer* Table::getUserPlayer() const {
    // Gives null both when the seat is absent and when it is of another type.
    return dynamic_cast<UserPlayer*>(player0_);
}

void Table::clearPlayedCollection() {
    if (playedCollection_ != nullptr) {
        playedCollection_->clear();
    }
}

void Table::ChiaBai(std::function<void()> done, unsigned first) {
    // Sorts a copy, so the order of players_ that notify() uses stays as it was.
    std::vector<CardPlayer*> order = players_;
    std::stable_sort(order.begin(), order.end(), [](CardPlayer* a, CardPlayer* b) {
        return a->getPlayerIndex() < b->getPlayerIndex();
    });
    auto start = std::find_if(order.begin(), order.end(), [first](CardPlayer* seat) {
        return seat->getPlayerIndex() == first;
    });
    if (start != order.end()) {
        // Brings the first seat to the front: with four seats and first 2 the order is 2, 3, 0, 1.
        // If no seat has that index, the deal starts at the lowest one.
        std::rotate(order.begin(), start, order.end());
    }
    dealtCards_.clear();
    dealDone_ = std::move(done);
    // Set before the seats are told, so isDealing() is already true inside their callbacks.
    dealing_ = true;
    notify([](CardPlayer* seat) { seat->onDealingCardStarted(); });
    ServiceLocator::getAudio()->playSoundEffect(SoundEffect::Deal);
    stage::Vec2 source = stage::Vec2::ZERO;
    if (cardDeck_ != nullptr && cardDeck_->getParent() != nullptr) {
        // The deck's position is in its parent's space, so the parent does the conversion.
        source = cardDeck_->getParent()->convertToWorldSpace(cardDeck_->getPosition());
    }
    // At the table's speed; an instant deal still ends after its cards have landed.
    const TableSpeed speed = TablePace::current();
    const float step = TablePace::scaled(timings::kDealStep, speed);
    const float fadeDelay = TablePace::scaled(timings::kDealFadeDelay, speed);
    const float fade = TablePace::scaledFlight(timings::kDealFade, speed);
    const float flight = TablePace::scaledFlight(timings::kDealFlight, speed);
    const float tail = std::max(
        TablePace::scaled(timings::kDealStep * float(kDealtCards) + timings::kDealTail, speed),
        kShortestDealTail);
    for (unsigned k = 0; k < kDealtCards && !order.empty(); ++k) {
        // Cards go round the table: with four seats, cards 0, 4, 8 and so on up to 36 reach the
        // first seat, which makes ten for it and nine for each other seat.
        CardPlayer* seat = order[k % order.size()];
        CardSprite* card = CardSprite::create();
        card->setScale(kDealScale);
        // Falling z orders put each later card beneath those dealt before it.
        addChild(card, -int(k));
        card->setPosition(convertToNodeSpace(source));
        // The marker may sit deeper than the seat's own children in the seat's layout.
        const stage::Vec2 target = seat->getCardDealWorldPosition();
        // Entry k belongs to card k, which is the index the landing callback passes. The reference
        // keeps the sprite alive after it removes itself, until the list is cleared.
        dealtCards_.push_back({card, seat->getPlayerIndex(), false});
        card->runAction(stage::Sequence::create(
            stage::DelayTime::create(step * float(k)),
            stage::Spawn::create(stage::Sequence::create(stage::DelayTime::create(fadeDelay),
                                                         stage::FadeOut::create(fade)),
                                 stage::MoveTo::create(flight, convertToNodeSpace(target)),
                                 stage::RotateBy::create(flight, 360.0f)),
            stage::CallFunc::create([this, k] { landDealtCard(k); }), stage::RemoveSelf::create()));
    }
    stage::Action* ending = stage::Sequence::create(
        stage::DelayTime::create(tail), stage::CallFunc::create([this] { finishDeal(); }));
    // The tag lets skipDeal() stop this action alone, without touching others on the table.
    ending->setTag(kDealTailTag);
    runAction(ending);
}

void Table::landDealtCard(std::size_t index) {
    // Ignores an index from a list already cleared and a card already counted, so a seat is told
    // once per card.
    if (index >= dealtCards_.size() || dealtCards_[index].landed) {
        return;
    }
    dealtCards_[index].landed = true;
    notifyCardFlyFinish(dealtCards_[index].seat);
}

bool Table::skipDeal() {
    if (!dealing_) {
        return false;
    }
    // Left running, this action would call finishDeal() later and could cut short a deal started
    // in the meantime.
    stopActionByTag(kDealTailTag);
    // The deal sound belongs to the flights; a deal left to run is silent at its end.
    ServiceLocator::getAudio()->stopAllSoundEffects();
    finishDeal();
    return true;
}

// Also the end of a deal left to run: a card still in the air then lands before the hands show.
void Table::finishDeal() {
    if (!dealing_) {
        return;
    }
    for (std::size_t k = 0; k < dealtCards_.size(); ++k) {
        if (!dealtCards_[k].landed) {
            stage::Node* card = dealtCards_[k].sprite.get();
            // Drops the flight with its pending landing callback, so the landing is done by hand
            // on the next line, before the sprite leaves the table.
            card->stopAllActions();
            landDealtCard(k);
            card->removeFromParent();
        }
    }
    dealtCards_.clear();
    if (cardDeck_ != nullptr) {
        cardDeck_->setVisible(true);
    }
    notify([](CardPlayer* seat) { seat->onDealingCardFinished(); });
    dealing_ = false;
    // The callback is moved out and the member emptied before the call, with the dealing flag
    // already down, so the callback may start a new deal and store its own without it being wiped
    // here.
    std::function<void()> done = std::move(dealDone_);
    dealDone_ = nullptr;
    if (done) {
        done();
    }
}

void Table::throwItems(unsigned from, unsigned to) {
    std::map<unsigned, stage::Vec2> avatars;
    // Here the index is the layout slot, player0_ to player3_, not the index the seat reports.
    CardPlayer* seats[] = {player0_, player1_, player2_, player3_};
    for (unsigned index = 0; index < 4; ++index) {
        if (seats[index] != nullptr) {
            avatars[index] = seats[index]->getAvatarPosition();
        }
    }
    // An empty slot or an index above 3 has no entry, so nothing is created for it.
    if (!avatars.count(from) || !avatars.count(to)) {
        return;
    }
    ThrowItem* item = ThrowItem::openNode();
    if (item == nullptr) {
        return;
    }
    addChild(item, kThrowItemZOrder);
    item->setType(ThrowItem::randomType());
    // The same raise is added to both ends, so the path is shifted as a whole.
    const stage::Vec2 raise{0, timings::kThrowRaise};
    item->action(avatars[from] + raise, avatars[to] + raise, timings::kThrowDuration);
}

void Table::pause() {
    Widget::pause();
}

void Table::resume() {
    Widget::resume();
}

} // namespace drel
