/*
 * Checks the text form in which cards and collections are written to a string map and read back.
 * Both are stored as a decimal bit mask in which bit n stands for the card of value n, so a card
 * is a mask with one bit. Loading reports success as a bool and writes to its target only when the
 * text is accepted, which is why the failure tests start from a known value and compare it
 * afterwards.
 */
#include "rules/core/CardStorage.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using engine_kiro::convert;
using engine_kiro::load;
using engine_kiro::save;
using engine_kiro::core::CardRank;
using engine_kiro::core::CardSuit;
using Card = engine_kiro::core::Card<>;
using Collection = engine_kiro::core::CardCollection<>;
using TextMap = std::map<std::string, std::string>;

TEST(CardStorageTest, CardsAreStoredAsTheirOneCardMask) {
    TextMap map;
    save(map, "ace", Card(CardRank::Ace, CardSuit::Spades));
    save(map, "ten", Card(CardRank::Ten, CardSuit::Diamonds));
    save(map, "king", Card(CardRank::King, CardSuit::Hearts));
    EXPECT_EQ(map.at("ace"), "1");
    // Ten of Diamonds has the value 9 * 4 + 2 = 38, and 2^38 is 274877906944. The king below is
    // card 51, hence 2^51.
    EXPECT_EQ(map.at("ten"), "274877906944");
    EXPECT_EQ(map.at("king"), "2251799813685248");
}

TEST(CardStorageTest, CollectionsAreStoredAsTheirMask) {
    TextMap map;
    save(map, "pair",
         Collection{Card(CardRank::Ace, CardSuit::Spades), Card(CardRank::Two, CardSuit::Spades)});
    save(map, "none", Collection());
    // Ace of Spades is bit 0 and Two of Spades is bit 4, so the mask is 1 + 16 = 17.
    EXPECT_EQ(map.at("pair"), "17");
    EXPECT_EQ(map.at("none"), "0");
    // Saving under a key already in the map replaces its text.
    save(map, "pair", std::string("5"));
    EXPECT_EQ(map.at("pair"), "5");
}

TEST(CardStorageTest, EveryCardAndTheFullDeckRoundTrip) {
    TextMap map;
    for (unsigned value = 0; value < 52; ++value) {
        save(map, "card", Card(value));
        Card loaded;
        ASSERT_TRUE(load(map, "card", loaded));
        EXPECT_EQ(loaded, Card(value));
    }
    save(map, "deck", Collection::fullDeck());
    Collection deck;
    ASSERT_TRUE(load(map, "deck", deck));
    EXPECT_EQ(deck, Collection::fullDeck());
}

TEST(CardStorageTest, ZeroLoadsAsTheEmptyCollection) {
    TextMap map{{"empty", "0"}};
    Collection collection{Card(3)};
    ASSERT_TRUE(load(map, "empty", collection));
    EXPECT_TRUE(collection.isEmpty());
}

TEST(CardStorageTest, AMissingKeyLeavesTheValueAlone) {
    TextMap map;
    Card card(7);
    Collection collection{Card(9)};
    EXPECT_FALSE(load(map, "absent", card));
    EXPECT_FALSE(load(map, "absent", collection));
    EXPECT_EQ(card, Card(7));
    EXPECT_EQ(collection, Collection{Card(9)});
}

TEST(CardStorageTest, BadTextsAreRejectedAndLeaveTheValueAlone) {
    // Signs, spaces, fractions and trailing characters all fail, as does 2^64, which no longer
    // fits 64 bits. The last entry is 2^52, while the highest card is bit 51.
    char const* const badTexts[] = {
        "",
        "abc",
        "12x",
        " 5",
        "5 ",
        "-1",
        "+4",
        "1.5",
        "18446744073709551616",
        // A bit beyond the last card of the deck.
        "4503599627370496",
    };
    for (char const* text : badTexts) {
        TextMap map{{"key", text}};
        Card card(7);
        Collection collection{Card(9)};
        EXPECT_FALSE(load(map, "key", card)) << '"' << text << '"';
        EXPECT_FALSE(load(map, "key", collection)) << '"' << text << '"';
        EXPECT_EQ(card, Card(7));
        EXPECT_EQ(collection, Collection{Card(9)});
    }
}

TEST(CardStorageTest, ACardTextWithoutAnyBitIsRejected) {
    Card card(7);
    // Zero is a valid empty collection but names no card, so the single-card conversion refuses
    // it.
    EXPECT_FALSE(convert("0", card));
    EXPECT_EQ(card, Card(7));
}

TEST(CardStorageTest, ACardTextWithSeveralBitsNamesItsLowestCard) {
    Card card;
    ASSERT_TRUE(convert("24", card)); // bits 3 and 4
    EXPECT_EQ(card, Card(3));
}

} // namespace
