// drel-arena table: whole games of the real game scene on the headless stage, the human's seat
// played by autoplay through the taps a person would use, games chained with the continue
// button. Checks the game invariants after every move and that every game ends.
#ifdef DREL_ARENA_TABLE

#include "Classes/AppNavigation.hpp"
#include "Classes/Config.hpp"
#include "Classes/Utility/WallClock.hpp"
#include "Classes/common/LanguageSwitcher.hpp"
#include "Classes/common/MoneyRules.hpp"
#include "Classes/components/DataKeys.hpp"
#include "Classes/components/Preferences.hpp"
#include "Classes/interfaces/game-scene/AutoPlayer.hpp"
#include "Classes/interfaces/game-scene/GameScene.hpp"
#include "Classes/interfaces/game-scene/TableKeyboard.hpp"
#include "Classes/interfaces/game-scene/nodes/SeatLookup.hpp"
#include "Classes/services/CommonAudio.hpp"
#include "Classes/services/ServiceLocator.hpp"
#include "control/core/StateListenerList.hpp"
#include "libraries/zo-library/Classes/ZODataInfo.hpp"
#include "platform/stage/Director.hpp"
#include "platform/stage/FileUtils.hpp"
#include "platform/stage/FrameTimes.hpp"
#include "platform/stage/Log.hpp"
#include "platform/stage/NullRenderer.hpp"
#include "platform/stage/RandomHelper.hpp"
#include "platform/stage/ResolutionPolicy.hpp"
#include "platform/stage/Scene.hpp"
#include "platform/stage/SpriteFrameCache.hpp"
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
using drel::arena::refusedArgument;
using engine_kiro::drel::State;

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

std::optional<Options> parseOptions(std::vector<std::string> const& args) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string const& arg = args[i];
        bool const hasValue = i + 1 < args.size();
        if (arg == "--games" && hasValue && parseNumber(args[i + 1], options.games) &&
            options.games > 0) {
            ++i;
        } else if (arg == "--seed" && hasValue && parseNumber(args[i + 1], options.seed)) {
            ++i;
        } else if (arg == "--level" && hasValue && parseNumber(args[i + 1], options.level) &&
                   options.level <= kLevelLimit) {
            ++i;
        } else if (arg == "--keyboard") {
            options.keyboard = true;
        } else if (arg == "--memory-report") {
            options.memoryReport = true;
        } else {
            std::cerr << "drel-arena table: "
                      << refusedArgument(args, i,
                                         {{"--games", "a whole number of games, at least 1"},
                                          {"--seed", "a whole number from 0 to 4294967295"},
                                          {"--level", "a level from 0 to 5"}})
                      << "\n";
            return std::nullopt;
        }
    }
    return options;
}

// The headless stage as the app sets it up: window 960 x 640, design 480 x 320, the generated
// resources, a data directory of its own.
bool setUpStage(std::filesystem::path const& dataDir) {
    stage::Director* director = stage::Director::getInstance();
    director->reset();
    director->setRenderer(std::make_unique<stage::NullRenderer>());
    director->setDesignResolutionSize(480, 320, stage::ResolutionPolicy::FIXED_HEIGHT);
    director->setContentScaleFactor(4.0f);
    stage::FileUtils& files = stage::FileUtils::getInstance();
    files.setDefaultResourceRootPath(std::string(DREL_RESOURCES_DIR) + "/");
    files.setSearchPaths({"Resources-gen", stage::kSystemFontFolder, "Resources-gen/scenes",
                          "Resources-gen/auto", "Resources-main", "Resources-main/configs",
                          "Resources-main/sound", "Resources-main/ipadhd"});
    files.setWritablePath(dataDir.string() + "/");
    int sheets = 0;
    for (;; ++sheets) {
        std::string const name = "pack-" + std::to_string(sheets);
        if (!files.isFileExist(name + ".plist")) {
            break;
        }
        stage::SpriteFrameCache::getInstance().addSpriteFramesWithFile(name + ".plist",
                                                                       name + ".png");
    }
    if (sheets == 0) {
        std::cerr << "drel-arena table: no sprite sheets under " << DREL_RESOURCES_DIR << "\n";
        return false;
    }
    drel::Config::getInstance().resetToDefaults();
    drel::Preferences::getInstance().initialize();
    drel::Preferences::getInstance().reload();
    drel::LanguageSwitcher::getInstance().loadDictionary();
    drel::ServiceLocator::registerAudio(drel::AudioFactory::create(1));
    return true;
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

struct Tally {
    std::uint64_t completed = 0;
    std::uint64_t violations = 0;
    std::uint64_t stalls = 0;
    stage::FrameTimes frameMs;
};

int runTable(std::vector<std::string> const& args) {
    std::optional<Options> const options = parseOptions(args);
    if (!options) {
        std::cerr << "usage: drel-arena table --games N --seed S [--level L] [--keyboard] "
                     "[--memory-report]\n";
        return 2;
    }
    std::error_code error;
    std::filesystem::path const dataDir =
        std::filesystem::temp_directory_path() /
        ("drel-arena-table-" + std::to_string(options->seed) + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dataDir, error);
    stage::Log::setSink([](stage::LogLevel level, std::string const& line) {
        if (level == stage::LogLevel::Error) {
            std::cerr << line << "\n";
        }
    });
    if (error || !setUpStage(dataDir)) {
        return 2;
    }
    engine_kiro::core::RandomSeed::seed(options->seed);
    stage::RandomHelper::seed(options->seed);
    zo::set<drel::keys::Difficulty>(options->level);

    stage::Director* director = stage::Director::getInstance();
    stage::Scene* scene = drel::GameScene::createScene(arenaContext(), false);
    if (scene == nullptr) {
        return 2;
    }
    director->runWithScene(scene);
    auto* table = dynamic_cast<drel::GameScene*>(scene->getChildren().front());
    if (options->keyboard) {
        // The human's seat then plays through key events only, as a person at the keyboard.
        table->getAutoPlayer()->setKeyboard(table->getKeyboard());
    }
    table->getAutoPlayer()->setBrokeHandler([table] {
        // As the money dialog's rescue grant does, then the next game at the smallest bet.
        drel::MoneyRules::grantRescue();
        table->restart();
    });

    Tally tally;
    std::uint64_t gamesOver = 0;
    bool moved = false;
    engine_kiro::core::StateListenerList watch;
    auto markMove = [&moved](auto&&...) { moved = true; };
    watch.addListener<engine_kiro::drel::CardPlayedListener>(markMove, -1);
    watch.addListener<engine_kiro::drel::CardDrawnListener>(markMove, -1);
    watch.addListener<engine_kiro::drel::CardCapturedListener>(markMove, -1);
    watch.addListener<engine_kiro::drel::DrelShownListener>(markMove, -1);
    watch.addListener<engine_kiro::drel::CardConsignedListener>(markMove, -1);
    watch.addListener<engine_kiro::drel::GameOverListener>([&gamesOver] { ++gamesOver; }, -1);

    // The table's clock is the arena's frames: the continue button's two-second guard then
    // holds for 125 frames, not for as many as the machine runs in two real seconds (a short
    // game could use up the stall limit waiting for it).
    long long const startSeconds = drel::WallClock::nowSeconds();
    long long framesRun = 0;
    drel::WallClock::setSource([startSeconds, &framesRun] {
        return startSeconds + framesRun * std::llround(kFrame * 1000.0f) / 1000;
    });
    long long framesThisGame = 0;
    while (tally.completed + tally.stalls < options->games) {
        auto const start = std::chrono::steady_clock::now();
        director->mainLoop(kFrame);
        ++framesRun;
        auto const end = std::chrono::steady_clock::now();
        tally.frameMs.add(std::chrono::duration<double, std::milli>(end - start).count());
        // Frames spent waiting for a search do not count towards a stall: they pass far faster
        // than the search's own wall-clock budget.
        engine_kiro::drel::Controller const* controller = drel::tableController();
        if (controller == nullptr || controller->getPack().getPendingCount() == 0) {
            ++framesThisGame;
        }
        if (moved) {
            moved = false;
            if (State const* state = drel::tableState()) {
                if (auto broken = drel::arena::findViolation(*state)) {
                    ++tally.violations;
                    std::cerr << "game " << tally.completed + 1 << ": " << *broken << "\n";
                }
            }
        }
        if (gamesOver > tally.completed) {
            ++tally.completed;
            framesThisGame = 0;
            drel::arena::MemorySample const memory = drel::arena::sampleMemory();
            if (options->memoryReport) {
                std::cerr << "memory " << drel::arena::describeMemory(tally.completed, memory)
                          << "\n";
            }
            if (tally.completed == 10 || tally.completed % 50 == 0) {
                std::cerr << "rss_kib_game" << tally.completed << "=" << memory.residentKiB << "\n";
            }
        } else if (framesThisGame > kFramesPerGameLimit) {
            ++tally.stalls;
            framesThisGame = 0;
            std::cerr << "game " << tally.completed + tally.stalls << " stalled\n";
            break;
        }
    }
    director->replaceScene(stage::Scene::create());
    director->mainLoop(kFrame);
    director->mainLoop(kFrame);
    watch.clear();
    director->reset();
    drel::WallClock::setSource(nullptr);
    // The save file is written in the background: let it land before its folder goes.
    stage::FileUtils::getInstance().flushPendingWrites();
    std::filesystem::remove_all(dataDir, error);
    std::printf("games=%llu completed=%llu violations=%llu stalls=%llu frame_p99_ms=%.2f\n",
                static_cast<unsigned long long>(options->games),
                static_cast<unsigned long long>(tally.completed),
                static_cast<unsigned long long>(tally.violations),
                static_cast<unsigned long long>(tally.stalls), tally.frameMs.percentile99());
    return tally.violations == 0 && tally.stalls == 0 && tally.completed == options->games ? 0 : 1;
}

ArenaCommandRegistration const registration{ArenaCommand{
    "table",
    "--games N --seed S [--level L] [--keyboard] [--memory-report]   N whole games of the real "
    "game scene, headless, the human's seat on autoplay through taps (--keyboard: through key "
    "events only), games chained with the continue button (--memory-report: the process's "
    "memory after each game, on stderr)",
    runTable}};

} // namespace

#endif
