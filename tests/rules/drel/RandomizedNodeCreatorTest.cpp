/*
 * Checks how the search re-deals the cards that the seat to move cannot see. Positions come from
 * seeded random games, are re-dealt many times, and each result is held against the original or
 * against rules that a believable hand must meet: partners for captured cards, no instant win, no
 * meld left after a show. The tests set the shared generator before re-dealing, so a failure
 * repeats. Two last tests cover the root node and a finished game.
 */
#include "rules/drel/RandomizedNodeCreator.hpp"

#include "rules/drel/Capture.hpp"
#include "rules/drel/Combination.hpp"
#include "tests/rules/drel/SearchPositions.hpp"

#include <gtest/gtest.h>

namespace engine_kiro::drel {
namespace {

using testing::dealtState;
using testing::findPosition;

unsigned toMove(State const& state) {
    return static_cast<unsigned>(state.getNextPlayerIndex());
}

// Everything the seat to move may see is left as it is, and the cards it cannot see are only
// moved around among the same places, with the same counts.
void expectConsistentRedeal(State const& before, State const& after) {
    unsigned const me = toMove(before);
    // A failed ASSERT leaves only this helper, not the calling test, which goes on with its next
    // checks.
    ASSERT_EQ(after.getDeckCollection().size(), before.getDeckCollection().size());
    // A set of cards cannot show duplicates, so the number of cards is kept beside it. Only both
    // together prove that each card lies in one place.
    CardCollection everything(after.getDeckCollection());
    unsigned total = after.getDeckCollection().size();
    // For the seat to move, the unseen cards are the deck and the hands of the other seats;
    // captured, played and laid down cards are compared one by one below.
    CardCollection unseenBefore(before.getDeckCollection());
    CardCollection unseenAfter(after.getDeckCollection());
    for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
        PlayerState const& was = before.getPlayerState(seat);
        PlayerState const& is = after.getPlayerState(seat);
        EXPECT_EQ(is.getCardCollection().getSize(), was.getCardCollection().getSize());
        EXPECT_EQ(is.getCapturedCollection(), was.getCapturedCollection());
        EXPECT_EQ(is.getPlayedCollection(), was.getPlayedCollection());
        EXPECT_EQ(is.getDrelCollection(), was.getDrelCollection());
        EXPECT_EQ(is.getConsignedCollection(), was.getConsignedCollection());
        EXPECT_EQ(is.getPoints(), was.getPoints());
        // The seat's own hand must come back card for card; the other hands only have to keep
        // their size.
        if (seat == me) {
            EXPECT_EQ(is.getCardCollection(), was.getCardCollection());
        } else {
            unseenBefore |= was.getCardCollection();
            unseenAfter |= is.getCardCollection();
        }
        CardCollection const placed = is.getCardCollection() | is.getCapturedCollection() |
                                      CardCollection(is.getPlayedCollection()) | is.getDrelCards() |
                                      is.getConsignedCollection();
        // Tested before the seat's cards are merged in, since after the union an overlap with the
        // deck or an earlier seat could not be seen.
        EXPECT_FALSE(everything.intersects(placed));
        everything |= placed;
        total += placed.getSize();
    }
    // Equal sets mean that the re-deal brought in no card that was already visible and lost none
    // of the hidden ones.
    EXPECT_EQ(unseenAfter, unseenBefore);
    EXPECT_EQ(everything, CardCollection::fullDeck());
    EXPECT_EQ(total, 52u);
    EXPECT_EQ(after.getNextPlayerIndex(), before.getNextPlayerIndex());
    EXPECT_EQ(after.getLastPlayerIndex(), before.getLastPlayerIndex());
}

TEST(RandomizedNodeCreatorTest, FreshDealIsRedealtFromOneShuffle) {
    State const state = dealtState(11);
    ASSERT_FALSE(state.isOver());
    core::RandomSeed::seed(4);
    unsigned changed = 0;
    for (int i = 0; i < 50; ++i) {
        State const redealt = RandomizedNodeCreator::redeal(state);
        expectConsistentRedeal(state, redealt);
        // The next seat stands for the others; the modulus wraps from the last seat to seat 0.
        unsigned const other = (toMove(state) + 1) % State::kPlayerCount;
        if (redealt.getPlayerState(other).getCardCollection() !=
            state.getPlayerState(other).getCardCollection()) {
            ++changed;
        }
    }
    // Each of the 50 shuffles must give that seat a new hand. Getting the true one back by chance
    // is so unlikely that a single match points to a hand that was not shuffled.
    EXPECT_EQ(changed, 50u);
}

TEST(RandomizedNodeCreatorTest, HoldersKeepPartnersForTheirCapturedCards) {
    // Positions in the middle of games where some other seat holds one or two captured cards.
    for (unsigned held : {1u, 2u}) {
        auto const position = findPosition([held](State const& s) {
            for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
                // The seat to move is left out because its hand is not re-dealt, so its captured
                // cards would test nothing.
                if (seat != toMove(s) &&
                    s.getPlayerState(seat).getCapturedCollection().getSize() == held) {
                    return true;
                }
            }
            return false;
        });
        ASSERT_TRUE(position.has_value()) << held;
        core::RandomSeed::seed(17);
        for (int i = 0; i < 200; ++i) {
            State const redealt = RandomizedNodeCreator::redeal(*position);
            expectConsistentRedeal(*position, redealt);
            for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
                PlayerState const& player = redealt.getPlayerState(seat);
                if (seat == toMove(redealt) || player.getCapturedCollection().isEmpty()) {
                    continue;
                }
                // The captured cards are public, so the new hand must be able to complete melds
                // with them, as the true hand had to when the cards were taken.
                EXPECT_TRUE(canCapture(player.getCardCollection(), player.getCapturedCollection()))
                    << "seat " << seat;
                EXPECT_FALSE(player.canBomb()) << "seat " << seat;
            }
        }
    }
}

TEST(RandomizedNodeCreatorTest, NoSeatStillPlayingIsDealtAnInstantWin) {
    // An opponent that has laid melds down needs few cards in hand to win at once, so a
    // careless re-deal would often hand it one.
    auto const position = findPosition([](State const& s) {
        for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
            PlayerState const& player = s.getPlayerState(seat);
            // These bounds pick a seat close to winning: melds already shown, at least six cards
            // in them, and at least three cards still in hand that could form another.
            if (seat != toMove(s) && !player.isFinished() && player.hasShown() &&
                player.getCardCollection().getSize() >= 3 && player.getDrelCards().getSize() >= 6) {
                return true;
            }
        }
        return false;
    });
    ASSERT_TRUE(position.has_value());
    core::RandomSeed::seed(23);
    for (int i = 0; i < 300; ++i) {
        State const redealt = RandomizedNodeCreator::redeal(*position);
        expectConsistentRedeal(*position, redealt);
        for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
            PlayerState const& player = redealt.getPlayerState(seat);
            // Finished seats are left out because the rule concerns only those that can still win.
            if (seat != toMove(redealt) && !player.isFinished()) {
                EXPECT_FALSE(player.canBomb()) << "seat " << seat;
            }
        }
    }
}

// Either kind of meld is enough: cards of one rank, or a run in one suit.
bool holdsMeld(CardCollection const& hand) {
    return !findSameRankCombinationCollection(hand).empty() ||
           !findSameSuitCombinationCollection(hand).empty();
}

// A burnt seat counts as well as one that has shown, since for both the hand is known to hold no
// meld.
bool revealed(PlayerState const& player) {
    return player.hasShown() || player.getRanking() == PlayerRanking::Burnt;
}

// After a show (or a burn) what is left of a hand holds no meld; a plain shuffle of the unseen
// cards gives such a hand one about one time in nine, so every position where another seat has
// shown with a few cards left is re-dealt many times.
TEST(RandomizedNodeCreatorTest, ASeatThatHasShownIsNeverDealtAMeld) {
    unsigned positions = 0;
    unsigned checked = 0;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        State state = dealtState(seed);
        while (!state.isOver()) {
            for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
                PlayerState const& player = state.getPlayerState(seat);
                // Hands of fewer than three cards are skipped, as they could not hold a meld
                // however they were dealt.
                if (seat == toMove(state) || !revealed(player) ||
                    player.getCardCollection().getSize() < 3) {
                    continue;
                }
                // What the test knows and no player sees: the true hand agrees.
                ASSERT_FALSE(holdsMeld(player.getCardCollection()));
                ++positions;
                core::RandomSeed::seed(seed * 100 + positions);
                // At one chance in nine, a plain shuffle would get through 40 re-deals without a
                // meld only about once in a hundred times, and more than 20 positions are tried.
                for (int i = 0; i < 40; ++i) {
                    State const redealt = RandomizedNodeCreator::redeal(state);
                    EXPECT_FALSE(holdsMeld(redealt.getPlayerState(seat).getCardCollection()))
                        << "seed " << seed << " seat " << seat;
                    ++checked;
                }
            }
            // The re-deals have used the generator, so it is set again before the game moves on.
            // With seed 2 and five positions so far, the re-deals ran from 205 and the move runs
            // from 19.
            core::RandomSeed::seed(seed * 7 + static_cast<std::uint32_t>(positions));
            state.applyRandomAction();
        }
    }
    EXPECT_GT(positions, 20u);
    // Follows from the bound above: 21 positions with 40 re-deals each give 840 checks.
    EXPECT_GT(checked, 800u);
}

TEST(RandomizedNodeCreatorTest, RootCarriesTheLastMoveAndMover) {
    auto const position = findPosition([](State const& s) { return s.getLastPlayerIndex() == 2; });
    ASSERT_TRUE(position.has_value());
    SearchNode const root = RandomizedNodeCreator().createNode(*position);
    EXPECT_TRUE(root.isRoot());
    // The node's player is the one who made the last move, here seat 2, and not the seat to move
    // next.
    EXPECT_EQ(root.getPlayerIndex(), 2u);
    EXPECT_EQ(root.getAction().hash(), position->getLastAction().hash());
    // A new root starts with no children and no actions.
    EXPECT_EQ(root.getChildrenCount(), 0u);
    EXPECT_EQ(root.getActionCount(), 0u);
}

TEST(RandomizedNodeCreatorTest, FinishedGameIsLeftAlone) {
    State game = dealtState(3);
    while (!game.isOver()) {
        game.applyRandomAction();
    }
    // With the game over there is no seat to re-deal for, so the state must come back equal.
    EXPECT_TRUE(RandomizedNodeCreator::redeal(game) == game);
}

} // namespace
} // namespace engine_kiro::drel
