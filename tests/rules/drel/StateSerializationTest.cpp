/*
 * Checks that a game written to a map of strings loads back and saves to the same map, and that a
 * map with one bad entry is refused without changing the target state. The generators are seeded
 * before each deal, so every run meets the same hands. Seats, card masks and sizes are stored as
 * decimal text, and an array takes a size key plus one key per element. A last test checks the
 * rows of the hand tables and counts the winning ones.
 */
#include "rules/core/RandomSeed.hpp"
#include "rules/drel/CombinationSearch.hpp"
#include "rules/drel/HandTables.hpp"
#include "rules/drel/State.hpp"
#include "rules/drel/StateBuilder.hpp"
#include "tests/rules/drel/TestCards.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace engine_kiro::drel {
namespace {

using Map = std::map<std::string, std::string>;

// A game some way in, with discards, captures or melds on the table.
State midGame(std::uint32_t seed, int moves) {
    // Both the deal and the random moves draw on the seeded generators, so seeding has to come
    // before the build. Since moves is only an upper limit, a game that ends sooner comes back
    // finished.
    core::seedGenerators(seed);
    State state = StateBuilder().build();
    for (int i = 0; i < moves && !state.isOver(); ++i) {
        state.applyRandomAction();
    }
    return state;
}

TEST(StateSerializationTest, FreshDealStoresNoSeatAndZeroPoints) {
    core::seedGenerators(5);
    State state = StateBuilder().build();
    Map const map = state.save();
    // 4294967295 is 2^32 - 1, the unsigned 32-bit form of -1: nobody has moved yet.
    EXPECT_EQ(map.at("last_player_index"), "4294967295");
    EXPECT_EQ(map.at("last_action_type"), "0");
    EXPECT_EQ(map.count("last_action_played_card"), 0u);
    EXPECT_EQ(map.at("player_state_2_points"), "0.000000");
    EXPECT_EQ(map.at("deck_collection_size"), "15");
}

TEST(StateSerializationTest, ShowStoresItsMeldsAsAnArray) {
    Map map;
    Action::createShowAction({test::cards("3S 4S 5S"), test::cards("9C 9D 9H")})
        .save("last_action_", map);
    EXPECT_EQ(map.at("last_action_type"), "4");
    EXPECT_EQ(map.at("last_action_shown_collection_size"), "2");
    EXPECT_EQ(map.at("last_action_shown_collection_1"),
              std::to_string(test::cards("9C 9D 9H").getMask()));
    Action loaded;
    ASSERT_TRUE(loaded.load("last_action_", map));
    EXPECT_EQ(loaded.dump(), "SHOW 3♠ 4♠ 5♠ 9♣ 9♦ 9♥");
}

TEST(StateSerializationTest, SavedGamesLoadBackAlongWholeGames) {
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        core::seedGenerators(seed);
        State state = StateBuilder().build();
        while (true) {
            // Saving before the check for the end puts the finished state through the round trip
            // too.
            Map const map = state.save();
            State loaded;
            ASSERT_TRUE(loaded.load(map)) << seed;
            EXPECT_EQ(loaded.save(), map);
            EXPECT_EQ(loaded.getFirstFinalCapturerIndex(), -1);
            if (state.isOver()) {
                break;
            }
            state.applyRandomAction();
        }
    }
}

TEST(StateSerializationTest, BrokenMapsFailAndLeaveTheStateAlone) {
    // The cases below need at least four cards in the draw pile and one in the hand of seat 1.
    // Erasing an absent deck_collection_3, or clearing a bit of an empty hand, would leave the map
    // intact and the load would succeed.
    State const game = midGame(7, 24);
    Map const good = game.save();
    // Were the untouched map refused, the refusals below would prove nothing.
    ASSERT_TRUE(State().load(good));
    std::string const handKey = "player_state_1_collection";
    std::uint64_t const hand = std::stoull(good.at(handKey));
    std::uint64_t const deckCard = std::stoull(good.at("deck_collection_0"));

    // The 52 cards take bits 0 to 51, so 2^52 = 4503599627370496 is the first bit past them. The
    // value 3 sets bits 0 and 1, where a single card has exactly one. For the missing card, hand &
    // (hand - 1) clears the lowest set bit, as in 12 & 11 = 8, while hand | deckCard leaves the
    // card in the pile and adds it to the hand.
    struct Case {
        char const* what;
        std::function<void(Map&)> breakIt;
    } const cases[] = {
        {"missing type", [](Map& m) { m.erase("last_action_type"); }},
        {"missing seat 2 points", [](Map& m) { m.erase("player_state_2_points"); }},
        {"missing pile element", [](Map& m) { m.erase("deck_collection_3"); }},
        {"malformed number", [](Map& m) { m["player_state_0_points"] = "1.5x"; }},
        {"empty text", [](Map& m) { m["player_state_0_collection"] = ""; }},
        {"signed unsigned", [](Map& m) { m["deck_collection_size"] = "-1"; }},
        {"pile above capacity", [](Map& m) { m["deck_collection_size"] = "16"; }},
        {"discards above capacity",
         [](Map& m) { m["player_state_0_played_collection_size"] = "5"; }},
        {"melds above capacity", [](Map& m) { m["player_state_0_drel_collection_size"] = "4"; }},
        {"card without a bit", [](Map& m) { m["deck_collection_0"] = "0"; }},
        {"card with two bits", [](Map& m) { m["deck_collection_0"] = "3"; }},
        {"mask beyond the deck",
         [](Map& m) { m["player_state_3_captured_collection"] = "4503599627370496"; }},
        {"seat out of range", [](Map& m) { m["next_player_index"] = "4"; }},
        {"unknown ranking", [](Map& m) { m["player_state_1_ranking"] = "11"; }},
        {"unknown action type", [](Map& m) { m["last_action_type"] = "6"; }},
        {"card in two places", [&](Map& m) { m[handKey] = std::to_string(hand | deckCard); }},
        {"card missing", [&](Map& m) { m[handKey] = std::to_string(hand & (hand - 1)); }},
        {"points not a number", [](Map& m) { m["player_state_1_points"] = "nan"; }},
    };
    for (auto const& c : cases) {
        Map broken = good;
        c.breakIt(broken);
        // The target comes from another seed and length than the map, so a field written before
        // the error was found would differ from the copy taken here.
        State target = midGame(99, 5);
        State const before = target;
        EXPECT_FALSE(target.load(broken)) << c.what;
        EXPECT_TRUE(target == before) << c.what;
    }
}

TEST(StateSerializationTest, DealThatWinsAtOnceIsStoredAsOver) {
    // Ends at the first seed whose deal is already over; running out of seeds counts as a failure,
    // because nothing would have been checked.
    for (std::uint32_t seed = 1; seed < 5000; ++seed) {
        core::seedGenerators(seed);
        State state = StateBuilder().build();
        if (!state.isOver()) {
            continue;
        }
        EXPECT_EQ(state.save().at("next_player_index"), "4294967295");
        EXPECT_TRUE(state.getActions().empty());
        return;
    }
    FAIL() << "no deal that wins at once";
}

TEST(HandTablesTest, SizesCardCountsDistinctRowsAndInstantWins) {
    struct Table {
        std::span<std::uint64_t const> rows;
        std::size_t size;
        std::uint32_t cards;
        std::size_t winning;
    } const tables[] = {{HandTables::goodTenCardHands(), 1400, 10, 40},
                        {HandTables::strongTenCardHands(), 400, 10, 359},
                        {HandTables::goodNineCardHands(), 1200, 9, 4},
                        {HandTables::strongNineCardHands(), 600, 9, 459}};
    for (auto const& table : tables) {
        ASSERT_EQ(table.rows.size(), table.size);
        std::set<std::uint64_t> const distinct(table.rows.begin(), table.rows.end());
        EXPECT_EQ(distinct.size(), table.size);
        std::size_t winning = 0;
        for (std::uint64_t row : table.rows) {
            CardCollection const hand(row);
            EXPECT_EQ(hand.getMask(), row);
            EXPECT_EQ(hand.getSize(), table.cards);
            EXPECT_TRUE(!findSameRankCombinationCollection(hand).empty() ||
                        !findSameSuitCombinationCollection(hand).empty());
            // The count is exact, so changing a row can break it: 359 of the 400 strong ten-card
            // rows win, against 40 of the 1400 good ones.
            winning += canBomb(hand, CardCollection(), 0) ? 1 : 0;
        }
        EXPECT_EQ(winning, table.winning);
    }
}

} // namespace
} // namespace engine_kiro::drel
