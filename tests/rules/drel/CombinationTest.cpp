/*
 * Pins down the rules for single melds: what cards are worth, which sets of cards are a meld,
 * which pairs complete a meld with a given card, and which cards can be added to a meld already
 * laid. The pair finders hand their results to a callback that can stop them by returning false,
 * so many tests record the offers as text and compare their order as well as their content. The
 * order matters to the expectations, so a finder that yields the same pairs in another sequence
 * fails here.
 */
#include "rules/drel/Combination.hpp"
#include "rules/core/CardDescription.hpp"
#include "rules/drel/Points.hpp"
#include "tests/rules/drel/CardNotation.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace engine_kiro::drel;
using drel_test::card;
using drel_test::cards;
using engine_kiro::getDescription;
using engine_kiro::StaticVector;

// Every collection offered, as a description, in order.
struct Offers {
    std::vector<std::string> seen;
    // Returning true asks for the next pair, so a finder given this object runs to its end. Use a
    // fresh object for each call, because the list is not cleared.
    bool operator()(CardCollection const& pair) {
        seen.push_back(getDescription(pair));
        return true;
    }
};

CardList list(std::string const& names) {
    CardList result;
    // The list follows the iteration order of the collection, which need not be the order in the
    // string.
    for (Card c : cards(names)) {
        result.push_back(c);
    }
    return result;
}

TEST(PointsTest, CardsCountTheirRankPlusOne) {
    EXPECT_EQ(calculatePoints(CardCollection()), 0u);
    EXPECT_EQ(calculatePoints(cards("As Kh")), 14u);
    EXPECT_EQ(calculatePoints(card("10d")), 10u);
    EXPECT_EQ(calculatePoints(card("Jc")), 11u);
    // One suit is worth 1 + 2 + ... + 13 = 91, and there are four suits.
    EXPECT_EQ(calculatePoints(CardCollection::fullDeck()), 4u * 91u);
    StaticVector<Card, 10> left{card("Qs"), card("2h"), card("Ac")};
    // Queen 12, two 2 and ace 1.
    EXPECT_EQ(calculatePoints(left), 15u);
    EXPECT_EQ(calculatePoints(StaticVector<Card, 10>()), 0u);
}

TEST(MeldTest, MeldTestsOnATableOfCandidates) {
    struct Case {
        char const* cards;
        bool sameRank;
        bool sameSuit;
    };
    Case const cases[] = {
        {"3h 4h 5h", false, true},        {"Ac 2c 3c", false, true},
        {"Qd Kd Ad", false, false},       {"7s 7d 7h", true, false},
        {"7s 7c 7d 7h", true, false},     {"7s 7d", false, false},
        {"9s 10s Js Qs Ks", false, true}, {"3h 4h 6h", false, false},
        {"3h 4c 5h", false, false},       {"", false, false},
    };
    for (Case const& c : cases) {
        CardList candidate = list(c.cards);
        EXPECT_EQ(isSameRankCombination(candidate), c.sameRank) << c.cards;
        EXPECT_EQ(isSameSuitCombination(candidate), c.sameSuit) << c.cards;
        EXPECT_EQ(isCombination(candidate), c.sameRank || c.sameSuit) << c.cards;
        // The list and the collection overloads must agree on every candidate, including the empty
        // one, which is no meld.
        EXPECT_EQ(isCombination(cards(c.cards)), c.sameRank || c.sameSuit) << c.cards;
    }
}

TEST(MeldTest, TenAndJackAreAdjacentButKingAndAceAreNot) {
    EXPECT_TRUE(isCombination(cards("9c 10c Jc")));
    EXPECT_FALSE(isCombination(cards("Kc Ac 2c")));
    // The whole deck holds many melds but is not one itself, since it has neither a single rank
    // nor a single suit.
    EXPECT_FALSE(isCombination(CardCollection::fullDeck()));
}

TEST(MeldTest, SameRankPartnersWithThreeOthersComeInTheFixedOrder) {
    Offers offers;
    // With the three others numbered 1, 2, 3 in suit order, the pairs come as 1-2, 2-3, 1-3.
    EXPECT_TRUE(findSameRankCombinations(cards("7s 7d 7h 2c"), card("7c"), offers));
    EXPECT_EQ(offers.seen, (std::vector<std::string>{"7♠ 7♦", "7♦ 7♥", "7♠ 7♥"}));
}

TEST(MeldTest, SameRankPartnersNeedExactlyTwoOrThreeOthers) {
    Offers two;
    findSameRankCombinations(cards("7s 7h"), card("7c"), two);
    EXPECT_EQ(two.seen, std::vector<std::string>{"7♠ 7♥"});
    Offers four;
    // Here the hand already contains the card that partners are sought for, which makes four of
    // the rank, and nothing is offered.
    findSameRankCombinations(cards("7s 7c 7d 7h"), card("7c"), four);
    EXPECT_TRUE(four.seen.empty());
    Offers one;
    findSameRankCombinations(cards("7s 8s"), card("7c"), one);
    EXPECT_TRUE(one.seen.empty());
}

TEST(MeldTest, SameSuitPartnersAtTheEdgesOfTheRankOrder) {
    struct Case {
        char const* cards;
        char const* card;
        std::vector<std::string> pairs;
    };
    Case const cases[] = {
        {"Js Qs 2s 3s Ah", "Ks", {"J♠ Q♠"}},
        {"2s 3s Qs Ks", "As", {"2♠ 3♠"}},
        {"2h 3h 5h 6h", "4h", {"2♥ 3♥", "3♥ 5♥", "5♥ 6♥"}},
        {"Ad 3d", "2d", {"A♦ 3♦"}},
        {"3d 4d", "2c", {}},
        {"Jh Qh", "Kd", {}},
    };
    for (Case const& c : cases) {
        Offers offers;
        // A card can be the top, the middle or the bottom of a run of three, so at most three
        // pairs come back, in that order. For 4♥ these are 2-3, 3-5 and 5-6. At K♠ only J-Q is
        // left and at A♠ only 2-3, because runs do not wrap round.
        findSameSuitCombinations(cards(c.cards), card(c.card), offers);
        EXPECT_EQ(offers.seen, c.pairs) << c.card;
    }
}

TEST(MeldTest, PartnersOfACardGiveSameRankPairsFirstAndStopOnFalse) {
    CardCollection hand = cards("5s 5d 3c 4c 6c 7c");
    Offers all;
    EXPECT_TRUE(findCombinations(hand, card("5c"), all));
    EXPECT_EQ(all.seen, (std::vector<std::string>{"5♠ 5♦", "3♣ 4♣", "4♣ 6♣", "6♣ 7♣"}));

    std::vector<std::string> seen;
    bool finished = findCombinations(hand, card("5c"), [&](CardCollection const& pair) {
        seen.push_back(getDescription(pair));
        // The pair is stored before the size is tested, so the second pair is still recorded and
        // its call is the one that stops the search.
        return seen.size() < 2;
    });
    EXPECT_FALSE(finished);
    EXPECT_EQ(seen, (std::vector<std::string>{"5♠ 5♦", "3♣ 4♣"}));

    // A stop in the same-rank part skips the same-suit part.
    int calls = 0;
    EXPECT_FALSE(findCombinations(hand, card("5c"), [&](CardCollection const&) {
        ++calls;
        return false;
    }));
    EXPECT_EQ(calls, 1);
}

TEST(MeldTest, PairsForTwoCardsNeverShareACard) {
    // 5♦ and 5♥ compete for 5♠ 5♣: the second pair is sought outside the first.
    CardCollection hand = cards("5s 5c 3d 4d 3h 4h");
    std::vector<std::string> seen;
    EXPECT_TRUE(findCombinations(hand, card("5d"), card("5h"),
                                 [&](CardCollection const& a, CardCollection const& b) {
                                     seen.push_back(getDescription(a) + " / " + getDescription(b));
                                     return true;
                                 }));
    // Each five has two candidate pairs, which gives four combinations. The one that would use 5♠
    // 5♣ twice is dropped, and three remain.
    EXPECT_EQ(seen, (std::vector<std::string>{"5♠ 5♣ / 3♥ 4♥", "3♦ 4♦ / 5♠ 5♣", "3♦ 4♦ / 3♥ 4♥"}));
    int calls = 0;
    EXPECT_FALSE(findCombinations(
        hand, card("5d"), card("5h"),
        [&](CardCollection const&, CardCollection const&) { return ++calls < 2; }));
    EXPECT_EQ(calls, 2);
}

TEST(MeldTest, MaximalGroupsGoFromAceUp) {
    // The pairs of twos and nines are too short to count, and the four aces come back as one group
    // instead of several groups of three.
    auto groups = findSameRankCombinationCollection(cards("Kd Ks Kh 2s 2c 3h As Ac Ad Ah 9s 9c"));
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0], cards("As Ac Ad Ah"));
    EXPECT_EQ(groups[1], cards("Ks Kd Kh"));
}

TEST(MeldTest, MaximalRunsGoSuitBySuitLowestFirst) {
    // The missing 4♥ and 9♥ cut the hearts into three runs. K♠ does not attach to 2♠, and 9♣ 10♣
    // is too short.
    auto runs = findSameSuitCombinationCollection(
        cards("Ah 2h 3h 5h 6h 7h 8h 10h Jh Qh Ks 2s 3s 4s 9c 10c"));
    std::vector<std::string> seen;
    for (CardCollection const& run : runs) {
        seen.push_back(getDescription(run));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"2♠ 3♠ 4♠", "A♥ 2♥ 3♥", "5♥ 6♥ 7♥ 8♥", "10♥ J♥ Q♥"}));
    // Each suit gives one run from ace to king, not its shorter parts.
    EXPECT_EQ(findSameSuitCombinationCollection(CardCollection::fullDeck()).size(), 4u);
}

TEST(LayOffTest, OneCardOntoMelds) {
    struct Case {
        char const* meld;
        char const* card;
        bool fits;
    };
    Case const cases[] = {
        {"9c 9d 9h", "9s", true},  {"9c 9d 9h", "10s", false}, {"9s 9c 9d 9h", "9s", false},
        {"4h 5h 6h", "3h", true},  {"4h 5h 6h", "7h", true},   {"4h 5h 6h", "7d", false},
        {"4h 5h 6h", "8h", false}, {"Ah 2h 3h", "Kh", false},  {"Jh Qh Kh", "Ah", false},
        {"Jh Qh Kh", "10h", true}, {"", "Ah", false},
    };
    for (Case const& c : cases) {
        // An empty meld accepts no card, and a full group refuses even a card of its own rank.
        EXPECT_EQ(canCombine(cards(c.meld), card(c.card)), c.fits) << c.meld << " + " << c.card;
    }
}

TEST(LayOffTest, ARunTakesTheChainsDirectlyBelowAndAbove) {
    CardCollection out;
    // Going down from 4♥ takes 3♥ and 2♥. Going up takes 7♥ and stops there, because 8♥ is missing
    // and 9♥ is not connected.
    EXPECT_TRUE(canCombine(cards("4h 5h 6h"), cards("2h 3h 7h 9h 5c"), out));
    EXPECT_EQ(out, cards("2h 3h 7h"));
    EXPECT_TRUE(canCombine(cards("3s 4s 5s"), cards("As 2s Ks"), out));
    // The same variable still held the hearts from the call before, so this also checks that the
    // result replaces the old content.
    EXPECT_EQ(out, cards("As 2s"));
    EXPECT_TRUE(canCombine(cards("10d Jd Qd"), cards("Kd Ad 9d 7d"), out));
    // K♦ ends the chain upwards, since the ace does not follow it, and the missing 8♦ ends it
    // downwards.
    EXPECT_EQ(out, cards("9d Kd"));
    EXPECT_FALSE(canCombine(cards("4h 5h 6h"), cards("2h 8h"), out));
    EXPECT_TRUE(out.isEmpty());
}

TEST(LayOffTest, GroupsOfThreeTakeTheirRankAndGroupsOfFourTakeNothing) {
    CardCollection out;
    EXPECT_TRUE(canCombine(cards("9c 9d 9h"), cards("9s 10s"), out));
    EXPECT_EQ(out, cards("9s"));
    // A group of three reports true even when no held card fits, so a caller that needs a card has
    // to look at the output too.
    EXPECT_TRUE(canCombine(cards("9c 9d 9h"), cards("10s"), out));
    EXPECT_TRUE(out.isEmpty());
    // A full group returns before it touches the output, unlike a run without a fitting card,
    // which empties it. The ace put in beforehand makes the difference visible.
    out = cards("Ah");
    EXPECT_FALSE(canCombine(cards("9s 9c 9d 9h"), cards("9s 10s"), out));
    EXPECT_EQ(out, cards("Ah"));
}

} // namespace
