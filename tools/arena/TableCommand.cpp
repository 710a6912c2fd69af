// drel-arena table: whole games of the real game scene on the headless stage, the human's seat
// played by autoplay through the taps a person would use, games chained with the continue
// button. Checks the game invariants after every move and that every game ends.
#ifdef DREL_ARENA_TABLE

#include "Classes/AppBootstrap.hpp"
#include "Classes/AppNavigation.hpp"
#include "Classes/Utility/SteadyClock.hpp"
#include "Classes/Utility/WallClock.hpp"
#include "Classes/common/MoneyRules.hpp"
#include "Classes/components/DataKeys.hpp"
#include "Classes/interfaces/game-scene/AutoPlayer.hpp"
#include "Classes/interfaces/game-scene/GameScene.hpp"
#include "Classes/interfaces/game-scene/nodes/SeatLookup.hpp"
#include "control/core/StateListenerList.hpp"
#include "libraries/zo-library/Classes/ZODataInfo.hpp"
#include "platform/stage/Director.hpp"
#include "platform/stage/FileUtils.hpp"
#include "platform/stage/FrameTimes.hpp"
#include "platform/stage/Log.hpp"
#include "platform/stage/NullRenderer.hpp"
#include "platform/stage/RandomHelper.hpp"
#include "platform/stage/Scene.hpp"
#include "rules/core/RandomSeed.hpp"
#include "rules/drel/State.hpp"
#include "rules/drel/StateListeners.hpp"
#include "tools/arena/ArenaCommand.hpp"
#include "tools/arena/GameInvariants.hpp"
#include "tools/arena/MemoryReport.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <unistd.h>
#include <vector>

namespace {

using drel::arena::ArenaCommand;
using drel::arena::ArenaCommandRegistration;
using drel::arena::parseNumber;
using engine_kiro::drel::State;

// Simulated seconds per frame. The stall limit below is thus 110000 x 0.016 = 1760 seconds, a
// little over 29 minutes.
constexpr float kFrame = 0.016f;
// Simulated frames a game may take before it counts as stalled (about half an hour of play).
constexpr long long kFramesPerGameLimit = 110000;
constexpr unsigned kLevelLimit = 5;

struct Options {
    std::uint64_t games = 1;
    unsigned level = 0;
    std::uint32_t seed = 1;
    bool keyboard = false;
    bool memoryReport = false;
};

// The command's options, each written once: what it sets, its refusal and its usage.
std::vector<drel::arena::ArenaOption> optionTable(Options& o) {
    using drel::arena::numberInto;
    auto flag = [](bool& out) {
        return [&out](std::string const&) {
            out = true;
            return true;
        };
    };
    return {
        {"--games", "N", "a whole number of games, at least 1", false,
         [&o](std::string const& text) { return parseNumber(text, o.games) && o.games > 0; }},
        {"--seed", "S", "a whole number from 0 to 4294967295", false, numberInto(o.seed)},
        {"--level", "L", "a level from 0 to 5", true,
         [&o](std::string const& text) {
             return parseNumber(text, o.level) && o.level <= kLevelLimit;
         }},
        {"--keyboard", "", "", true, flag(o.keyboard)},
        {"--memory-report", "", "", true, flag(o.memoryReport)},
    };
}

std::optional<Options> parseOptions(std::vector<std::string> const& args) {
    Options options;
    if (!drel::arena::readArenaOptions("table", args, optionTable(options))) {
        return std::nullopt;
    }
    return options;
}

std::string optionsUsage() {
    Options shown;
    return drel::arena::arenaUsage(optionTable(shown));
}

// The arena's table stays: the lobby, notices and the rating prompt lead nowhere.
class ArenaNavigation : public drel::AppNavigation {
  public:
    void openHome() override {}
    void askForRating() override {}
    void showNotice(std::string const&, std::vector<NoticeButton>) override {}
};

// The computer plays the human's seat too.
drel::AppContextPtr arenaContext() {
    auto context = std::make_shared<drel::AppContext>();
    context->options.autoplay = true;
    return drel::AppNavigation::bind(std::move(context), std::make_shared<ArenaNavigation>());
}

// completed and stalls together drive the main loop; with violations they also decide the exit
// code.
struct Tally {
    std::uint64_t completed = 0;
    std::uint64_t violations = 0;
    std::uint64_t stalls = 0;
    stage::FrameTimes frameMs;
};

// One run of the command: the app started headless as the game starts it, the table opened with
// the human's seat on autoplay, frames until the games asked for have ended or one stalls, the
// tally printed. What it set up is taken down again when it goes, the data directory too.
class TableSession {
  public:
    explicit TableSession(Options const& options) : options_(options) {}

    ~TableSession() { takeDown(); }

    TableSession(TableSession const&) = delete;
    TableSession& operator=(TableSession const&) = delete;

    int run() {
        logErrorsToStandardError();
        if (!makeDataDir() || !startApp() || !openTable()) {
            return 2;
        }
        watchMoves();
        useFrameClock();
        while (!finished()) {
            playFrame();
        }
        takeDown();
        printTally();
        return exitStatus();
    }

  private:
    static void logErrorsToStandardError() {
        stage::Log::setSink([](stage::LogLevel level, std::string const& line) {
            if (level == stage::LogLevel::Error) {
                std::cerr << line << "\n";
            }
        });
    }

    // A folder of this run's own under the temporary folder; a TMPDIR that names no folder is
    // refused with its reason.
    bool makeDataDir() {
        std::error_code error;
        std::filesystem::path const temporary = std::filesystem::temp_directory_path(error);
        if (!error) {
            dataDir_ = temporary / ("drel-arena-table-" + std::to_string(options_.seed) + "-" +
                                    std::to_string(::getpid()));
            std::filesystem::create_directories(dataDir_, error);
        }
        if (error) {
            std::cerr << "drel-arena table: no data folder for the run: " << error.message()
                      << "\n";
            return false;
        }
        started_ = true;
        return true;
    }

    // The headless app on the data directory, seeded, at the level asked for.
    bool startApp() {
        stage::Director::getInstance()->reset();
        drel::AppBootstrap::Settings settings =
            drel::AppBootstrap::Settings::headless(DREL_RESOURCES_DIR, dataDir_.string());
        settings.renderer = std::make_unique<stage::NullRenderer>();
        if (drel::AppBootstrap::start(std::move(settings)) == 0) {
            std::cerr << "drel-arena table: no sprite sheets under " << DREL_RESOURCES_DIR << "\n";
            return false;
        }
        engine_kiro::core::RandomSeed::seed(options_.seed);
        stage::RandomHelper::seed(options_.seed);
        zo::set<drel::keys::Difficulty>(options_.level);
        return true;
    }

    // The game scene, the human's seat on autoplay (by key events with --keyboard), a broke
    // human rescued as the money dialog's grant does.
    bool openTable() {
        stage::Scene* scene = drel::GameScene::createScene(arenaContext(), false);
        if (scene == nullptr) {
            return false;
        }
        stage::Director::getInstance()->runWithScene(scene);
        auto* table = dynamic_cast<drel::GameScene*>(scene->getChildren().front());
        if (options_.keyboard) {
            // The human's seat then plays through key events only, as a person at the keyboard.
            table->getAutoPlayer()->setKeyboard(table->getKeyboard());
        }
        table->getAutoPlayer()->setBrokeHandler([table] {
            // Then the next game at the smallest bet.
            drel::MoneyRules::grantRescue();
            table->restart();
        });
        return true;
    }

    void watchMoves() {
        auto markMove = [this](auto&&...) { moved_ = true; };
        watch_.addListener<engine_kiro::drel::CardPlayedListener>(markMove, -1);
        watch_.addListener<engine_kiro::drel::CardDrawnListener>(markMove, -1);
        watch_.addListener<engine_kiro::drel::CardCapturedListener>(markMove, -1);
        watch_.addListener<engine_kiro::drel::DrelShownListener>(markMove, -1);
        watch_.addListener<engine_kiro::drel::CardConsignedListener>(markMove, -1);
        watch_.addListener<engine_kiro::drel::GameOverListener>([this] { ++gamesOver_; }, -1);
    }

    // The table's clocks, the wall clock and the monotonic one its guards read, are the arena's
    // frames: the continue button's two-second guard then holds for 125 frames, not for as many
    // as the machine runs in two real seconds (a short game could use up the stall limit
    // waiting for it).
    void useFrameClock() {
        long long const startSeconds = drel::WallClock::nowSeconds();
        long long const startMilliseconds = drel::SteadyClock::nowMilliseconds();
        long long const frameMilliseconds = std::llround(kFrame * 1000.0f);
        drel::WallClock::setSource([this, startSeconds, frameMilliseconds] {
            return startSeconds + framesRun_ * frameMilliseconds / 1000;
        });
        drel::SteadyClock::setSource([this, startMilliseconds, frameMilliseconds] {
            return startMilliseconds + framesRun_ * frameMilliseconds;
        });
    }

    void playFrame() {
        timeOneFrame();
        // Frames spent waiting for a search do not count towards a stall: they pass far faster
        // than the search's own wall-clock budget.
        if (!waitingForSearch()) {
            ++framesThisGame_;
        }
        if (moved_) {
            moved_ = false;
            checkInvariants();
        }
        if (gamesOver_ > tally_.completed) {
            countGame();
        } else if (framesThisGame_ > kFramesPerGameLimit) {
            countStall();
        }
    }

    void timeOneFrame() {
        auto const start = std::chrono::steady_clock::now();
        stage::Director::getInstance()->mainLoop(kFrame);
        ++framesRun_;
        auto const end = std::chrono::steady_clock::now();
        tally_.frameMs.add(std::chrono::duration<double, std::milli>(end - start).count());
    }

    static bool waitingForSearch() {
        engine_kiro::drel::Controller const* controller = drel::tableController();
        return controller != nullptr && controller->getPack().getPendingCount() != 0;
    }

    void checkInvariants() {
        State const* state = drel::tableState();
        if (state == nullptr) {
            return;
        }
        if (auto broken = drel::arena::findViolation(*state)) {
            ++tally_.violations;
            std::cerr << "game " << tally_.completed + 1 << ": " << *broken << "\n";
        }
    }

    void countGame() {
        ++tally_.completed;
        framesThisGame_ = 0;
        drel::arena::MemorySample const memory = drel::arena::sampleMemory();
        if (options_.memoryReport) {
            std::cerr << "memory " << drel::arena::describeMemory(tally_.completed, memory) << "\n";
        }
        if (tally_.completed == 10 || tally_.completed % 50 == 0) {
            std::cerr << "rss_kib_game" << tally_.completed << "=" << memory.residentKiB << "\n";
        }
    }

    void countStall() {
        ++tally_.stalls;
        framesThisGame_ = 0;
        std::cerr << "game " << tally_.completed + tally_.stalls << " stalled\n";
    }

    // A stalled game ends the run: the games after it would start from a table in an unknown
    // state.
    bool finished() const { return tally_.completed >= options_.games || tally_.stalls > 0; }

    int exitStatus() const {
        bool const clean = tally_.violations == 0 && tally_.stalls == 0;
        return clean && tally_.completed == options_.games ? 0 : 1;
    }

    // The table leaves as it does for the lobby, the clock is the real one again, and the save
    // file lands before its folder goes. Once only.
    void takeDown() {
        if (!started_) {
            return;
        }
        started_ = false;
        stage::Director* director = stage::Director::getInstance();
        if (director->getRunningScene() != nullptr) {
            director->replaceScene(stage::Scene::create());
            director->mainLoop(kFrame);
            director->mainLoop(kFrame);
        }
        watch_.clear();
        director->reset();
        drel::WallClock::setSource(nullptr);
        drel::SteadyClock::setSource(nullptr);
        // The save file is written in the background.
        stage::FileUtils::getInstance().flushPendingWrites();
        std::error_code error;
        std::filesystem::remove_all(dataDir_, error);
    }

    void printTally() const {
        std::printf("games=%llu completed=%llu violations=%llu stalls=%llu frame_p99_ms=%.2f\n",
                    static_cast<unsigned long long>(options_.games),
                    static_cast<unsigned long long>(tally_.completed),
                    static_cast<unsigned long long>(tally_.violations),
                    static_cast<unsigned long long>(tally_.stalls), tally_.frameMs.percentile99());
    }

    Options const options_;
    std::filesystem::path dataDir_;
    bool started_ = false;
    Tally tally_;
    std::uint64_t gamesOver_ = 0;
    bool moved_ = false;
    engine_kiro::core::StateListenerList watch_;
    long long framesRun_ = 0;
    long long framesThisGame_ = 0;
};

int runTable(std::vector<std::string> const& args) {
    std::optional<Options> const options = parseOptions(args);
    if (!options) {
        std::cerr << "usage: drel-arena table " << optionsUsage() << "\n";
        return 2;
    }
    return TableSession(*options).run();
}

ArenaCommandRegistration const registration{ArenaCommand{
    "table",
    optionsUsage() +
        "   N whole games of the real "
        "game scene, headless, the human's seat on autoplay through taps (--keyboard: through key "
        "events only), games chained with the continue button (--memory-report: the process's "
        "memory after each game, on stderr)",
    runTable}};

} // namespace

#endif
