// The main thread's cost of storing one value in the save file.
#include "Classes/AppBootstrap.hpp"
#include "Classes/components/DataKeys.hpp"
#include "Classes/components/Preferences.hpp"
#include "platform/stage/Director.hpp"
#include "platform/stage/Scheduler.hpp"
#include "rules/core/RandomSeed.hpp"
#include "rules/drel/StateBuilder.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace drel;

// A data folder on the disk the player's data would use, holding a typical document: the
// settings, the money of every seat and a saved game.
class SaveFolder {
  public:
    SaveFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "drel-bench-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) ? pattern + "/" : std::string();
        AppBootstrap::openDataLayer(path_, false);
        engine_kiro::core::seedGenerators(3);
        zo::set<keys::SavedGame>(engine_kiro::drel::StateBuilder().build());
        for (unsigned seat = 0; seat < 4; ++seat) {
            zo::set<keys::Money>(1000000LL, seat);
            zo::set<keys::ComputerProfile>(seat, seat);
        }
        zo::set<keys::BetLevel>(3);
        zo::set<keys::CanContinueGame>(true);
    }
    ~SaveFolder() {
        Preferences::getInstance().reload();
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

  private:
    std::string path_;
};

// What the main thread spends on one change and the frame that writes it: the change, then the
// engine update that encodes the document and hands it to the writer thread.
void BM_StoreMoneyMainThread(benchmark::State& state) {
    SaveFolder folder;
    stage::Scheduler* scheduler = stage::Director::getInstance()->getScheduler();
    long long money = 1000000;
    for (auto _ : state) {
        zo::set<keys::Money>(++money, 0u);
        scheduler->update(1.0f / 60.0f);
    }
    Preferences::getInstance().flushPending();
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StoreMoneyMainThread)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Ten changes in one frame, as at the end of a game: still one write.
void BM_StoreTenChangesInOneFrame(benchmark::State& state) {
    SaveFolder folder;
    stage::Scheduler* scheduler = stage::Director::getInstance()->getScheduler();
    long long money = 1000000;
    for (auto _ : state) {
        for (unsigned i = 0; i < 10; ++i) {
            zo::set<keys::Money>(++money, i % 4);
        }
        scheduler->update(1.0f / 60.0f);
    }
    Preferences::getInstance().flushPending();
}
BENCHMARK(BM_StoreTenChangesInOneFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The whole durable write, waited for: what quitting or entering the background costs, and what
// every change cost the frame before the writer thread took it over.
void BM_StoreMoneyAndWaitForTheDisk(benchmark::State& state) {
    SaveFolder folder;
    long long money = 1000000;
    for (auto _ : state) {
        zo::set<keys::Money>(++money, 0u);
        Preferences::getInstance().flushPending();
    }
}
BENCHMARK(BM_StoreMoneyAndWaitForTheDisk)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
