/*
 * Plays the card table with simulated mouse events and compares what the scene shows with the
 * rules' state. Small helpers turn world points into touch events for the director, and the
 * fixture finds the points to aim at: the uncovered part of a card, the stock and the human's
 * pile. One scripted move, actWithMouse(), is called once per frame, either to play whole games or
 * to bring the table to the prompt a test needs. From there each test makes its own clicks or
 * drags, runs some frames and reads the outcome.
 */
#include "Classes/common/GameStatistics.hpp"
#include "Classes/interfaces/game-scene/nodes/CardDeck.hpp"
#include "Classes/interfaces/game-scene/nodes/HandGesture.hpp"
#include "Classes/interfaces/game-scene/nodes/PlayedCollection.hpp"
#include "control/drel/command/Commands.hpp"
#include "rules/drel/State.hpp"
#include "tests/app/game-scene/TableFixture.hpp"

#include <algorithm>

namespace drel {
namespace {

namespace rules = engine_kiro::drel;

// The mouse as the desktop shell sends it: a press, moves and a release at window points.
void press(stage::Vec2 world) {
    // Points in these tests are world points, while the director takes touches in UI coordinates,
    // so each helper converts before sending.
    stage::Director* director = stage::Director::getInstance();
    director->handleTouch(stage::TouchPhase::Began, director->convertToUI(world));
}
void moveTo(stage::Vec2 world) {
    stage::Director* director = stage::Director::getInstance();
    director->handleTouch(stage::TouchPhase::Moved, director->convertToUI(world));
}
void release(stage::Vec2 world) {
    stage::Director* director = stage::Director::getInstance();
    director->handleTouch(stage::TouchPhase::Ended, director->convertToUI(world));
}
// Press and release follow each other with no move and no frame between them.
void click(stage::Vec2 world) {
    press(world);
    release(world);
}
// Pressed on one point, dragged in steps to another and let go there.
void drag(stage::Vec2 from, stage::Vec2 to) {
    press(from);
    // From x = 100 to x = 200 the moves go to 120, 140, 160, 180 and 200, so the pointer is
    // already at the goal when it is released.
    for (int step = 1; step <= 5; ++step) {
        moveTo(from + (to - from) * (float(step) / 5.0f));
    }
    release(to);
}

// Where a card of the fan shows: the middle of the part its right neighbour leaves uncovered.
stage::Vec2 visiblePartOf(CardSpriteCollection* fan, CardSprite* card) {
    const auto& sprites = fan->getCardSprites();
    const auto& targets = fan->getTargets();
    // Sprites and targets are read by the same index, so both lists have to be in the same order.
    // A card not in the fan gets the index past the end and counts as uncovered.
    const std::size_t index =
        std::size_t(std::find(sprites.begin(), sprites.end(), card) - sprites.begin());
    const stage::Size size = card->getContentSize();
    float visible = size.width;
    if (index + 1 < targets.size()) {
        // For a card 100 wide whose neighbour starts 30 further right, 30 stay visible and the
        // point lies at x = 15; the last card has no neighbour and gives x = 50.
        visible = std::min(size.width, targets[index + 1].x - targets[index].x);
    }
    // Stays at least 2 from the card's left edge, however tightly the fan is packed.
    return card->convertToWorldSpace({std::max(2.0f, visible / 2), size.height * 0.4f});
}

stage::Vec2 centreOf(const stage::Node* node) {
    return AutoPlayer::centreOf(node);
}

class TableMouseTest : public testing::TableFixture {
  protected:
    void SetUp() override {
        TableFixture::SetUp();
        zo::set<keys::CurrentLanguage>(Language::English);
        ASSERT_NE(open(false), nullptr);
    }

    // Takes the getter of a button as a member pointer, so one check serves the draw, capture and
    // play prompts. False while there is no human seat.
    bool prompted(stage::ui::Button* (UserPlayer::*button)() const) const {
        UserPlayer* seat = human();
        return seat != nullptr && seat->isTouchEnabled() && (seat->*button)()->isVisible();
    }

    CardSpriteCollection* fan() const { return human()->getHoldingCollection(); }
    // Pile 0 belongs to the human, who is player 0 in the rules' state.
    CardSpriteCollection* humanPile() const { return table()->getPlayedCollection()->getPile(0); }
    // Aims at the last sprite of the stock, its top card; the stock must not be empty.
    stage::Vec2 stockPoint() const {
        CardSpriteCollection* stock = table()->getCardDeck()->getDeckCollection();
        return centreOf(stock->getCardSprites().back());
    }
    stage::Vec2 pilePoint() const {
        return humanPile()->convertToWorldSpace(
            {humanPile()->getContentSize().width / 2, humanPile()->getContentSize().height / 2});
    }

    // First card in hand order that the controller would accept as a discard, or null if there is
    // none.
    CardSprite* playableCard() const {
        for (CardSprite* card : fan()->getCardSprites()) {
            if (tableController()->canProcessCommand(rules::command::Play(*card->getCard()))) {
                return card;
            }
        }
        return nullptr;
    }

    // One move of a person with the mouse only: discards by dragging onto the pile, draws by a
    // click on the stock, takes by a click on the offered discard (when `take`), and presses
    // the show, consign and continue buttons. Returns what it did.
    enum class Did { Nothing, Dragged, Drew, Took, Pressed };
    // Acts on every sixth call. The order of the checks matters: continue comes before the hand is
    // looked at, and taking a discard before drawing, since both can be offered together.
    Did actWithMouse(bool take) {
        if (++since_ < 6) {
            return Did::Nothing;
        }
        // Reset before anything is tried, so a round that finds nothing to do also costs six
        // calls.
        since_ = 0;
        if (gameScene->getContinueButton()->isVisible()) {
            // Moves the clock past the guard against a double press. playGames() does this as
            // well, but tests that call runUntil() directly rely on this line.
            now += 3;
            click(centreOf(gameScene->getContinueButton()));
            return Did::Pressed;
        }
        UserPlayer* seat = human();
        if (seat == nullptr || !seat->isTouchEnabled()) {
            return Did::Nothing;
        }
        // The offered discard may be null or not yet visible. In that case, or when `take` is
        // false, the move falls through to drawing.
        if (take && seat->getCaptureButton()->isVisible() && seat->offeredDiscard() &&
            seat->offeredDiscard()->isVisible()) {
            click(centreOf(seat->offeredDiscard()));
            return Did::Took;
        }
        if (seat->getDrawButton()->isVisible()) {
            click(stockPoint());
            return Did::Drew;
        }
        if (seat->getPlayButton()->isVisible()) {
            if (CardSprite* card = playableCard()) {
                drag(visiblePartOf(fan(), card), pilePoint());
                return Did::Dragged;
            }
            return Did::Nothing;
        }
        // A visible button can still be disabled; it is passed over and the next one is tried.
        for (stage::ui::Button* button : {seat->getShowButton(), seat->getConsignButton()}) {
            if (button->isVisible() && button->isEnabled()) {
                click(centreOf(button));
                return Did::Pressed;
            }
        }
        return Did::Nothing;
    }

    int since_ = 0;
};

TEST_F(TableMouseTest, WholeGamesArePlayedWithTheMouseAlone) {
    int drags = 0;
    int draws = 0;
    int takes = 0;
    // Only the moves made on cards are counted; button presses and idle rounds fall to the
    // default.
    ASSERT_TRUE(playGames(2, [&] {
        switch (actWithMouse(true)) {
        case Did::Dragged:
            ++drags;
            break;
        case Did::Drew:
            ++draws;
            break;
        case Did::Took:
            ++takes;
            break;
        default:
            break;
        }
    })) << "the games did not end by the mouse";
    // Lower bounds that show the games were really moved on by dragging and by clicking the stock.
    EXPECT_GT(drags, 5);
    EXPECT_GT(draws, 3);
    EXPECT_EQ(GameStatistics::load().gamesPlayed(), 2);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(TableMouseTest, AClickOnTheStockDrawsAndAClickOnTheOfferedDiscardTakesIt) {
    // Played by the mouse (drawing) until the rules offer the human a discard to take.
    ASSERT_TRUE(runUntil(
        [&] {
            // Once the discard has landed on its pile, where it can be seen.
            if (prompted(&UserPlayer::getCaptureButton) && human()->offeredDiscard()) {
                // Returns without acting even while the card is still hidden, so the scripted
                // player does not draw and lose the offer.
                return human()->offeredDiscard()->isVisible();
            }
            actWithMouse(false);
            return false;
        },
        200000))
        << "no discard was offered";
    UserPlayer* seat = human();
    // Both ways stay open: Draw and Take side by side, neither covering the other.
    ASSERT_TRUE(seat->getDrawButton()->isVisible());
    const stage::Rect drawBox = seat->getDrawButton()->getBoundingBox();
    const stage::Rect takeBox = seat->getCaptureButton()->getBoundingBox();
    EXPECT_FALSE(drawBox.intersectsRect(takeBox));
    // Copied before the click, so the check does not depend on what becomes of the sprite once the
    // card is taken.
    const rules::Card offered = *seat->offeredDiscard()->getCard();
    click(centreOf(seat->offeredDiscard()));
    frames(2);
    // The take has to reach the rules' state, and it closes both prompts, not just the one used.
    EXPECT_TRUE(state()->getPlayerState(0).getCapturedCollection().contains(offered));
    EXPECT_FALSE(seat->getDrawButton()->isVisible());
    EXPECT_FALSE(seat->getCaptureButton()->isVisible());
}

TEST_F(TableMouseTest, AClickOnTheStockDrawsItsTopCard) {
    ASSERT_TRUE(runUntil(
        [&] {
            // Stops before the scripted player acts, so the draw is left to the test. The limit of
            // 200000 frames at 0.016 s gives 3200 s of game time, where the default gives 960 s.
            if (prompted(&UserPlayer::getDrawButton)) {
                return true;
            }
            actWithMouse(false);
            return false;
        },
        200000));
    // Both sizes are noted before the click beside the stock; the real click then has to move
    // exactly one card from stock to hand.
    const unsigned stock = unsigned(state()->getDeckCollection().size());
    const std::size_t hand = human()->getHandOrder().size();
    // A click beside the stock draws nothing.
    click(stockPoint() + stage::Vec2(0, 80));
    frames(2);
    EXPECT_EQ(state()->getDeckCollection().size(), stock);
    click(stockPoint());
    frames(2);
    EXPECT_EQ(state()->getDeckCollection().size(), stock - 1);
    EXPECT_EQ(human()->getHandOrder().size(), hand + 1);
}

TEST_F(TableMouseTest, ACardDraggedAlongTheHandTakesThePlaceItIsLetGo) {
    ASSERT_TRUE(runUntil([&] { return prompted(&UserPlayer::getPlayButton); }));
    frames(60); // the dealt hand has been sorted
    // Has to be a copy, as the drag changes the order it is compared with.
    const std::vector<rules::Card> before = human()->getHandOrder();
    ASSERT_GE(before.size(), 3u);
    CardSprite* first = fan()->getCardSprite(before.front());
    CardSprite* last = fan()->getCardSprite(before.back());
    // Let go 20 to the right of the last card's centre, to land behind it.
    drag(visiblePartOf(fan(), first), centreOf(last) + stage::Vec2(20, 0));
    frames(30);
    const std::vector<rules::Card>& after = human()->getHandOrder();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.back(), before.front());
    // The other cards close up without changing their order: A, B, C becomes B, C, A.
    EXPECT_TRUE(std::equal(before.begin() + 1, before.end(), after.begin()));
    // A drag is no click: nothing was lifted, nothing played.
    EXPECT_TRUE(human()->getSelectedCards().isEmpty());
    EXPECT_EQ(state()->getPlayerState(0).getPlayedCollection().size(), 0u);
    // The fan shows the new order.
    EXPECT_EQ(*fan()->getCardSprites().back()->getCard(), before.front());
}

TEST_F(TableMouseTest, ACardDroppedOnTheDiscardPileIsPlayed) {
    ASSERT_TRUE(runUntil([&] { return prompted(&UserPlayer::getPlayButton); }));
    frames(60);
    CardSprite* card = playableCard();
    ASSERT_NE(card, nullptr);
    // Noted by value, since the sprite may no longer be in the hand after the drop.
    const rules::Card played = *card->getCard();
    drag(visiblePartOf(fan(), card), pilePoint());
    frames(2);
    const auto& discards = state()->getPlayerState(0).getPlayedCollection();
    // Exactly one, so the drop neither failed nor played twice.
    ASSERT_EQ(discards.size(), 1u);
    EXPECT_EQ(discards[0], played);
    EXPECT_FALSE(human()->getPlayButton()->isVisible());
}

TEST_F(TableMouseTest, AClickLiftsACardAndASecondClickLowersIt) {
    ASSERT_TRUE(runUntil([&] { return prompted(&UserPlayer::getPlayButton); }));
    frames(60);
    CardSprite* card = fan()->getCardSprites().front();
    click(visiblePartOf(fan(), card));
    EXPECT_TRUE(human()->isSelected(card));
    // Reads as an implication: if the controller accepts this card, the play button must be
    // enabled. The first card may be one it refuses, and then the button is not checked.
    EXPECT_TRUE(human()->getPlayButton()->isEnabled() ||
                !tableController()->canProcessCommand(rules::command::Play(*card->getCard())));
    frames(20);
    // The point is worked out anew, as lifting may have moved the card since the first click.
    click(visiblePartOf(fan(), card));
    EXPECT_FALSE(human()->isSelected(card));
}

} // namespace
} // namespace drel
