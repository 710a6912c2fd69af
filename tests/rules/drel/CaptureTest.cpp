/*
 * Checks when cards may be captured into a hand and when the hand still supports those it holds.
 * Every captured card needs two hand cards of its own that form a three-card meld with it, and no
 * more than three cards can be captured. The overloads of canCapture() take single cards, a list
 * or a collection, and are tested with the same hands to show that they agree.
 */
#include "rules/drel/Capture.hpp"
#include "tests/rules/drel/CardNotation.hpp"

#include <gtest/gtest.h>

namespace {

using namespace engine_kiro::drel;
using drel_test::card;
using drel_test::cards;
using engine_kiro::StaticVector;

// Keeps the order of the names. A fourth name would overflow the list and throw.
StaticVector<Card, 3> captured(std::initializer_list<char const*> names) {
    StaticVector<Card, 3> result;
    for (char const* name : names) {
        result.push_back(card(name));
    }
    return result;
}

TEST(CaptureTest, OneCardNeedsOnePartnerPair) {
    struct Case {
        char const* hand;
        char const* card;
        bool can;
    };
    // A run needs neighbours in one suit: 6c 8c backs 7c, but 6c 9c does not. The ace is low, so
    // Qh Ah cannot back Kh. A card already in the hand cannot be captured, as the last case shows.
    Case const cases[] = {
        {"7s 7h 2c", "7c", true},     {"7s 2c 3c", "7c", false}, {"5c 6c Kd", "7c", true},
        {"6c 8c", "7c", true},        {"6c 9c", "7c", false},    {"Qh Ah", "Kh", false},
        {"2d 3d", "Ad", true},        {"", "Ad", false},         {"7s 7c 7d", "7h", true},
        {"7s 7c 7d 7h", "7h", false},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(canCapture(cards(c.hand), card(c.card)), c.can) << c.hand << " / " << c.card;
    }
}

TEST(CaptureTest, EachCapturedCardNeedsItsOwnPair) {
    // 5♦ and 5♥ may not share 5♠ 5♣: a four-card group may hold only one captured card.
    EXPECT_FALSE(canCapture(cards("5s 5c"), card("5d"), card("5h")));
    // 5d must take 6d 7d, because 5s 5c is the only pair for 5h. The next line swaps the order to
    // show that it makes no difference.
    EXPECT_TRUE(canCapture(cards("5s 5c 6d 7d"), card("5d"), card("5h")));
    EXPECT_TRUE(canCapture(cards("5s 5c 6d 7d"), card("5h"), card("5d")));
    // The pairs are 6d 7d for 5d, 8h 9h for 7h and 5s 5c for 5h. Without 9h only five hand cards
    // remain, and three captured cards need six.
    EXPECT_TRUE(canCapture(cards("5s 5c 6d 7d 8h 9h"), card("5d"), card("7h"), card("5h")));
    EXPECT_FALSE(canCapture(cards("5s 5c 6d 7d 8h"), card("5d"), card("7h"), card("5h")));
}

TEST(CaptureTest, ASecondPairIsSoughtAmongEveryChoiceOfTheFirst) {
    // The first pair offered for 4♦ (2♦ 3♦) leaves nothing for 2♣; the later one (3♦ 5♦) does.
    CardCollection hand = cards("2d 3d 5d 2s 2h");
    EXPECT_TRUE(canCapture(hand, card("2c"), card("4d")));
}

TEST(CaptureTest, CapturingAgainWhileHoldingCapturedCards) {
    CardCollection hand = cards("5s 5c 6d 7d 8h 9h");
    EXPECT_TRUE(canCapture(hand, captured({}), card("5d")));
    EXPECT_TRUE(canCapture(hand, captured({"5d"}), card("5h")));
    EXPECT_TRUE(canCapture(hand, captured({"5d", "7h"}), card("5h")));
    // No two cards of this hand form a meld with Kh.
    EXPECT_FALSE(canCapture(hand, captured({"5d", "7h"}), card("Kh")));
    // Never a fourth captured card, whatever the hand.
    EXPECT_FALSE(canCapture(CardCollection::fullDeck() - cards("5d 7h 5h Ks"),
                            captured({"5d", "7h", "5h"}), card("Ks")));
    EXPECT_FALSE(canCapture(CardCollection::fullDeck() - cards("5d 7h 5h Ks"), cards("5d 7h 5h"),
                            card("Ks")));
    EXPECT_TRUE(canCapture(hand, cards("5d 7h"), card("5h")));
}

TEST(CaptureTest, TheHandMustStillBackEveryCapturedCard) {
    CardCollection hand = cards("5s 5c 6d 7d 8h 9h");
    // With nothing captured the answer is false, not trivially true.
    EXPECT_FALSE(canCapture(hand, captured({})));
    EXPECT_FALSE(canCapture(hand, CardCollection()));
    EXPECT_TRUE(canCapture(hand, captured({"5d"})));
    EXPECT_TRUE(canCapture(hand, captured({"5d", "7h", "5h"})));
    EXPECT_TRUE(canCapture(hand, cards("5d 7h 5h")));
    EXPECT_FALSE(canCapture(hand - cards("9h"), cards("5d 7h 5h")));
    EXPECT_FALSE(canCapture(cards("5s 5c"), cards("5d 5h")));
}

} // namespace
