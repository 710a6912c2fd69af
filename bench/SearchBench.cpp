#include "bench/AllocationCounter.hpp"
#include "rules/core/RandomSeed.hpp"
#include "rules/drel/AiDifficulty.hpp"
#include "rules/drel/AiFactory.hpp"
#include "rules/drel/StateBuilder.hpp"
#include "rules/drel/ai/HandInference.hpp"
#include "rules/drel/ai/PlayoutPolicy.hpp"
#include "rules/drel/ai/RootBandit.hpp"
#include "rules/drel/ai/SeatView.hpp"
#include "rules/drel/ai/StrongLevel.hpp"
#include "rules/drel/ai/StrongSearch.hpp"
#include "rules/drel/ai/WorldTree.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>
#include <vector>

namespace {

using engine_kiro::core::RandomSeed;
using engine_kiro::drel::AiDecision;
using engine_kiro::drel::AiDifficulty;
using engine_kiro::drel::Parameter;
using engine_kiro::drel::RandomizedNodeCreator;
using engine_kiro::drel::SearchBackpropagation;
using engine_kiro::drel::SearchFinalSelection;
using engine_kiro::drel::SearchSelection;
using engine_kiro::drel::SearchTree;
using engine_kiro::drel::State;
using engine_kiro::drel::StateBuilder;

// The first decisions of seeded deals that did not end at once.
std::vector<State> firstDecisions(unsigned count) {
    std::vector<State> states;
    for (std::uint32_t seed = 1; states.size() < count; ++seed) {
        RandomSeed::seed(seed);
        State state = StateBuilder().build();
        for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
            state.checkInstantWin(seat);
        }
        if (!state.isOver()) {
            states.push_back(state);
        }
    }
    return states;
}

// The first decisions of seeded deals, handed out one after another, round and round.
class DecisionsInTurn {
  public:
    explicit DecisionsInTurn(unsigned count = 16) : states_(firstDecisions(count)) {}
    State const& next() {
        State const& state = states_[next_];
        next_ = (next_ + 1) % states_.size();
        return state;
    }
    State const& first() const { return states_.front(); }

  private:
    std::vector<State> states_;
    std::size_t next_ = 0;
};

// How many of `unit` a run made a second ("<unit>s_per_second") and the heap allocations of each
// ("allocs_per_<unit>").
void reportRate(benchmark::State& bench, std::string const& unit, std::uint64_t count,
                std::uint64_t allocations) {
    bench.counters[unit + "s_per_second"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsRate);
    bench.counters["allocs_per_" + unit] =
        static_cast<double>(allocations) / static_cast<double>(std::max<std::uint64_t>(count, 1));
}

double percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    std::size_t const index =
        static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

// How far a run went past its budget: the median and the 99th percentile.
void reportOverruns(benchmark::State& bench, std::vector<double> const& overruns) {
    bench.counters["overrun_median_ms"] = percentile(overruns, 0.5);
    bench.counters["overrun_p99_ms"] = percentile(overruns, 0.99);
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// One thread's search speed: iterations of single trees on the first decision of dealt games,
// with the time budget out of reach so the iteration cap decides.
void BM_SearchIterations(benchmark::State& bench) {
    std::uint32_t const cap = static_cast<std::uint32_t>(bench.range(0));
    DecisionsInTurn states;
    RandomizedNodeCreator const creator;
    std::uint64_t iterations = 0;
    std::uint64_t allocations = 0;
    for (auto _ : bench) {
        SearchTree tree(cap, 1000000, SearchSelection(2.0f), SearchBackpropagation(),
                        SearchFinalSelection());
        drel::bench::AllocationScope scope;
        benchmark::DoNotOptimize(tree.computeAction(creator.createNode(states.next())));
        allocations += scope.count();
        iterations += tree.getIterationCount();
    }
    reportRate(bench, "iteration", iterations, allocations);
}
BENCHMARK(BM_SearchIterations)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);

// Random play-outs from the first decision to the end of the game.
void BM_Playouts(benchmark::State& bench) {
    DecisionsInTurn states;
    std::uint64_t moves = 0;
    std::uint64_t allocations = 0;
    for (auto _ : bench) {
        State state = states.next();
        drel::bench::AllocationScope scope;
        while (!state.isTerminal()) {
            state.applyRandomAction();
            ++moves;
        }
        allocations += scope.count();
        benchmark::DoNotOptimize(state);
    }
    bench.counters["playouts_per_second"] =
        benchmark::Counter(static_cast<double>(bench.iterations()), benchmark::Counter::kIsRate);
    bench.counters["moves_per_playout"] =
        static_cast<double>(moves) / static_cast<double>(bench.iterations());
    bench.counters["allocs_per_move"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<std::uint64_t>(moves, 1));
}
BENCHMARK(BM_Playouts);

void BM_Redeal(benchmark::State& bench) {
    DecisionsInTurn states;
    for (auto _ : bench) {
        benchmark::DoNotOptimize(RandomizedNodeCreator::redeal(states.next()));
    }
    bench.counters["redeals_per_second"] =
        benchmark::Counter(static_cast<double>(bench.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Redeal);

// The wall time of a whole computer move (four jobs, their trees and the vote) against the
// discard budget of a difficulty level: how far past the budget the move arrives.
// The wall time of a whole plain-search discard (four jobs) past budgets of 25 to 500 ms.
void BM_ComputeActionsOverrun(benchmark::State& bench) {
    std::chrono::milliseconds const budget(bench.range(0));
    Parameter const parameter = Parameter::forBudget(budget);
    DecisionsInTurn states;
    std::vector<double> overruns;
    for (auto _ : bench) {
        auto const start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(
            engine_kiro::drel::makeTreeBuilder(parameter).computeActions(states.next()));
        overruns.push_back(millisecondsSince(start) - static_cast<double>(budget.count()));
    }
    bench.counters["budget_ms"] = static_cast<double>(budget.count());
    reportOverruns(bench, overruns);
}
BENCHMARK(BM_ComputeActionsOverrun)
    ->Arg(25)
    ->Arg(50)
    ->Arg(250)
    ->Arg(500)
    ->Iterations(24)
    ->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// One tree of a level-3 discard (62 ms) on one thread, including making and freeing its
// nodes: the part of a move's overrun that a single search contributes.
void BM_TreeOverrun(benchmark::State& bench) {
    std::int64_t const budget = bench.range(0);
    DecisionsInTurn states;
    RandomizedNodeCreator const creator;
    std::vector<double> overruns;
    for (auto _ : bench) {
        auto const start = std::chrono::steady_clock::now();
        {
            SearchTree tree(50000, budget, SearchSelection(2.0f), SearchBackpropagation(),
                            SearchFinalSelection());
            benchmark::DoNotOptimize(tree.computeAction(creator.createNode(states.next())));
        }
        overruns.push_back(millisecondsSince(start) - static_cast<double>(budget));
    }
    reportOverruns(bench, overruns);
}
BENCHMARK(BM_TreeOverrun)->Arg(8)->Arg(62)->Iterations(40)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

using engine_kiro::drel::ai::HandInference;
using engine_kiro::drel::ai::PlayoutPolicy;
using engine_kiro::drel::ai::RootBandit;
using engine_kiro::drel::ai::RootMoveStats;
using engine_kiro::drel::ai::SeatView;
using engine_kiro::drel::ai::StrongLevel;
using engine_kiro::drel::ai::StrongSearch;
using engine_kiro::drel::ai::WorldTree;

// One thread's speed in the search of levels 4 and 5: iterations of one world's tree (with its
// rule-of-thumb play-outs) on the first decision of dealt games, and the heap allocations per
// iteration once the tree's arena has grown (the first tree of the run warms it).
void BM_WorldTreeIterations(benchmark::State& bench) {
    auto const cap = static_cast<std::uint32_t>(bench.range(0));
    DecisionsInTurn states;
    WorldTree tree(
        StrongLevel::settings(5, Parameter::forBudget(std::chrono::milliseconds(500))).tree);
    tree.reserve(65536);
    std::minstd_rand& generator = RandomSeed::minimalStandard();
    WorldTree::Stop const stop = [cap](std::uint32_t iterations) { return iterations >= cap; };
    tree.search(states.first(), stop, generator);
    std::uint64_t iterations = 0;
    std::uint64_t allocations = 0;
    for (auto _ : bench) {
        State const world = RandomizedNodeCreator::redeal(states.next());
        drel::bench::AllocationScope scope;
        benchmark::DoNotOptimize(tree.search(world, stop, generator));
        allocations += scope.count();
        iterations += tree.getIterationCount();
    }
    reportRate(bench, "iteration", iterations, allocations);
}
BENCHMARK(BM_WorldTreeIterations)->Arg(2000)->Unit(benchmark::kMillisecond);

// One root search of the bandit per benchmark iteration, on the first decisions in turn:
// `search(view, moves)` runs it and returns the heap allocations it counted; the play-outs come
// from the bandit.
template <class Search>
void benchRootSearches(benchmark::State& bench, RootBandit const& bandit, Search&& search) {
    DecisionsInTurn states;
    std::uint64_t iterations = 0;
    std::uint64_t allocations = 0;
    for (auto _ : bench) {
        SeatView const view = SeatView::of(states.next());
        allocations += search(view, view.getMaskedState().getActions());
        iterations += bandit.getIterationCount();
    }
    reportRate(bench, "playout", iterations, allocations);
}

// The bandit over the seat's own move on 128 weighed worlds shared out by the upper confidence
// bound (the arena's flat=W search): play-outs per second on one thread, and allocations per
// play-out once the worlds are dealt.
void BM_RootBanditIterations(benchmark::State& bench) {
    auto const cap = static_cast<std::uint32_t>(bench.range(0));
    StrongSearch::Settings const settings =
        StrongLevel::settings(5, Parameter::forBudget(std::chrono::milliseconds(500)));
    std::minstd_rand& generator = RandomSeed::minimalStandard();
    RootBandit bandit(settings.tree);
    RootBandit::Stop const stop = [cap](std::uint32_t iterations) { return iterations >= cap; };
    benchRootSearches(
        bench, bandit,
        [&](SeatView const& view, std::vector<engine_kiro::drel::Action> const& moves) {
            std::vector<State> worlds;
            for (std::uint32_t i = 0; i < settings.flatWorlds; ++i) {
                worlds.push_back(HandInference::deal(view, settings.dealCandidates, generator));
            }
            drel::bench::AllocationScope scope;
            benchmark::DoNotOptimize(bandit.search(moves, worlds, stop, generator));
            return scope.count();
        });
}
BENCHMARK(BM_RootBanditIterations)->Arg(4000)->Unit(benchmark::kMillisecond);

// The paired race of levels 4 and 5: every move played out on the same fresh weighed world each
// round, beaten moves dropped. Play-outs per second on one thread and heap allocations per
// play-out, dealing the worlds included.
void BM_PairedRaceIterations(benchmark::State& bench) {
    auto const cap = static_cast<std::uint32_t>(bench.range(0));
    StrongSearch::Settings const settings =
        StrongLevel::settings(5, Parameter::forBudget(std::chrono::milliseconds(500)));
    std::minstd_rand& generator = RandomSeed::minimalStandard();
    RootBandit bandit(settings.tree, settings.raceConfidence);
    RootBandit::Stop const stop = [cap](std::uint32_t iterations) { return iterations >= cap; };
    benchRootSearches(
        bench, bandit,
        [&](SeatView const& view, std::vector<engine_kiro::drel::Action> const& moves) {
            RootBandit::DealWorld const deal = [&] {
                return HandInference::deal(view, settings.dealCandidates, generator,
                                           settings.weights);
            };
            drel::bench::AllocationScope scope;
            benchmark::DoNotOptimize(bandit.searchPaired(moves, deal, stop, generator));
            return scope.count();
        });
}
BENCHMARK(BM_PairedRaceIterations)->Arg(4000)->Unit(benchmark::kMillisecond);

// Rule-of-thumb play-outs from the first decision to the end of the game.
void BM_GuidedPlayouts(benchmark::State& bench) {
    DecisionsInTurn states;
    PlayoutPolicy const policy(0.1f);
    std::minstd_rand& generator = RandomSeed::minimalStandard();
    std::uint64_t allocations = 0;
    for (auto _ : bench) {
        State state = states.next();
        drel::bench::AllocationScope scope;
        policy.playToEnd(state, generator);
        allocations += scope.count();
        benchmark::DoNotOptimize(state);
    }
    reportRate(bench, "playout", bench.iterations(), allocations);
}
BENCHMARK(BM_GuidedPlayouts);

// A re-deal weighed against the public game, with 16 candidates as level 5 draws them.
void BM_InferredDeal(benchmark::State& bench) {
    DecisionsInTurn states;
    std::minstd_rand& generator = RandomSeed::minimalStandard();
    for (auto _ : bench) {
        benchmark::DoNotOptimize(HandInference::deal(SeatView::of(states.next()), 16, generator));
    }
}
BENCHMARK(BM_InferredDeal);

// Re-deal time per position over the positions of whole games played by the rule of thumb (with
// its slips, so shows, captures, lay-offs and burns all come up): the worst case is what delays
// a decision. Thread processor time, so a busy machine's preemptions do not count; heap
// allocations per re-deal as well.
void BM_InferredDealWorstCase(benchmark::State& bench) {
    std::vector<State> positions;
    for (std::uint32_t seed = 1; seed <= 120; ++seed) {
        RandomSeed::seed(seed);
        State state = StateBuilder().build();
        for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
            state.checkInstantWin(seat);
        }
        std::minstd_rand playing(seed);
        while (!state.isOver()) {
            positions.push_back(state);
            state.applyAction(PlayoutPolicy(0.05f).chooseAction(state, playing));
        }
    }
    std::minstd_rand& generator = RandomSeed::minimalStandard();
    auto const threadMicros = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
    };
    std::vector<double> times;
    std::uint64_t allocations = 0;
    for (auto _ : bench) {
        for (State const& position : positions) {
            SeatView const view = SeatView::of(position);
            for (int i = 0; i < 8; ++i) {
                drel::bench::AllocationScope scope;
                double const start = threadMicros();
                benchmark::DoNotOptimize(HandInference::deal(view, 16, generator));
                times.push_back(threadMicros() - start);
                allocations += scope.count();
            }
        }
    }
    std::sort(times.begin(), times.end());
    auto const at = [&](double share) {
        return times[std::min(times.size() - 1, static_cast<std::size_t>(share * times.size()))];
    };
    bench.counters["deals"] = static_cast<double>(times.size());
    bench.counters["p50_us"] = at(0.5);
    bench.counters["p9999_us"] = at(0.9999);
    bench.counters["max_us"] = times.empty() ? 0.0 : times.back();
    bench.counters["allocs_per_deal"] = static_cast<double>(allocations) /
                                        static_cast<double>(std::max<std::size_t>(times.size(), 1));
}
BENCHMARK(BM_InferredDealWorstCase)->Iterations(1)->Unit(benchmark::kMillisecond);

// A whole discard of a search level (four jobs): how far it runs past its budget, and how
// many play-outs it makes.
void BM_StrongSearchOverrun(benchmark::State& bench) {
    auto const level = static_cast<unsigned>(bench.range(0));
    std::chrono::milliseconds const budget = AiDifficulty::budget(level, AiDecision::Play);
    StrongSearch const search(StrongLevel::settings(level, Parameter::forBudget(budget)));
    DecisionsInTurn states;
    std::vector<double> overruns;
    std::vector<double> playouts;
    for (auto _ : bench) {
        auto const start = std::chrono::steady_clock::now();
        std::vector<RootMoveStats> const moves = search.searchRoot(SeatView::of(states.next()));
        benchmark::DoNotOptimize(StrongSearch::mostVisited(moves));
        overruns.push_back(millisecondsSince(start) - static_cast<double>(budget.count()));
        double visits = 0;
        for (RootMoveStats const& move : moves) {
            visits += move.visits;
        }
        playouts.push_back(visits);
    }
    reportOverruns(bench, overruns);
    bench.counters["playouts_median"] = percentile(playouts, 0.5);
    bench.counters["playouts_min"] = percentile(playouts, 0.0);
}
BENCHMARK(BM_StrongSearchOverrun)
    ->Arg(3)
    ->Arg(4)
    ->Arg(5)
    ->Iterations(24)
    ->Unit(benchmark::kMillisecond);

} // namespace
