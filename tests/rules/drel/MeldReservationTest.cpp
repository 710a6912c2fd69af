#include "rules/drel/MeldReservation.hpp"

#include "rules/drel/Capture.hpp"
#include "rules/drel/Combination.hpp"
#include "tests/rules/drel/CardText.hpp"

#include <gtest/gtest.h>

#include <map>

namespace engine_kiro::drel {
namespace {

using testing::card;
using testing::cards;

TEST(MeldReservationTest, OneCapturedCardGetsEveryCompletionWithEqualChance) {
    CardCollection const pool = cards("7S 7C 7H 5D 6D 8D KS 2C");
    MeldReservation::PerHolder const captured = {cards("7D")};
    // Three pairs of sevens, 5-6 and 6-8 of diamonds.
    EXPECT_EQ(MeldReservation::countCandidates(pool, captured), 5u);

    std::minstd_rand generator(12345);
    std::map<std::uint64_t, int> picks;
    for (int i = 0; i < 5000; ++i) {
        MeldReservation::PerHolder const reserved =
            MeldReservation::choose(pool, captured, generator);
        ASSERT_EQ(reserved.size(), 1u);
        ASSERT_EQ(reserved[0].getSize(), 2u);
        ASSERT_TRUE(pool.containsAll(reserved[0]));
        ASSERT_TRUE(isCombination(reserved[0] | captured[0]));
        ++picks[reserved[0].getMask()];
    }
    EXPECT_EQ(picks.size(), 5u);
    for (auto const& [mask, count] : picks) {
        EXPECT_NEAR(count, 1000, 150) << CardCollection(mask).getMask();
    }
}

TEST(MeldReservationTest, HoldersNeverShareReservedCards) {
    // Both holders want the spade and club sevens; only one can have them.
    CardCollection const pool = cards("7S 7C 6H 8H 5D 6D");
    MeldReservation::PerHolder const captured = {cards("7D"), cards("7H")};
    std::minstd_rand generator(3);
    for (int i = 0; i < 200; ++i) {
        MeldReservation::PerHolder const reserved =
            MeldReservation::choose(pool, captured, generator);
        ASSERT_EQ(reserved.size(), 2u);
        EXPECT_FALSE(reserved[0].intersects(reserved[1]));
        EXPECT_TRUE(isCombination(reserved[0] | captured[0]));
        EXPECT_TRUE(isCombination(reserved[1] | captured[1]));
    }
    // 7D: 7S7C or 5D6D; 7H: 7S7C or 6H8H; minus the one clash.
    EXPECT_EQ(MeldReservation::countCandidates(pool, captured), 3u);
}

TEST(MeldReservationTest, TwoCapturedCardsGetDisjointCompletions) {
    CardCollection const pool = cards("7S 7C 7H 3S 4S KD");
    MeldReservation::PerHolder const captured = {cards("7D 5S")};
    std::minstd_rand generator(8);
    MeldReservation::PerHolder const reserved = MeldReservation::choose(pool, captured, generator);
    ASSERT_EQ(reserved[0].getSize(), 4u);
    EXPECT_TRUE(reserved[0].containsAll(cards("3S 4S")));
    EXPECT_EQ((reserved[0] - cards("3S 4S")).getSize(), 2u);
}

TEST(MeldReservationTest, ThreeCapturedCardsGetThreeDisjointPairs) {
    // The seven of diamonds takes two of the other sevens, the nine of spades 7S 8S or 8S 10S
    // and the ace of hearts 2H 3H: every choice keeps the pairs apart.
    std::minstd_rand generator(3);
    CardCollection const pool = cards("7S 7C 7H 8S 10S 2H 3H KD");
    MeldReservation::PerHolder const captured = {cards("7D 9S AH")};
    EXPECT_GT(MeldReservation::countCandidates(pool, captured), 0u);
    for (int i = 0; i < 40; ++i) {
        MeldReservation::PerHolder const reserved =
            MeldReservation::choose(pool, captured, generator);
        ASSERT_EQ(reserved[0].getSize(), 6u);
        EXPECT_TRUE(canCapture(reserved[0], captured[0]));
        EXPECT_FALSE(reserved[0].contains(cards("KD").getFirstCard()));
    }
}

TEST(MeldReservationTest, NoCandidateReservesNothing) {
    std::minstd_rand generator(1);
    struct Case {
        char const* pool;
        MeldReservation::PerHolder captured;
    };
    Case const cases[] = {
        // Nothing completes the seven of diamonds.
        {"2S 9C KH", {cards("7D")}},
        // The first holder can be served, the second cannot: the whole choice fails.
        {"7S 7C 2H", {cards("7D"), cards("QH")}},
        // Two of three captured cards can be served, the ace of hearts cannot.
        {"7S 7C 7H 2S 3S 4S 5S 6S 8S", {cards("7D 9S AH")}},
    };
    for (Case const& c : cases) {
        MeldReservation::PerHolder const reserved =
            MeldReservation::choose(cards(c.pool), c.captured, generator);
        ASSERT_EQ(reserved.size(), c.captured.size());
        for (CardCollection const& r : reserved) {
            EXPECT_TRUE(r.isEmpty()) << c.pool;
        }
    }
}

} // namespace
} // namespace engine_kiro::drel
