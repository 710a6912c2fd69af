/*
 * Checks the line that tells the player whose turn it is and why a button is greyed. The first
 * test compares the texts themselves, without a table, in English and Vietnamese. The others open
 * a table, wait for a prompt of the human and follow the line, the neighbour's last move and the
 * light on a drawn card through real turns. Cards to play are found by asking the controller, so
 * no test relies on a certain deal.
 */
#include "Classes/interfaces/game-scene/nodes/TableStatus.hpp"
#include "Classes/interfaces/game-scene/nodes/AiPlayer.hpp"
#include "Classes/interfaces/game-scene/nodes/StatusLine.hpp"
#include "control/drel/command/Commands.hpp"
#include "rules/drel/State.hpp"
#include "tests/app/game-scene/ScriptedHuman.hpp"
#include "tests/app/game-scene/TableFixture.hpp"

namespace drel {
namespace {

namespace rules = engine_kiro::drel;
using engine_kiro::drel::CardRank;
using engine_kiro::drel::CardSuit;
using Prompt = TableStatus::Prompt;

const Card kNineOfDiamonds(CardRank::Nine, CardSuit::Diamonds);

class TableStatusTest : public testing::TableFixture {
  protected:
    void SetUp() override {
        TableFixture::SetUp();
        // English comes after the fixture's own set-up and before a table opens. A test in another
        // language overrides it in its body.
        zo::set<keys::CurrentLanguage>(Language::English);
    }
};

struct TextCase {
    Language language;
    std::string text;
    std::string expected;
};

TEST_F(TableStatusTest, TheStatusTextsSayWhoseTurnItIsInBothLanguages) {
    // These two stand for the lifted cards. With none lifted, the reason for Play explains how to
    // lift one; with two kings it speaks of a taken card instead. Two cards are also too few for a
    // meld, which gives the reason for Show.
    const CardCollection none;
    const CardCollection twoKings{Card(CardRank::King, CardSuit::Spades),
                                  Card(CardRank::King, CardSuit::Hearts)};
    const Language en = Language::English;
    const Language vi = Language::Vietnamese;
    // Each text is made while the table is filled, with the language passed in, so the stored
    // language plays no part here.
    const TextCase cases[] = {
        {en, TableStatus::yourTurn(en, Prompt::DrawOrTake, "Khang", kNineOfDiamonds),
         "Your turn: draw from the stock, or take Khang's 9♦"},
        {vi, TableStatus::yourTurn(vi, Prompt::DrawOrTake, "Khang", kNineOfDiamonds),
         "Lượt bạn: bốc một lá, hoặc ăn bài của Khang: 9♦"},
        {en, TableStatus::yourTurn(en, Prompt::Draw), "Your turn: draw from the stock"},
        {vi, TableStatus::yourTurn(vi, Prompt::Draw), "Lượt bạn: bốc một lá"},
        {en, TableStatus::yourTurn(en, Prompt::Play), "Your turn: play a card onto your pile"},
        {vi, TableStatus::yourTurn(vi, Prompt::Play), "Lượt bạn: đánh một lá xuống ô bài"},
        {en, TableStatus::thinking(en, "Duy"), "Duy is thinking"},
        {vi, TableStatus::thinking(vi, "Duy"), "Duy đang nghĩ"},
        {en, TableStatus::disabledReason(en, Prompt::Show, twoKings, false),
         "A meld needs three cards of one rank, or three in a row of one suit"},
        {vi, TableStatus::disabledReason(vi, Prompt::Show, twoKings, false),
         "Một phỏm cần ba lá cùng số, hoặc ba lá liên tiếp cùng chất"},
        {en, TableStatus::disabledReason(en, Prompt::Play, none, false),
         "Click a card to lift it, or drag it onto your pile"},
        {vi, TableStatus::disabledReason(vi, Prompt::Play, none, false),
         "Bấm vào một lá để chọn, hoặc kéo lá xuống ô bài của bạn"},
        {en, TableStatus::disabledReason(en, Prompt::Play, twoKings, false),
         "A taken card needs its two partners kept: play another card"},
        {en, TableStatus::disabledReason(en, Prompt::LayOff, twoKings, false),
         "These cards fit none of the melds on the table"},
        {vi, TableStatus::disabledReason(vi, Prompt::LayOff, twoKings, false),
         "Các lá này không gửi được vào phỏm nào trên bàn"},
        // An enabled button needs no reason.
        {en, TableStatus::disabledReason(en, Prompt::Show, twoKings, true), ""},
        {en, TableStatus::played(en, kNineOfDiamonds), "Played 9♦"},
        {vi, TableStatus::took(vi, kNineOfDiamonds), "Ăn 9♦"},
        {en, TableStatus::laidDown(en, twoKings), "Laid down K♠ K♥"},
    };
    // Uses EXPECT, so one wrong text does not hide the rows after it.
    for (const TextCase& c : cases) {
        EXPECT_EQ(c.text, c.expected);
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(TableStatusTest, TheLineFollowsTheTableAndSaysWhyPlayIsGreyed) {
    ASSERT_NE(open(false), nullptr);
    StatusLine* line = gameScene->getStatusLine();
    ASSERT_NE(line, nullptr);
    ASSERT_TRUE(runUntil(
        [&] { return human()->isTouchEnabled() && human()->getPlayButton()->isVisible(); }));
    frames(40);
    EXPECT_EQ(line->getStatus(), "Your turn: play a card onto your pile");
    // Nothing lifted: Play is greyed, and the line says what to do.
    EXPECT_FALSE(human()->getPlayButton()->isEnabled());
    EXPECT_EQ(line->getReason(), "Click a card to lift it, or drag it onto your pile");
    CardSprite* playable = nullptr;
    for (CardSprite* card : human()->getHoldingCollection()->getCardSprites()) {
        // Not every card may be discarded, as one can be tied to a taken card. The controller
        // decides, and the first card it accepts is used.
        if (tableController()->canProcessCommand(rules::command::Play(*card->getCard()))) {
            playable = card;
            break;
        }
    }
    ASSERT_NE(playable, nullptr);
    // Lifting the card is what enables Play and clears the reason. One frame is run so that button
    // and line can follow.
    human()->toggleCard(playable);
    frames(1);
    EXPECT_TRUE(human()->getPlayButton()->isEnabled());
    EXPECT_EQ(line->getReason(), "");
    tapNode(human()->getPlayButton());
    frames(2);
    // The next seat is a computer one: the line names it.
    EXPECT_EQ(line->getStatus(), StatusLine::seatName(1) + " is thinking");
    // And once it has moved, its move shows beside it.
    auto* right = dynamic_cast<AiPlayer*>(table()->getPlayer(1));
    ASSERT_NE(right, nullptr);
    // Seat 1 has finished its turn once the state names another seat as next. Only then is there a
    // move to show beside it.
    ASSERT_TRUE(runUntil([&] { return state()->getNextPlayerIndex() != 1; }));
    frames(2);
    ASSERT_NE(right->getAside(), nullptr);
    EXPECT_TRUE(right->getAside()->isVisible());
    EXPECT_FALSE(right->getAside()->getString().empty());
}

TEST_F(TableStatusTest, TheLineSpeaksThePlayersLanguage) {
    // Replaces the English of SetUp() and has to be stored before the table opens.
    zo::set<keys::CurrentLanguage>(Language::Vietnamese);
    ASSERT_NE(open(false), nullptr);
    ASSERT_TRUE(runUntil(
        [&] { return human()->isTouchEnabled() && human()->getPlayButton()->isVisible(); }));
    frames(40);
    EXPECT_EQ(gameScene->getStatusLine()->getStatus(), "Lượt bạn: đánh một lá xuống ô bài");
    EXPECT_EQ(gameScene->getStatusLine()->getReason(),
              "Bấm vào một lá để chọn, hoặc kéo lá xuống ô bài của bạn");
}

TEST_F(TableStatusTest, TheDrawnCardStaysLitUntilTheDiscard) {
    ASSERT_NE(open(false), nullptr);
    // The scripted person plays until the human has drawn a card from the stock.
    testing::ScriptedHuman person([this] { return human(); });
    // The condition also does the playing: each time it is not met, the person acts once and the
    // wait goes on. It stops at a prompt where the stock can be drawn from and no discard can be
    // taken.
    ASSERT_TRUE(runUntil([&] {
        if (human()->getDrawButton()->isVisible() && human()->isTouchEnabled() &&
            !human()->getCaptureButton()->isVisible()) {
            return true;
        }
        person.act();
        return false;
    }));
    // A copy of the hand before the draw. The hand afterwards minus this copy leaves exactly the
    // drawn card.
    const CardCollection before = state()->getPlayerState(0).getCardCollection();
    tapNode(human()->getDrawButton());
    frames(40);
    const CardCollection drawn = state()->getPlayerState(0).getCardCollection() - before;
    ASSERT_EQ(drawn.getSize(), 1u);
    CardSprite* newest = human()->getHoldingCollection()->getCardSprite(*drawn.begin());
    ASSERT_NE(newest, nullptr);
    EXPECT_TRUE(newest->isHighlighted()) << "the drawn card is not lit";
    // The card is kept by value, so it can be looked up again after the discard without relying on
    // the old sprite pointer.
    const Card lit = *newest->getCard();
    ASSERT_TRUE(runUntil([&] { return human()->getPlayButton()->isVisible(); }));
    // Another card is discarded: the drawn one goes dark.
    CardSprite* other = nullptr;
    for (CardSprite* sprite : human()->getHoldingCollection()->getCardSprites()) {
        // Discarding the drawn card would remove the sprite to be checked, so another one that may
        // be played is chosen.
        if (*sprite->getCard() != lit &&
            tableController()->canProcessCommand(rules::command::Play(*sprite->getCard()))) {
            other = sprite;
            break;
        }
    }
    ASSERT_NE(other, nullptr);
    human()->toggleCard(other);
    tapNode(human()->getPlayButton());
    frames(5);
    CardSprite* still = human()->getHoldingCollection()->getCardSprite(lit);
    // The drawn card must still be in the hand; otherwise a dark card would say nothing about the
    // light.
    ASSERT_NE(still, nullptr);
    EXPECT_FALSE(still->isHighlighted());
}

} // namespace
} // namespace drel
