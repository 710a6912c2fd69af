/*
 * Checks the card set, which holds one bit per card in a single 64-bit mask. Duplicates, ordering
 * and set operations all follow from that mask: adding a card twice sets the same bit, and walking
 * the bits upwards gives the cards in ascending value. The tests share four sample cards, among
 * them the lowest and the highest of the deck.
 */
#include "rules/core/CardCollection.hpp"
#include "rules/core/CardDescription.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

using engine_kiro::getDescription;
using engine_kiro::StaticVector;
using engine_kiro::core::CardRank;
using engine_kiro::core::CardSuit;
using Card = engine_kiro::core::Card<>;
using Collection = engine_kiro::core::CardCollection<>;

// Listed in ascending value, the order in which a collection walks them; the first has value 0 and
// the last 51.
Card const aceOfSpades(CardRank::Ace, CardSuit::Spades);
Card const twoOfClubs(CardRank::Two, CardSuit::Clubs);
Card const tenOfDiamonds(CardRank::Ten, CardSuit::Diamonds);
Card const kingOfHearts(CardRank::King, CardSuit::Hearts);

// Five cards with two repeats leave three. The size of 8 bytes shows that the mask is all a
// collection stores.
TEST(CardCollectionTest, RepeatedCardsCollapseAndSizeCountsDistinctCards) {
    std::vector<Card> cards{twoOfClubs, aceOfSpades, twoOfClubs, tenOfDiamonds, aceOfSpades};
    Collection collection(cards);
    EXPECT_EQ(collection.getSize(), 3u);
    EXPECT_EQ(collection, (Collection{aceOfSpades, twoOfClubs, tenOfDiamonds}));
    StaticVector<Card, 4> fromPile{tenOfDiamonds, tenOfDiamonds};
    EXPECT_EQ(Collection(fromPile).getSize(), 1u);
    EXPECT_EQ(sizeof(Collection), 8u);
}

TEST(CardCollectionTest, WalksInAscendingOrderWhateverTheInsertionOrder) {
    Collection collection{kingOfHearts, tenOfDiamonds, aceOfSpades, twoOfClubs};
    std::vector<Card> walked(collection.begin(), collection.end());
    EXPECT_EQ(walked, (std::vector<Card>{aceOfSpades, twoOfClubs, tenOfDiamonds, kingOfHearts}));
    EXPECT_EQ(collection.getFirstCard(), aceOfSpades);
    EXPECT_EQ(collection.getLastCard(), kingOfHearts);
}

// A card's value is also its position in the full deck, so the values run from 0 to 51 without a
// gap.
TEST(CardCollectionTest, TheFullDeckListsAllFiftyTwoCardsFromAceOfSpadesToKingOfHearts) {
    auto cards = Collection::fullDeck().getAllCards();
    ASSERT_EQ(cards.size(), 52u);
    for (unsigned value = 0; value < 52; ++value) {
        EXPECT_EQ(cards[value].getValue(), value);
    }
    EXPECT_EQ(cards.front(), aceOfSpades);
    EXPECT_EQ(cards.back(), kingOfHearts);
}

TEST(CardCollectionTest, SetArithmeticIsMaskArithmetic) {
    Collection a{aceOfSpades, twoOfClubs, tenOfDiamonds};
    Collection b{tenOfDiamonds, kingOfHearts};
    EXPECT_EQ(a | b, (Collection{aceOfSpades, twoOfClubs, tenOfDiamonds, kingOfHearts}));
    EXPECT_EQ(a & b, Collection{tenOfDiamonds});
    EXPECT_EQ(a - b, (Collection{aceOfSpades, twoOfClubs}));
    EXPECT_TRUE((a - a).isEmpty());
    // Works on a copy, so a keeps its three cards for the last check. After both changes c holds
    // the ace, the ten and the king: the union covers it, but a lacks the king.
    Collection c = a;
    c.remove(twoOfClubs);
    c.add(kingOfHearts);
    EXPECT_TRUE(c.contains(kingOfHearts));
    EXPECT_FALSE(c.contains(twoOfClubs));
    EXPECT_TRUE((a | b).containsAll(c));
    EXPECT_FALSE(a.containsAll(c));
}

TEST(CardCollectionTest, BitsAboveTheDeckAreNeverSet) {
    // All 64 bits are passed in and the upper 12 are dropped. If they stayed, the size would be 64
    // and equality with the full deck would fail.
    Collection collection(~std::uint64_t{0});
    EXPECT_EQ(collection.getSize(), 52u);
    EXPECT_EQ(collection, Collection::fullDeck());
}

TEST(CardCollectionTest, DescriptionsJoinCardsBySingleSpaces) {
    EXPECT_EQ(getDescription(Collection()), "empty");
    EXPECT_EQ(getDescription(Collection{tenOfDiamonds}), "10♦");
    // The text follows the walking order, not the order in which the cards were given.
    EXPECT_EQ(getDescription(Collection{twoOfClubs, aceOfSpades, tenOfDiamonds}), "A♠ 2♣ 10♦");
    std::ostringstream out;
    out << Collection{kingOfHearts, aceOfSpades} << " / " << tenOfDiamonds;
    EXPECT_EQ(out.str(), "A♠ K♥ / 10♦");
}

} // namespace
