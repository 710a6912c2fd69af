/*
 * Checks how a card packs rank and suit into one number, and how cards are ordered and described.
 * The value is the rank's position times four plus the suit's position, and both positions come
 * from CardOrder tables. Construction looks a position up in the table and the getters search the
 * table to get back, so a card type with another suit order must still return the suit it was
 * built from.
 */
#include "rules/core/Card.hpp"
#include "rules/core/CardDescription.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using engine_kiro::getDescription;
using engine_kiro::core::CardRank;
using engine_kiro::core::CardSuit;
using Card = engine_kiro::core::Card<>;

TEST(CardTest, ValueIsRankTimesFourPlusSuit) {
    Card tenOfDiamonds(CardRank::Ten, CardSuit::Diamonds);
    EXPECT_EQ(tenOfDiamonds.getValue(), 38u);
    EXPECT_EQ(tenOfDiamonds.getRank(), CardRank::Ten);
    EXPECT_EQ(tenOfDiamonds.getSuit(), CardSuit::Diamonds);
    // 51 = 12 * 4 + 3, the last rank and the last suit.
    EXPECT_EQ(Card(51).getRank(), CardRank::King);
    EXPECT_EQ(Card(51).getSuit(), CardSuit::Hearts);
}

TEST(CardTest, CardsCompareByRankFirstThenSuit) {
    EXPECT_LT(Card(CardRank::Ace, CardSuit::Spades), Card(CardRank::Ace, CardSuit::Clubs));
    // Values 3 and 4: the highest suit of one rank still sorts below the lowest suit of the next.
    EXPECT_LT(Card(CardRank::Ace, CardSuit::Hearts), Card(CardRank::Two, CardSuit::Spades));
    EXPECT_LT(Card(CardRank::Queen, CardSuit::Hearts), Card(CardRank::King, CardSuit::Spades));
}

TEST(CardTest, EveryCardHasItsRankNameAndSuitSymbol) {
    struct Case {
        Card card;
        char const* text;
    };
    Case const cases[] = {
        {Card(CardRank::Ace, CardSuit::Spades), "A♠"},
        {Card(CardRank::Two, CardSuit::Clubs), "2♣"},
        {Card(CardRank::Ten, CardSuit::Diamonds), "10♦"},
        {Card(CardRank::Jack, CardSuit::Hearts), "J♥"},
        {Card(CardRank::Queen, CardSuit::Spades), "Q♠"},
        {Card(CardRank::King, CardSuit::Hearts), "K♥"},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(getDescription(c.card), c.text);
    }
    EXPECT_EQ(getDescription(CardRank::Ten), "10");
    EXPECT_EQ(getDescription(CardSuit::Clubs), "♣");
}

TEST(CardOrderTest, ConvertFromOrderSearchesFromTheTopAndRejectsUnknownOrders) {
    using Order = engine_kiro::core::CardOrder<4, 2, 0, 2, 1>;
    // The first argument is the count, so the table is {2, 0, 2, 1}. Order 2 stands at indexes 0
    // and 2, and the search from the top finds 2.
    EXPECT_EQ(Order::convertFromOrder(2), 2u);
    EXPECT_EQ(Order::convertFromOrder(0), 1u);
    try {
        // 3 is not an entry of the table, so the search finds nothing and throws.
        Order::convertFromOrder(3);
        FAIL() << "an order outside the table was accepted";
    } catch (std::out_of_range const& error) {
        EXPECT_STREQ(error.what(), "order must be in range [0, Count)");
    }
    EXPECT_THROW(Order::getOrder(4), std::out_of_range);
}

TEST(CardOrderTest, AReversedSuitOrderMapsSuitsBackAndForth) {
    using Reversed = engine_kiro::core::CardOrder<4, 3, 2, 1, 0>;
    using OddCard = engine_kiro::core::Card<engine_kiro::core::StandardRankOrder, Reversed>;
    OddCard card(CardRank::Five, CardSuit::Spades);
    // Five is at rank position 4, and the reversed table puts Spades at 3 instead of 0, which
    // gives 19.
    EXPECT_EQ(card.getValue(), 4u * 4u + 3u);
    EXPECT_EQ(card.getSuit(), CardSuit::Spades);
    EXPECT_EQ(card.getRank(), CardRank::Five);
}

} // namespace
