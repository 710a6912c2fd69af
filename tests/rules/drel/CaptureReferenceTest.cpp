#include "rules/drel/Capture.hpp"
#include "rules/drel/Combination.hpp"
#include "rules/drel/CombinationSearch.hpp"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using namespace engine_kiro::drel;
using engine_kiro::StaticVector;

// Whether the captured cards, in order, can each be given two hand cards of their own that make
// a three-card meld with them: every pair of every card is tried.
bool ownPairsExist(CardCollection hand, std::vector<Card> const& captured, std::size_t next = 0) {
    if (next == captured.size()) {
        return true;
    }
    for (Card first : hand) {
        for (Card second : hand) {
            if (!(first < second) ||
                !isCombination(CardCollection{captured[next], first, second})) {
                continue;
            }
            if (ownPairsExist(hand - CardCollection{first, second}, captured, next + 1)) {
                return true;
            }
        }
    }
    return false;
}

TEST(CaptureReferenceTest, CapturedCardsAreBackedExactlyWhenDisjointPairsExist) {
    std::minstd_rand random(11);
    int backed = 0;
    for (int deal = 0; deal < 3000; ++deal) {
        // Seven hand cards and one to three captured ones from a band of six ranks.
        unsigned low = 4 * (random() % 8);
        std::vector<unsigned> pool;
        for (unsigned value = low; value < low + 24; ++value) {
            pool.push_back(value);
        }
        std::vector<Card> captured;
        CardCollection hand;
        unsigned capturedCount = 1 + deal % 3;
        for (unsigned taken = 0; taken < 7 + capturedCount; ++taken) {
            std::size_t pick = random() % pool.size();
            Card card(pool[pick]);
            pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
            if (taken < capturedCount) {
                captured.push_back(card);
            } else {
                hand.add(card);
            }
        }
        StaticVector<Card, 3> list(captured.begin(), captured.end());
        bool expected = ownPairsExist(hand, captured);
        ASSERT_EQ(canCapture(hand, list), expected) << hand << " captured " << CardCollection(list);
        if (expected) {
            ++backed;
            // Backed captured cards always leave some arrangement that melds them all.
            EXPECT_GE(fragmentCombinations(hand, CardCollection(list),
                                           [](CardCollection const&) { return true; }),
                      0)
                << hand << " captured " << CardCollection(list);
        }
    }
    EXPECT_GT(backed, 300);
}

} // namespace
