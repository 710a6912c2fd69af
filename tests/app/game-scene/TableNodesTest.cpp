/*
 * Checks the small pieces a table is built from, first static helpers with plain values and then
 * live nodes. The first half needs no scene: it covers card spreads, back angles, search times and
 * picture names. The TableNodesTest cases add nodes to the fixture's scene and run frames so that
 * their actions can play out. Settings such as the lucky star and the back style are written
 * through zo::set and change what the later calls return, so the order of set and call matters
 * there.
 */
#include "tests/app/game-scene/TableFixture.hpp"

#include "Classes/Utility/Money.hpp"
#include "Classes/common/MoneyRules.hpp"
#include "Classes/interfaces/game-scene/nodes/AiPlayer.hpp"
#include "Classes/interfaces/game-scene/nodes/CardSprite.hpp"
#include "Classes/interfaces/game-scene/nodes/CardSpriteCollection.hpp"
#include "Classes/interfaces/game-scene/nodes/Emoji.hpp"
#include "Classes/interfaces/game-scene/nodes/FanLayout.hpp"
#include "Classes/interfaces/game-scene/nodes/FinishingAnimation.hpp"
#include "Classes/interfaces/game-scene/nodes/PlayedCollection.hpp"
#include "Classes/interfaces/game-scene/nodes/PointsLabel.hpp"
#include "Classes/interfaces/game-scene/nodes/ThrowItem.hpp"

#include "rules/drel/AiDifficulty.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace drel::testing {
namespace {

namespace rules = engine_kiro::drel;

// One row of inputs with the x expected for the two outer cards. The card size of 100 by 140 and
// the widest step of 50 are the same for every row and sit in the test body.
struct FanCase {
    const char* label;
    unsigned count;
    float maxWidth;
    bool centred;
    float firstX;
    float lastX;
};

class FanLayoutTest : public ::testing::TestWithParam<FanCase> {};

TEST_P(FanLayoutTest, CardsSpreadWithinTheWidthAtMostTheirStepApart) {
    const FanCase& row = GetParam();
    // The positions are card centres. Ten centred cards have nine gaps of 50, 450 in all, so they
    // run from -225 to 225. In a width of 400 the centres have only 50 to 350 to share, and the
    // gaps shrink to about 33.3.
    const auto positions = fanPositions(row.count, 100, 140, row.maxWidth, 50, row.centred);
    ASSERT_EQ(positions.size(), row.count);
    EXPECT_NEAR(positions.front().x, row.firstX, 0.01f);
    EXPECT_NEAR(positions.back().x, row.lastX, 0.01f);
    for (const auto& position : positions) {
        // Half the card height of 140, whether or not the row is centred on x.
        EXPECT_FLOAT_EQ(position.y, 70);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, FanLayoutTest,
                         ::testing::Values(FanCase{"tenCentredStepFifty", 10, 940, true, -225, 225},
                                           FanCase{"tenFillFourHundred", 10, 400, false, 50, 350},
                                           FanCase{"singleCentred", 1, 940, true, 0, 0},
                                           FanCase{"singleAtItsHalfWidth", 1, 940, false, 50, 50}),
                         [](const auto& info) { return std::string(info.param.label); });

// The lean is counted from the middle back, and lower indexes lean to the positive side. Of nine
// backs the middle is index 4, so index 0 gets 4 * 20 = 80 and index 8 gets -80.
TEST(BackFanTest, BacksLeanTwentyDegreesApartAroundUpright) {
    EXPECT_FLOAT_EQ(backFanRotation(0, 1), 0);
    EXPECT_FLOAT_EQ(backFanRotation(0, 9), 80);
    EXPECT_FLOAT_EQ(backFanRotation(8, 9), -80);
    EXPECT_FLOAT_EQ(backFanRotation(0, 13), 120);
    EXPECT_FLOAT_EQ(backFanRotation(12, 13), -120);
}

TEST(TableRulesTest, SearchTimesFollowTheDifficultyAndStopAtTheLastEntry) {
    using engine_kiro::drel::AiDifficulty;
    using std::chrono::milliseconds;
    EXPECT_EQ(AiPlayer::searchTime(0), milliseconds(25));
    EXPECT_EQ(AiPlayer::searchTime(AiDifficulty::kHighestSetting), milliseconds(500));
    // Runs two levels past the highest setting, so a level out of range must also give the same
    // time as the rules do.
    for (unsigned level = 0; level <= AiDifficulty::kHighestSetting + 2; ++level) {
        EXPECT_EQ(AiPlayer::searchTime(level), AiDifficulty::thinkingTime(level)) << level;
    }
}

TEST(TableRulesTest, BadgesFollowTheRanking) {
    using R = rules::PlayerRanking;
    EXPECT_EQ(FinishingAnimation::frameName(R::First), "Nhat.png");
    EXPECT_EQ(FinishingAnimation::frameName(R::Burnt), "Chay.png");
    EXPECT_EQ(FinishingAnimation::frameName(R::LostToInstantWin), "Bet.png");
    // A seat without a ranking shares the picture of one that lost to an instant win.
    EXPECT_EQ(FinishingAnimation::frameName(R::None), "Bet.png");
    EXPECT_EQ(FinishingAnimation::frameName(R::Released), "");
    EXPECT_TRUE(FinishingAnimation::hasLight(R::FullInstantWin));
    EXPECT_FALSE(FinishingAnimation::hasLight(R::Third));
}

// Ids 0 to 13 have a picture. Id 14 gives a null pointer, so a caller has to test the result
// before using it as a name.
TEST(TableRulesTest, EmojiFramesByIdAndNothingBeyond) {
    EXPECT_STREQ(Emoji::frameName(0), "cool-1.png");
    EXPECT_STREQ(Emoji::frameName(1), "cool-2.png");
    EXPECT_STREQ(Emoji::frameName(9), "happy-1.png");
    EXPECT_STREQ(Emoji::frameName(13), "sad-1.png");
    EXPECT_EQ(Emoji::frameName(14), nullptr);
}

TEST(TableRulesTest, FaceFramesCountSuitsDownFromFour) {
    EXPECT_EQ(CardSprite::faceFrameName(0, rules::Card(0)), "big-icon-A-4.png");
    EXPECT_EQ(CardSprite::faceFrameName(1, rules::Card(51)), "classic-icon-K-1.png");
    // A card value is rank * 4 + suit, and the number in the name is 4 - suit. Value 38 is 9 * 4 +
    // 2, so it has the tenth rank and suit 2, which gives "10-2". The first argument picks the
    // style, here the big icons.
    EXPECT_EQ(CardSprite::faceFrameName(0, rules::Card(9 * 4 + 2)), "big-icon-10-2.png");
    EXPECT_EQ(CardSprite::backFrameName(1), "card-back-1.png");
}

class TableNodesTest : public TableFixture {};

TEST_F(TableNodesTest, MoneyOfAPointsChangeIsExactAtTheTopBet) {
    zo::set<keys::BetLevel>(11u);
    const long long bet = MoneyRules::currentBet();
    EXPECT_EQ(CardPlayer::moneyForPoints(3.0f, 1), 3 * bet);
    EXPECT_EQ(CardPlayer::moneyForPoints(-1.0f, 2), -bet);
    // The star doubles both directions for seat 0: 3 points become 6 bets and -2 points become -4
    // bets. Seat 1 still gets 3.
    zo::set<keys::LuckyStar>(true);
    EXPECT_EQ(CardPlayer::moneyForPoints(3.0f, 0), 6 * bet);
    EXPECT_EQ(CardPlayer::moneyForPoints(-2.0f, 0), -4 * bet);
    EXPECT_EQ(CardPlayer::moneyForPoints(3.0f, 1), 3 * bet) << "computer seats are never doubled";
}

TEST_F(TableNodesTest, PointsLabelHalvesTheHumansStarredGainAndMarksIt) {
    PointsLabel* label = PointsLabel::create();
    zo::set<keys::LuckyStar>(true);
    // The amount passed in is already doubled, so a starred gain of 2400 is shown as 1200 with the
    // mark " X 2". A loss, or a gain of another seat, is written in full without the mark.
    label->setPoints(2400, true);
    EXPECT_EQ(label->getString(), formatMoney(1200, true) + " X 2");
    EXPECT_EQ(label->getTextColor(), PointsLabel::kGainColor);
    label->setPoints(-2400, true);
    EXPECT_EQ(label->getString(), formatMoney(-2400, true));
    EXPECT_EQ(label->getTextColor(), PointsLabel::kLossColor);
    label->setPoints(2400, false);
    EXPECT_EQ(label->getString(), formatMoney(2400, true));
}

TEST_F(TableNodesTest, ThrowItemsIgnoreUnknownTypesAndRemoveThemselves) {
    ThrowItem* item = ThrowItem::openNode();
    ASSERT_NE(item, nullptr);
    scene->addChild(item);
    item->setType(2);
    // Type 7 is unknown and must leave the earlier type 2 in place.
    item->setType(7);
    EXPECT_EQ(item->getType(), 2u);
    ThrowItem* second = ThrowItem::openNode();
    scene->addChild(second);
    item->action({10, 10}, {200, 200}, 1.0f);
    second->action({10, 10}, {200, 200}, 1.0f);
    frames(100);
    EXPECT_EQ(item->getParent(), scene.get());
    frames(160);
    // Asks the scene and not the two items, because a removed item may no longer exist. The second
    // item never had its type set and must still remove itself.
    EXPECT_TRUE(scene->getChildren().empty()) << "both items gone 2.5 s after the throw";
}

TEST_F(TableNodesTest, DiscardPilesKeepPlayOrderNotCardOrder) {
    CardSpriteCollection* pile = CardSpriteCollection::create();
    scene->addChild(pile);
    // The values are deliberately out of order: sorted by card they would be 3, 7, 20, 40, so a
    // pile that fell back to card order fails at the first index.
    const rules::PlayedCards order{rules::Card(40), rules::Card(3), rules::Card(20),
                                   rules::Card(7)};
    for (rules::Card card : order) {
        pile->addCard(card);
    }
    pile->rearrange(PlayedCollection::createComparator(order));
    ASSERT_EQ(pile->getCardSprites().size(), 4u);
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(*pile->getCardSprites()[i]->getCard(), order[i]);
    }
}

TEST_F(TableNodesTest, HighlightWaitsForAFaceUpCard) {
    CardSprite* card = CardSprite::create();
    scene->addChild(card);
    card->setCard(rules::Card(5));
    // The card has not been turned up yet, so this request must have no effect. The test asks
    // again once the card is face up.
    card->highlight(true);
    EXPECT_FALSE(card->isHighlighted()) << "a face-down card never lights";
    card->setCardState(CardSprite::FaceUp);
    card->highlight(true);
    EXPECT_TRUE(card->isHighlighted());
    frames(160);
    EXPECT_FLOAT_EQ(card->getPosition().y, 0) << "the bounce ends where it began";
}

TEST_F(TableNodesTest, ABackStyleChangeRedrawsEveryFaceDownCard) {
    CardSprite* card = CardSprite::create();
    scene->addChild(card);
    frames(1);
    EXPECT_EQ(card->getFrameName(), "card-back-0.png");
    zo::set<keys::CardBackStyle>(1u);
    // No frame runs between the set and this check, so the card has to react to the change of the
    // setting itself.
    EXPECT_EQ(card->getFrameName(), "card-back-1.png");
}

// A back style no picture exists for (a damaged setting) keeps a back on the face-down cards,
// never a missing frame that would show the card's face.
TEST_F(TableNodesTest, ABackStyleOutsideTheDrawnOnesKeepsABack) {
    for (unsigned stored : {2u, 7u, 4294967295u}) {
        zo::set<keys::CardBackStyle>(stored);
        CardSprite* card = CardSprite::create();
        scene->addChild(card);
        card->setCard(rules::Card(5));
        frames(1);
        // A card created while the stored style is unknown starts with back 0.
        EXPECT_EQ(card->getFrameName(), "card-back-0.png") << stored;
        zo::set<keys::CardBackStyle>(1u);
        zo::set<keys::CardBackStyle>(stored);
        // A card already showing back 1 keeps it when the setting turns unknown, so the result
        // depends on what the card showed before. The unknown value is stored again after the 1 to
        // test this second path.
        EXPECT_EQ(card->getFrameName(), "card-back-1.png") << stored;
    }
}

// A seat that gains shows a smiling or cool face; one that loses, the crying face.
TEST_F(TableNodesTest, AGainSmilesAndALossCries) {
    Emoji* emoji = Emoji::create();
    scene->addChild(emoji);
    // A gain may show more than one face, so a single call would prove little. Both calls share
    // one node, which also shows that each mood replaces the other.
    for (int i = 0; i < 40; ++i) {
        emoji->showEmojiHappy();
        EXPECT_STRNE(Emoji::frameName(emoji->getShownId()), "sad-1.png");
        emoji->showEmojiJoyless();
        EXPECT_STREQ(Emoji::frameName(emoji->getShownId()), "sad-1.png");
    }
}

} // namespace
} // namespace drel::testing
