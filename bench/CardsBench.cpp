/*
 * Times meld and capture queries on card hands and reports how many heap allocations one call
 * makes. Each benchmark gives runOver a list of dealt hands and a lambda holding the query.
 * runOver times the lambda over the deals in rotation, then allocationsPerCall walks the list once
 * more outside the timing. A list is dealt on first use and shared by the benchmarks that follow.
 */
#include "bench/AllocationCounter.hpp"
#include "rules/drel/Capture.hpp"
#include "rules/drel/CombinationSearch.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <random>
#include <vector>

namespace {

using engine_kiro::drel::Card;
using engine_kiro::drel::CardCollection;

struct Deal {
    CardCollection hand;
    CardCollection captured;
};

// Hands of `size` cards drawn from `pool` by a fixed-seed shuffle; with `captureOne` the last
// card drawn is taken as captured, as after a capture.
std::vector<Deal> dealHands(CardCollection pool, std::size_t size, bool captureOne,
                            std::size_t count) {
    // The standard fixes this generator's sequence but not how std::shuffle uses it, so hands
    // repeat between runs with one standard library and may differ with another.
    std::minstd_rand random(20240613u);
    std::vector<Card> cards(pool.begin(), pool.end());
    std::vector<Deal> deals;
    deals.reserve(count);
    while (deals.size() < count) {
        // Shuffles the order the previous deal left. Each pool card is still there once, so the
        // first `size` cards are distinct; `size` must not exceed the pool, as the index below is
        // unchecked.
        std::shuffle(cards.begin(), cards.end(), random);
        Deal deal;
        for (std::size_t index = 0; index < size; ++index) {
            deal.hand.add(cards[index]);
        }
        if (captureOne) {
            deal.captured.add(cards[size - 1]);
            // The captured card leaves the hand, so a draw of 10 ends as 9 in hand and 1 captured.
            deal.hand.remove(cards[size - 1]);
        }
        deals.push_back(deal);
    }
    return deals;
}

// Ranks 3 to 7 of every suit: hands dealt from them are full of overlapping melds.
CardCollection crowdedPool() {
    CardCollection pool;
    // The rank is value / 4 + 1, so 8 to 27 gives 20 cards and a ten-card draw takes half of them.
    for (unsigned value = 2 * 4; value < 7 * 4; ++value) {
        pool.add(Card(value));
    }
    return pool;
}

std::vector<Deal> const& dealtHands() {
    static std::vector<Deal> const deals = dealHands(CardCollection::fullDeck(), 10, false, 4096);
    return deals;
}

std::vector<Deal> const& crowdedHands() {
    static std::vector<Deal> const deals = dealHands(crowdedPool(), 10, true, 4096);
    return deals;
}

// The timing loop itself may allocate now and then, so allocations are counted over one separate
// pass through every deal.
template <class Work> double allocationsPerCall(std::vector<Deal> const& deals, Work& work) {
    // The counter is process-wide, so allocations by another thread during this pass would be
    // counted too.
    drel::bench::AllocationScope scope;
    for (Deal const& deal : deals) {
        benchmark::DoNotOptimize(work(deal));
    }
    return static_cast<double>(scope.count()) / static_cast<double>(deals.size());
}

template <class Work>
void runOver(benchmark::State& state, std::vector<Deal> const& deals, Work&& work) {
    std::size_t next = 0;
    for (auto _ : state) {
        Deal const& deal = deals[next];
        // Wraps from the last deal to the first, here from 4095 to 0; the list must not be empty.
        next = (next + 1) % deals.size();
        benchmark::DoNotOptimize(work(deal));
    }
    auto calls = static_cast<double>(state.iterations());
    state.counters["calls_per_second"] = benchmark::Counter(calls, benchmark::Counter::kIsRate);
    state.counters["allocs_per_call"] = allocationsPerCall(deals, work);
}

void CanBombDealtHands(benchmark::State& state) {
    runOver(state, dealtHands(), [](Deal const& deal) {
        return engine_kiro::drel::canBomb(deal.hand, deal.captured, 0);
    });
}
BENCHMARK(CanBombDealtHands);

void CanBombCrowdedHands(benchmark::State& state) {
    runOver(state, crowdedHands(), [](Deal const& deal) {
        return engine_kiro::drel::canBomb(deal.hand, deal.captured, 0);
    });
}
BENCHMARK(CanBombCrowdedHands);

void FragmentCombinationsDealtHands(benchmark::State& state) {
    runOver(state, dealtHands(), [](Deal const& deal) {
        unsigned melds = 0;
        // The callback returns true for each meld, since the incremented count is nonzero until it
        // wraps.
        return engine_kiro::drel::fragmentCombinations(
                   deal.hand, deal.captured, [&](CardCollection const&) { return ++melds != 0; }) +
               static_cast<int>(melds);
    });
}
BENCHMARK(FragmentCombinationsDealtHands);

void FragmentCombinationsCrowdedHands(benchmark::State& state) {
    runOver(state, crowdedHands(), [](Deal const& deal) {
        unsigned melds = 0;
        return engine_kiro::drel::fragmentCombinations(
                   deal.hand, deal.captured, [&](CardCollection const&) { return ++melds != 0; }) +
               static_cast<int>(melds);
    });
}
BENCHMARK(FragmentCombinationsCrowdedHands);

void CanCaptureDealtHands(benchmark::State& state) {
    runOver(state, dealtHands(), [](Deal const& deal) {
        // The card after the hand's highest, as if the previous seat had just discarded it.
        Card offered((deal.hand.getLastCard().getValue() + 1) % 52);
        // The removal matters when the highest card is 51: the offered card wraps to 0, which the
        // hand may already hold.
        return engine_kiro::drel::canCapture(deal.hand - CardCollection{offered}, offered);
    });
}
BENCHMARK(CanCaptureDealtHands);

} // namespace
