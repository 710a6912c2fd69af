/*
 * Checks that the hands re-dealt to hidden seats agree with what the public game gives away about
 * them. A table pairs a condition on the true position with a test of a hand, and seeded random
 * games supply the positions. The true hand and the re-dealt ones go through the same test: a true
 * hand that fails stops the run, because the fact itself would then be wrong, while failing
 * re-deals are counted and reported per fact at the end.
 */
#include "rules/drel/Capture.hpp"
#include "rules/drel/Combination.hpp"
#include "rules/drel/RandomizedNodeCreator.hpp"
#include "rules/drel/ai/HandInference.hpp"
#include "tests/rules/drel/SearchPositions.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace engine_kiro::drel::ai {
namespace {

bool holdsMeld(CardCollection const& hand) {
    return !findSameRankCombinationCollection(hand).empty() ||
           !findSameSuitCombinationCollection(hand).empty();
}

// Every card lying open on the table: discards, captured cards, melds and laid-off cards.
CardCollection openCards(State const& state) {
    CardCollection open;
    for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
        PlayerState const& player = state.getPlayerState(seat);
        // The shown hand of a burnt seat is left out. If it were added, that seat's own true hand
        // would overlap the open cards and the last fact would fail on it.
        open |= CardCollection(player.getPlayedCollection()) | player.getCapturedCollection() |
                player.getDrelCards() | player.getConsignedCollection();
    }
    return open;
}

// One fact the public game proves about the hand of a seat the viewer cannot see: whether it
// says anything in this position, and whether a re-dealt hand keeps it.
struct Fact {
    char const* name;
    std::function<bool(State const& truth, unsigned seat)> applies;
    // The hand is passed apart from the true state, so one function can judge the real hand and
    // any re-dealt one against the same public cards.
    std::function<bool(State const& truth, unsigned seat, CardCollection const& hand)> holds;
};

Fact const kFacts[] = {
    {"a burnt seat's hand was shown and stays as it is",
     [](State const& s, unsigned seat) {
         return s.getPlayerState(seat).getRanking() == PlayerRanking::Burnt;
     },
     [](State const& s, unsigned seat, CardCollection const& hand) {
         // For the true hand this compares the hand with itself, so only the re-deals are really
         // tested here.
         return hand == s.getPlayerState(seat).getCardCollection();
     }},
    {"a holder keeps partners for every captured card",
     [](State const& s, unsigned seat) {
         return !s.getPlayerState(seat).getCapturedCollection().isEmpty();
     },
     [](State const& s, unsigned seat, CardCollection const& hand) {
         return canCapture(hand, s.getPlayerState(seat).getCapturedCollection());
     }},
    {"a seat holds no card its last lay-off would have laid off",
     [](State const& s, unsigned seat) {
         return !s.getPublicLog().provedOutOfHand(seat).isEmpty();
     },
     [](State const& s, unsigned seat, CardCollection const& hand) {
         return !hand.intersects(s.getPublicLog().provedOutOfHand(seat));
     }},
    {"a seat that has shown holds no meld",
     [](State const& s, unsigned seat) { return s.getPlayerState(seat).hasShown(); },
     [](State const&, unsigned, CardCollection const& hand) { return !holdsMeld(hand); }},
    {"a seat still playing holds no hand that wins at once",
     [](State const& s, unsigned seat) { return !s.getPlayerState(seat).isFinished(); },
     [](State const& s, unsigned seat, CardCollection const& hand) {
         // The question is asked of a whole seat, not of a bare hand, so the hand under test goes
         // into a copy of the true seat and the state stays untouched.
         PlayerState player = s.getPlayerState(seat);
         player.setCardCollection(hand);
         return !player.canBomb();
     }},
    {"a card open on the table is in no hand", [](State const&, unsigned) { return true; },
     [](State const& s, unsigned, CardCollection const& hand) {
         return !hand.intersects(openCards(s));
     }},
};

// Every re-deal of every level keeps each fact in every position of many whole games where it
// says something: the plain re-deal (level 0, the yardstick) and the weighed one (levels 3 to
// 5, the hint, the coach).
TEST(ProvenFactsTest, NoReDealOfAnyLevelBreaksAFactThePublicGameProves) {
    struct Count {
        unsigned positions = 0;
        unsigned broken = 0;
    };
    // Runs parallel to kFacts, index for index, and takes its size from it, so a new fact gets its
    // counter without further changes.
    Count counts[std::size(kFacts)]{};
    std::minstd_rand& generator = core::RandomSeed::minimalStandard();
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        State state = testing::dealtState(seed);
        for (unsigned move = 0; !state.isOver(); ++move) {
            SeatView const view = SeatView::of(state);
            // Gives each position its own seed, such as 3012 for move 12 of game 3, as long as a
            // game stays under 1000 moves.
            core::RandomSeed::seed(seed * 1000 + move);
            State const worlds[] = {
                RandomizedNodeCreator::redeal(state), RandomizedNodeCreator::redeal(state),
                HandInference::deal(view, 16, generator), HandInference::deal(view, 16, generator)};
            for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
                if (seat == view.getSeat()) {
                    continue;
                }
                for (std::size_t f = 0; f < std::size(kFacts); ++f) {
                    if (!kFacts[f].applies(state, seat)) {
                        continue;
                    }
                    // The true hand keeps it: the fact is one the game proves.
                    ASSERT_TRUE(kFacts[f].holds(state, seat,
                                                state.getPlayerState(seat).getCardCollection()))
                        << kFacts[f].name << ", seed " << seed;
                    ++counts[f].positions;
                    // One seat in one position adds 1 to positions but up to 4 to broken, one for
                    // each world.
                    for (State const& world : worlds) {
                        bool const kept = kFacts[f].holds(
                            state, seat, world.getPlayerState(seat).getCardCollection());
                        counts[f].broken += kept ? 0 : 1;
                    }
                }
            }
            // Seeding again before the move keeps the course of the game independent of how many
            // random numbers the re-deals used up. Without it, a change to the dealing code would
            // also change which positions are visited.
            core::RandomSeed::seed(seed * 7 + move);
            state.applyRandomAction();
        }
    }
    for (std::size_t f = 0; f < std::size(kFacts); ++f) {
        // A fact that never applied would show no broken re-deals either, so each must have come
        // up more than 20 times for its zero to mean anything.
        EXPECT_GT(counts[f].positions, 20u) << kFacts[f].name;
        EXPECT_EQ(counts[f].broken, 0u)
            << kFacts[f].name << " in " << counts[f].positions << " positions";
    }
    core::RandomSeed::seedFromDevice();
}

} // namespace
} // namespace engine_kiro::drel::ai
