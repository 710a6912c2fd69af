/*
 * Compares the meld search with a slow exhaustive one on seeded random deals. crowdedDeals() makes
 * the hands, ExhaustiveSplit lists every valid meld and tries all disjoint selections, and the
 * results must match those of fragmentCombinations() and canBomb(). A second test checks the melds
 * that the search reports. Captured cards must all end up in melds, which is why some deals have
 * no solution.
 */
#include "rules/core/CardDescription.hpp"
#include "rules/drel/CombinationSearch.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <random>
#include <vector>

namespace {

using namespace engine_kiro::drel;
using engine_kiro::getDescription;

// The best any split into disjoint melds can do, found by trying every meld of every subset.
struct Reference {
    // Both stay at -1 when no split places all the captured cards.
    int fewestPoints = -1;
    int mostCardsInMelds = -1;
};

class ExhaustiveSplit {
  public:
    ExhaustiveSplit(CardCollection hand, CardCollection captured)
        : all_((hand | captured).getMask()), captured_(captured.getMask()) {
        std::vector<std::uint64_t> bits;
        // Takes the cards apart one bit at a time: rest & (~rest + 1) is the lowest set bit, and
        // rest & (rest - 1) clears it. For binary 1100 this yields 0100 and then 1000.
        for (std::uint64_t rest = all_; rest != 0; rest &= rest - 1) {
            bits.push_back(rest & (~rest + 1));
        }
        // Ten cards give 1024 subsets. The 32-bit shift limits this to fewer than 32 cards.
        for (std::uint32_t subset = 0; subset < (1u << bits.size()); ++subset) {
            std::uint64_t mask = 0;
            for (std::size_t index = 0; index < bits.size(); ++index) {
                if ((subset >> index) & 1u) {
                    mask |= bits[index];
                }
            }
            CardCollection meld(mask);
            // Each captured card needs two hand cards beside it, so a meld with one captured card
            // has at least three cards and a meld with two at least six.
            if (isCombination(meld) &&
                meld.getSize() >= 3 * CardCollection(mask & captured_).getSize()) {
                melds_.push_back(mask);
            }
        }
    }

    Reference solve() {
        visit(all_, 0);
        return best_;
    }

  private:
    void visit(std::uint64_t remaining, std::size_t from) {
        // A split counts only once no captured card is left over. Otherwise the search just goes
        // on, since a later meld may still take it.
        if ((remaining & captured_) == 0) {
            int points = static_cast<int>(calculatePoints(CardCollection(remaining)));
            int placed = std::popcount(all_ & ~remaining);
            if (best_.fewestPoints < 0 || points < best_.fewestPoints) {
                best_.fewestPoints = points;
            }
            // Fewest points and most cards are tracked apart, as they may come from different
            // splits.
            best_.mostCardsInMelds = std::max(best_.mostCardsInMelds, placed);
        }
        // Starting at from keeps the chosen melds in list order, so each selection is visited once
        // and not in every permutation.
        for (std::size_t index = from; index < melds_.size(); ++index) {
            if ((melds_[index] & remaining) == melds_[index]) {
                visit(remaining & ~melds_[index], index + 1);
            }
        }
    }

    std::uint64_t all_;
    std::uint64_t captured_;
    std::vector<std::uint64_t> melds_;
    Reference best_;
};

// Ten cards from a narrow band of ranks, the first 0 to 3 of them captured: hands full of
// overlapping groups and runs.
std::vector<std::pair<CardCollection, CardCollection>> crowdedDeals(unsigned count) {
    std::minstd_rand random(7);
    std::vector<std::pair<CardCollection, CardCollection>> deals;
    for (unsigned deal = 0; deal < count; ++deal) {
        std::vector<unsigned> pool;
        // Four cards to a rank make this a band of six ranks. The highest start is 24, so values
        // end at 47 and stay within the deck.
        unsigned low = 4 * (random() % 7);
        for (unsigned value = low; value < low + 24; ++value) {
            pool.push_back(value);
        }
        CardCollection hand;
        CardCollection captured;
        unsigned capturedCount = deal % 4;
        for (unsigned taken = 0; taken < 10; ++taken) {
            std::size_t pick = random() % pool.size();
            (taken < capturedCount ? captured : hand).add(Card(pool[pick]));
            // Removing the picked value keeps a card from being dealt twice.
            pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
        }
        deals.emplace_back(hand, captured);
    }
    return deals;
}

TEST(CombinationSearchReferenceTest, FewestPointsAndInstantWinsMatchAnExhaustiveSplit) {
    for (auto const& [hand, captured] : crowdedDeals(3000)) {
        Reference reference = ExhaustiveSplit(hand, captured).solve();
        int points =
            fragmentCombinations(hand, captured, [](CardCollection const&) { return true; });
        ASSERT_EQ(points, reference.fewestPoints)
            << getDescription(hand) << " captured " << getDescription(captured);
        for (unsigned laidDown = 0; laidDown <= 9; ++laidDown) {
            // The test for -1 must come first: cast to unsigned it would become a huge number and
            // pass the comparison with 9.
            bool reachable = reference.mostCardsInMelds >= 0 &&
                             static_cast<unsigned>(reference.mostCardsInMelds) + laidDown >= 9;
            ASSERT_EQ(canBomb(hand, captured, laidDown), reachable)
                << getDescription(hand) << " captured " << getDescription(captured) << " + "
                << laidDown;
        }
    }
}

TEST(CombinationSearchReferenceTest, ReportedMeldsAreValidAndLeaveThePointsReturned) {
    for (auto const& deal : crowdedDeals(500)) {
        CardCollection const hand = deal.first;
        CardCollection const captured = deal.second;
        CardCollection inMelds;
        int points = fragmentCombinations(hand, captured, [&](CardCollection const& meld) {
            EXPECT_TRUE(isCombination(meld)) << getDescription(meld);
            // Checked before the meld is added, or it would always overlap with itself.
            EXPECT_FALSE(inMelds.intersects(meld));
            EXPECT_GE(meld.getSize(), 3 * (meld & captured).getSize());
            inMelds |= meld;
            return true;
        });
        // A negative result means the captured cards cannot all be placed, so there is no
        // arrangement to verify.
        if (points < 0) {
            continue;
        }
        EXPECT_TRUE(inMelds.containsAll(captured));
        EXPECT_EQ(static_cast<unsigned>(points), calculatePoints((hand | captured) - inMelds));
    }
}

} // namespace
