// Throughput of the game control: commands through the controller, event delivery and the
// scheduler pass of one frame.

#include "bench/AllocationCounter.hpp"
#include "control/core/ControllerManager.hpp"
#include "control/core/Scheduler.hpp"
#include "control/core/StateListenerList.hpp"
#include "control/drel/Controller.hpp"
#include "rules/core/EventDispatcher.hpp"
#include "rules/core/RandomSeed.hpp"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using engine_kiro::core::ControllerManager;
using engine_kiro::drel::Action;
using engine_kiro::drel::Controller;
using engine_kiro::drel::State;

constexpr std::uint32_t kDealSeed = 4242;

// The moves of one whole game from the seeded deal, so that the timed loop replays it.
std::vector<Action> recordGame() {
    engine_kiro::core::RandomSeed::seed(kDealSeed);
    Controller controller;
    controller.newGame();
    std::vector<Action> moves;
    while (!controller.getCurrentState()->isOver()) {
        auto const actions = controller.getCurrentState()->getActions();
        moves.push_back(actions[moves.size() % actions.size()]);
        controller.applyAction(moves.back());
    }
    ControllerManager::getInstance().getEventDispatcher()->clearEvents();
    return moves;
}

// A new game and all its moves through processCommand, as the table and the seats send them;
// paused (no next-turn events) or running.
void BM_ControllerCommands(benchmark::State& bench) {
    bool const running = bench.range(0) != 0;
    auto const moves = recordGame();
    auto& dispatcher = *ControllerManager::getInstance().getEventDispatcher();
    std::uint64_t commands = 0;
    std::uint64_t allocations = 0;
    for (auto _ : bench) {
        engine_kiro::core::RandomSeed::seed(kDealSeed);
        Controller controller([](auto const&) { return nullptr; });
        drel::bench::AllocationScope scope;
        controller.newGame();
        if (running) {
            controller.resume();
        }
        for (Action const& move : moves) {
            controller.applyAction(move);
        }
        allocations += scope.count();
        commands += moves.size() + 1;
        benchmark::DoNotOptimize(controller.getCurrentState());
        dispatcher.clearEvents();
    }
    bench.counters["commands_per_second"] =
        benchmark::Counter(static_cast<double>(commands), benchmark::Counter::kIsRate);
    bench.counters["allocs_per_command"] =
        static_cast<double>(allocations) / static_cast<double>(commands);
}
BENCHMARK(BM_ControllerCommands)->Arg(0)->Arg(1);

using PlayedListener = engine_kiro::core::StateListener<6, int>;
using OtherListener = engine_kiro::core::StateListener<7, int>;

// One event delivered to a table-sized registry: sixteen listeners of other kinds, four of its own.
void BM_EventDelivery(benchmark::State& bench) {
    engine_kiro::core::EventDispatcher dispatcher;
    engine_kiro::core::StateListenerList listeners(dispatcher);
    int received = 0;
    for (int i = 0; i < 16; ++i) {
        listeners.addListener<OtherListener>([](int) {}, i);
    }
    for (int i = 0; i < 4; ++i) {
        listeners.addListener<PlayedListener>([&received](int value) { received += value; });
    }
    for (auto _ : bench) {
        dispatcher.pushEvent(engine_kiro::core::make_state_event<PlayedListener>(1));
        dispatcher.dispatchEvents();
    }
    benchmark::DoNotOptimize(received);
    bench.counters["events_per_second"] =
        benchmark::Counter(static_cast<double>(bench.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EventDelivery);

// One frame's scheduler pass over a handful of repeating tasks.
void BM_SchedulerPass(benchmark::State& bench) {
    engine_kiro::core::Scheduler scheduler;
    int calls = 0;
    for (int i = 0; i < 8; ++i) {
        scheduler.schedule(
            "task" + std::to_string(i), [&calls](auto) { ++calls; }, std::chrono::milliseconds(0),
            engine_kiro::core::Scheduler::kRepeatForever);
    }
    for (auto _ : bench) {
        scheduler.process(std::chrono::milliseconds(16));
    }
    benchmark::DoNotOptimize(calls);
    bench.counters["passes_per_second"] =
        benchmark::Counter(static_cast<double>(bench.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SchedulerPass);

} // namespace
