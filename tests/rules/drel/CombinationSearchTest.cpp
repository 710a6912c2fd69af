/*
 * Checks the search that splits a hand, plus any captured cards, into melds and leftovers. The
 * helper arrangements() turns each reported split into text, while fragment() keeps the points and
 * melds of the split that fragmentCombinations settles on. The tests compare both with small deals
 * worked out by hand, then cover stopping the search early and canBomb, which wants nine cards in
 * melds.
 */
#include "rules/drel/CombinationSearch.hpp"
#include "rules/core/CardDescription.hpp"
#include "tests/rules/drel/CardNotation.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace engine_kiro::drel;
using drel_test::card;
using drel_test::cards;
using engine_kiro::getDescription;

// "left | meld | meld" for every arrangement reported, in order.
std::vector<std::string> arrangements(CardCollection const& hand, CardCollection const& captured) {
    std::vector<std::string> seen;
    ArrangementCallback record = [&](CardCollection const& left, Combinations const& melds) {
        std::string text = getDescription(left);
        for (CardCollection const& meld : melds) {
            text += " | " + getDescription(meld);
        }
        seen.push_back(text);
        return true;
    };
    // The recorder returns true on every call, so a false result here would mean that the search
    // ended without being told to.
    EXPECT_TRUE(findCombinationCollection(hand, captured, record));
    return seen;
}

struct Best {
    int points = 0;
    std::vector<std::string> melds;
};

Best fragment(CardCollection const& hand, CardCollection const& captured = {}) {
    Best best;
    CollectionCallback collect = [&](CardCollection const& meld) {
        best.melds.push_back(getDescription(meld));
        return false; // ignored: every meld is reported
    };
    best.points = fragmentCombinations(hand, captured, collect);
    return best;
}

TEST(CombinationSearchTest, ACapturedCardMustEndUpInAMeld) {
    // The run 5♠ 6♠ 7♠ is in the cards too, but it would leave the captured 5♦ outside a meld.
    // Only the group is reported, and 6 + 7 = 13 points remain.
    EXPECT_EQ(arrangements(cards("5s 5c 6s 7s"), cards("5d")),
              std::vector<std::string>{"6♠ 7♠ | 5♠ 5♣ 5♦"});
    Best best = fragment(cards("5s 5c 6s 7s"), cards("5d"));
    EXPECT_EQ(best.points, 13);
    EXPECT_EQ(best.melds, std::vector<std::string>{"5♠ 5♣ 5♦"});
}

TEST(CombinationSearchTest, TwoCapturedCardsNeedAMeldOfSixOrMore) {
    // A result of -1 means that no valid arrangement exists, which keeps it apart from 0, the
    // score when nothing is left over. The run 3♥ to 7♥ holds both captured cards but has only
    // five.
    EXPECT_EQ(fragment(cards("3h 4h 7h"), cards("5h 6h")).points, -1);
    EXPECT_TRUE(arrangements(cards("3h 4h 7h"), cards("5h 6h")).empty());
    Best six = fragment(cards("3h 4h 7h 8h"), cards("5h 6h"));
    EXPECT_EQ(six.points, 0);
    EXPECT_EQ(six.melds, std::vector<std::string>{"3♥ 4♥ 5♥ 6♥ 7♥ 8♥"});
}

TEST(CombinationSearchTest, ARunIsTakenWholeAndEveryOrderIsReported) {
    EXPECT_EQ(arrangements(cards("3h 4h 5h 6h 7h 8h"), {}),
              std::vector<std::string>{"empty | 3♥ 4♥ 5♥ 6♥ 7♥ 8♥"});
    EXPECT_EQ(
        arrangements(cards("As Ac Ad 5h 6h 7h"), {}),
        (std::vector<std::string>{"empty | A♠ A♣ A♦ | 5♥ 6♥ 7♥", "empty | 5♥ 6♥ 7♥ | A♠ A♣ A♦"}));
    EXPECT_EQ(arrangements(cards("2s 9d Kh"), {}), std::vector<std::string>{"2♠ 9♦ K♥"});
}

TEST(CombinationSearchTest, OverlappingMeldsSplitWhatIsLeftOfARun) {
    // After the sevens are taken, 5♠ 6♠ and 8♠ 9♠ are too short to be melds.
    EXPECT_EQ(arrangements(cards("7s 7c 7d 5s 6s 8s 9s"), {}),
              (std::vector<std::string>{"5♠ 6♠ 8♠ 9♠ | 7♠ 7♣ 7♦", "7♣ 7♦ | 5♠ 6♠ 7♠ 8♠ 9♠"}));
    // After 4♠ goes to the group, 5♠ 6♠ 7♠ is still a meld.
    EXPECT_EQ(arrangements(cards("4s 4c 4d 5s 6s 7s"), {}),
              (std::vector<std::string>{"empty | 4♠ 4♣ 4♦ | 5♠ 6♠ 7♠", "4♣ 4♦ | 4♠ 5♠ 6♠ 7♠"}));
}

TEST(CombinationSearchTest, FourOfAKindLosesACardOnlyToAnEarlierMeld) {
    // Taking all four sevens first would strand 8♥ and 9♥ for 17 points. When the run goes first
    // it uses 7♥, and the other three sevens still form a group.
    Best best = fragment(cards("7s 7c 7d 7h 8h 9h"));
    EXPECT_EQ(best.points, 0);
    EXPECT_EQ(best.melds, (std::vector<std::string>{"7♥ 8♥ 9♥", "7♠ 7♣ 7♦"}));
}

TEST(CombinationSearchTest, TheFirstArrangementWithTheFewestPointsWins) {
    // Both arrangements leave 10 points; the group is found first.
    Best best = fragment(cards("5s 5c 5d 4s 6s"));
    // The group leaves 4 + 6 and the run 4♠ 5♠ 6♠ leaves 5 + 5, so the order of the search decides
    // the tie.
    EXPECT_EQ(best.points, 10);
    EXPECT_EQ(best.melds, std::vector<std::string>{"5♠ 5♣ 5♦"});
}

TEST(CombinationSearchTest, EmptyAndMeldlessHands) {
    Best empty = fragment(CardCollection());
    EXPECT_EQ(empty.points, 0);
    EXPECT_TRUE(empty.melds.empty());
    Best none = fragment(cards("As 5d 9h Kc"));
    EXPECT_EQ(none.points, 1 + 5 + 9 + 13);
    EXPECT_TRUE(none.melds.empty());
    EXPECT_EQ(fragment(cards("As 5d"), cards("9h")).points, -1);
}

TEST(CombinationSearchTest, AStoppedSearchReportsNoMore) {
    int calls = 0;
    // The first call raises the counter to 1 and returns false, although the same two melds could
    // still be reported in the other order.
    bool finished = findCombinationCollection(
        cards("As Ac Ad 5h 6h 7h"), {},
        [&](CardCollection const&, Combinations const&) { return ++calls < 1; });
    EXPECT_FALSE(finished);
    EXPECT_EQ(calls, 1);
}

TEST(CombinationSearchTest, InstantWinNeedsNineCardsInMelds) {
    CardCollection nine = cards("As Ac Ad 5h 6h 7h 9s 10s Js");
    EXPECT_TRUE(canBomb(nine, {}, 0));
    // Without 10♠ the cards 9♠ and J♠ no longer join, so only six cards are in melds.
    EXPECT_FALSE(canBomb((nine - cards("10s")) | cards("Qd"), {}, 0));
    CardCollection six = cards("As Ac Ad 5h 6h 7h 2c");
    EXPECT_TRUE(canBomb(six, {}, 3));
    // Six melded cards reach nine with three already down, but with two they make only eight.
    EXPECT_FALSE(canBomb(six, {}, 2));
    EXPECT_TRUE(canBomb(cards("As Ac 5h 6h 7h 9s 10s Js"), cards("Ad"), 0));
    // A captured card left outside every meld spoils the arrangement.
    EXPECT_FALSE(canBomb(cards("As Ac Ad 5h 6h 7h 9s 10s Js"), cards("Kd"), 0));
    // With nine cards already down any valid arrangement will do, but one is still needed.
    EXPECT_TRUE(canBomb(cards("As 5d"), {}, 9));
    EXPECT_FALSE(canBomb(cards("As 5d"), cards("9h"), 9));
    EXPECT_FALSE(canBomb(CardCollection(), {}, 8));
}

} // namespace
