/*
 * Measures the game rules by playing whole random games, by applying single moves to recorded
 * positions, and by counting the heap allocations of a move. The single-move benchmarks share one
 * recording, made on the first call of steps() and read-only afterwards. Each pass copies a
 * recorded position and moves the copy, so the recording can be replayed for as long as the
 * library asks.
 */
#include "bench/AllocationCounter.hpp"
#include "rules/core/RandomSeed.hpp"
#include "rules/drel/State.hpp"
#include "rules/drel/StateBuilder.hpp"

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

namespace {

using engine_kiro::drel::Action;
using engine_kiro::drel::State;
using engine_kiro::drel::StateBuilder;
using engine_kiro::drel::StateEvents;

// Whole games of random moves from fresh deals, the deal and the instant-win checks included.
void BM_RandomPlayout(benchmark::State& bench) {
    // Seeding on entry makes each call of this function start from the same sequence of deals and
    // moves, whatever ran before it.
    engine_kiro::core::seedGenerators(1);
    StateBuilder builder;
    std::int64_t moves = 0;
    for (auto _ : bench) {
        State state = builder.build();
        for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
            // A deal that is over after these checks plays no moves but still counts as a playout,
            // which lowers moves_per_game.
            state.checkInstantWin(seat);
        }
        while (!state.isOver()) {
            state.applyRandomAction();
            ++moves;
        }
        benchmark::DoNotOptimize(state);
    }
    bench.counters["playouts_per_second"] =
        benchmark::Counter(static_cast<double>(bench.iterations()), benchmark::Counter::kIsRate);
    bench.counters["moves_per_game"] =
        static_cast<double>(moves) / static_cast<double>(bench.iterations());
}
BENCHMARK(BM_RandomPlayout);

// Positions before each move of recorded random games, with the move that was made.
struct Step {
    State before;
    Action move;
};

std::vector<Step> recordSteps(int games) {
    engine_kiro::core::seedGenerators(2);
    std::vector<Step> steps;
    StateBuilder builder;
    for (int g = 0; g < games; ++g) {
        State state = builder.build();
        while (!state.isOver()) {
            // The copy has to come before the random move, which changes the state in place; the
            // move itself is known only afterwards, from getLastAction.
            State const before = state;
            state.applyRandomAction();
            steps.push_back({before, state.getLastAction()});
        }
    }
    return steps;
}

std::vector<Step> const& steps() {
    // The first call reseeds the shared generators and plays 300 games. Callers fetch the list
    // before their timing loop, so that cost stays out of the results.
    static std::vector<Step> const recorded = recordSteps(300);
    return recorded;
}

void BM_ApplyMove(benchmark::State& bench, bool withEvents) {
    auto const& all = steps();
    std::size_t i = 0;
    for (auto _ : bench) {
        Step const& step = all[i];
        i = i + 1 == all.size() ? 0 : i + 1;
        // The copy is timed along with the move. Both variants pay for it, so the gap between
        // their rates is the cost of building, filling and destroying the events.
        State state = step.before;
        if (withEvents) {
            StateEvents events;
            state.applyAction(step.move, events);
            benchmark::DoNotOptimize(events);
        } else {
            state.applyAction(step.move);
        }
        benchmark::DoNotOptimize(state);
    }
    bench.counters["moves_per_second"] =
        benchmark::Counter(static_cast<double>(bench.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(BM_ApplyMove, without_events, false);
BENCHMARK_CAPTURE(BM_ApplyMove, with_events, true);

// Heap allocations of applying one move without events, per action type; must be 0.
void BM_AllocationsPerMove(benchmark::State& bench) {
    auto const type = static_cast<Action::Type>(bench.range(0));
    std::vector<Step> chosen;
    // Filtering happens before the loop, so a pass only copies a position and applies its move.
    for (Step const& step : steps()) {
        if (step.move.getType() == type) {
            chosen.push_back(step);
        }
    }
    std::uint64_t allocations = 0;
    std::uint64_t applied = 0;
    std::size_t i = 0;
    for (auto _ : bench) {
        if (chosen.empty()) {
            break;
        }
        Step const& step = chosen[i];
        i = i + 1 == chosen.size() ? 0 : i + 1;
        State state = step.before;
        // Opened after the copy, so allocations made by copying the position are not charged to
        // the move. Even rare ones show: 2 allocations in 1000 moves give 0.002.
        drel::bench::AllocationScope scope;
        state.applyAction(step.move);
        allocations += scope.count();
        ++applied;
        benchmark::DoNotOptimize(state);
    }
    bench.SetLabel(engine_kiro::drel::getDescription(type));
    bench.counters["allocs_per_move"] =
        applied == 0 ? 0.0 : static_cast<double>(allocations) / static_cast<double>(applied);
    bench.counters["moves"] = static_cast<double>(applied);
}
// The range includes both ends, giving one run for each type value from 1 to 5; a type numbered
// outside it would not be measured.
BENCHMARK(BM_AllocationsPerMove)->DenseRange(1, 5);

// The random move itself (the search's playout step) must not allocate either.
void BM_AllocationsPerRandomMove(benchmark::State& bench) {
    auto const& all = steps();
    std::uint64_t allocations = 0;
    std::size_t i = 0;
    for (auto _ : bench) {
        // Positions were recorded only while the game was not over, so there is still a move to
        // make. The recorded move is ignored and a new random one is drawn.
        State state = all[i].before;
        i = i + 1 == all.size() ? 0 : i + 1;
        drel::bench::AllocationScope scope;
        state.applyRandomAction();
        allocations += scope.count();
        benchmark::DoNotOptimize(state);
    }
    bench.counters["allocs_per_move"] =
        static_cast<double>(allocations) / static_cast<double>(bench.iterations());
}
BENCHMARK(BM_AllocationsPerRandomMove);

} // namespace
