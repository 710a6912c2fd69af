#pragma once

#include "Classes/Config.hpp"
#include "Classes/Utility/SteadyClock.hpp"
#include "Classes/Utility/WallClock.hpp"
#include "Classes/common/LanguageSwitcher.hpp"
#include "Classes/components/DataKeys.hpp"
#include "Classes/components/Preferences.hpp"
#include "Classes/interfaces/game-scene/AutoPlayer.hpp"
#include "Classes/interfaces/game-scene/GameScene.hpp"
#include "Classes/interfaces/game-scene/nodes/SeatLookup.hpp"
#include "Classes/interfaces/game-scene/nodes/Table.hpp"
#include "Classes/interfaces/game-scene/nodes/UserPlayer.hpp"
#include "Classes/services/CommonAudio.hpp"
#include "Classes/services/ServiceLocator.hpp"
#include "control/core/ControllerManager.hpp"
#include "libraries/zo-library/Classes/ZODataInfo.hpp"
#include "platform/stage/FileUtils.hpp"
#include "platform/stage/Log.hpp"
#include "platform/stage/RandomHelper.hpp"
#include "platform/stage/ResolutionPolicy.hpp"
#include "platform/stage/SpriteFrameCache.hpp"
#include "rules/core/RandomSeed.hpp"
#include "rules/drel/AiFactory.hpp"
#include "tests/app/TestNavigation.hpp"
#include "tests/app/zo/ZoFixture.hpp"
#include "tests/stage/TempFolder.hpp"

#include <functional>
#include <string>
#include <vector>

#ifndef DREL_TEST_RESOURCES
#define DREL_TEST_RESOURCES "build/resources"
#endif

namespace drel::testing {

// The real game scene on the headless stage: the generated pictures and layouts, a fresh data
// directory, a fixed clock and computer seats whose search stops after a few iterations, so that
// whole games run quickly.
class TableFixture : public zo::testing::ZoFixture {
  protected:
    static constexpr long long kNow = 1800000000;
    static constexpr float kFrame = 0.016f;

    void SetUp() override {
        ZoFixture::SetUp();
        stage::Log::setSink([this](stage::LogLevel level, const std::string& line) {
            if (level == stage::LogLevel::Error) {
                errors.push_back(line);
            }
        });
        director->setDesignResolutionSize(480, 320, stage::ResolutionPolicy::FIXED_HEIGHT);
        director->setContentScaleFactor(4.0f);
        stage::FileUtils& files = stage::FileUtils::getInstance();
        files.setDefaultResourceRootPath(std::string(DREL_TEST_RESOURCES) + "/");
        files.setSearchPaths({"Resources-gen", stage::kSystemFontFolder, "Resources-gen/scenes",
                              "Resources-gen/auto", "Resources-main", "Resources-main/sound",
                              "Resources-main/ipadhd"});
        files.setWritablePath(folder.path() + "/");
        for (int sheet = 0;; ++sheet) {
            const std::string name = "pack-" + std::to_string(sheet);
            if (!files.isFileExist(name + ".plist")) {
                break;
            }
            stage::SpriteFrameCache::getInstance().addSpriteFramesWithFile(name + ".plist",
                                                                           name + ".png");
        }
        Config::getInstance().resetToDefaults();
        WallClock::setSource([this] { return now; });
        SteadyClock::setSource([this] { return steadyMilliseconds(); });
        Preferences::getInstance().initialize();
        Preferences::getInstance().reload();
        LanguageSwitcher::getInstance().clearDictionary();
        LanguageSwitcher::getInstance().loadDictionary();
        ServiceLocator::registerAudio(AudioFactory::create(1));
        engine_kiro::core::RandomSeed::seed(7);
        stage::RandomHelper::seed(7);
        navigation = std::make_shared<TestNavigation>();
        navigation->home = [this] { ++homeOpened; };
        context = contextWith(navigation);
        context->controllerFactory = [] { return quickController(); };
    }

    void TearDown() override {
        leave();
        engine_kiro::core::RandomSeed::seedFromDevice();
        Preferences::getInstance().reload();
        WallClock::setSource({});
        SteadyClock::setSource({});
        stage::Log::setSink({});
        ZoFixture::TearDown();
    }

    static std::unique_ptr<engine_kiro::drel::Controller> quickController() {
        return std::make_unique<engine_kiro::drel::Controller>(
            [](engine_kiro::drel::Parameter const&) {
                engine_kiro::drel::Parameter quick;
                quick.time = 5000;
                quick.threadCount = 1;
                quick.treeCount = 1;
                quick.iterationCount = 40;
                return std::make_unique<engine_kiro::drel::Controller::Ai>(
                    engine_kiro::drel::makeSearchFunction(quick));
            });
    }

    // Opens the table as the lobby does, without the fade, and lets it deal.
    GameScene* open(bool continueGame) {
        stage::Scene* next = GameScene::createScene(context, continueGame);
        EXPECT_NE(next, nullptr);
        if (next == nullptr) {
            return nullptr;
        }
        director->replaceScene(next);
        frames(1);
        gameScene = dynamic_cast<GameScene*>(next->getChildren().front());
        return gameScene;
    }

    // Replaces the table by an empty scene: the table leaves as it does for the lobby.
    void leave() {
        if (gameScene == nullptr) {
            return;
        }
        director->replaceScene(stage::Scene::create());
        frames(2);
        gameScene = nullptr;
    }

    void frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) {
            director->mainLoop(dt);
            ++frameCount;
        }
    }

    // Runs frames until the predicate holds; false when it did not within the limit.
    bool runUntil(const std::function<bool()>& done, int limit = 60000, float dt = kFrame) {
        for (int i = 0; i < limit; ++i) {
            if (done()) {
                return true;
            }
            frames(1, dt);
            onFrame();
        }
        return done();
    }

    // Lets a scripted human play on until the game's results show; false when it did not end.
    template <class Person> bool playUntilResults(Person& person) {
        return runUntil([&] {
            if (resultsShown()) {
                return true;
            }
            person.act();
            return false;
        });
    }

    virtual void onFrame() {}

    Table* table() const { return gameScene ? gameScene->getTable() : nullptr; }
    UserPlayer* human() const { return table() ? table()->getUserPlayer() : nullptr; }
    static engine_kiro::drel::State const* state() { return tableState(); }

    bool resultsShown() const {
        return gameScene != nullptr && (gameScene->getContinueButton()->isVisible() ||
                                        gameScene->getGameOverButton()->isVisible());
    }

    static void tapNode(const stage::Node* node) { AutoPlayer::tapAt(AutoPlayer::centreOf(node)); }

    long long now = kNow;
    // The monotonic clock's milliseconds follow `now`; a test that sets the wall clock back adds
    // what it took away to the offset, as the monotonic clock goes on regardless.
    long long steadyOffset = 0;
    long long steadyMilliseconds() const { return now * 1000 + steadyOffset; }
    stage::testing::TempFolder folder;
    std::vector<std::string> errors;
    GameScene* gameScene = nullptr;
    int homeOpened = 0;
    // What the table is made with: tests change its options or controllers before open().
    std::shared_ptr<TestNavigation> navigation;
    std::shared_ptr<AppContext> context;
    long long frameCount = 0;
};

} // namespace drel::testing
