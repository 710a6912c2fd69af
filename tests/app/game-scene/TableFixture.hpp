#pragma once

#include "Classes/Utility/SteadyClock.hpp"
#include "Classes/components/DataKeys.hpp"
#include "Classes/interfaces/game-scene/AutoPlayer.hpp"
#include "Classes/interfaces/game-scene/GameScene.hpp"
#include "Classes/interfaces/game-scene/nodes/SeatLookup.hpp"
#include "Classes/interfaces/game-scene/nodes/Table.hpp"
#include "Classes/interfaces/game-scene/nodes/UserPlayer.hpp"
#include "control/core/ControllerManager.hpp"
#include "libraries/zo-library/Classes/ZODataInfo.hpp"
#include "platform/stage/RandomHelper.hpp"
#include "rules/core/RandomSeed.hpp"
#include "rules/drel/AiFactory.hpp"
#include "tests/app/AppFixture.hpp"

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace drel::testing {

/// The real game scene on the app started headless (AppFixture), the monotonic clock following the
/// fixed one, and computer seats whose search stops after a few iterations, so that
/// whole games run quickly.
class TableFixture : public AppFixture {
  protected:
    static constexpr float kFrame = 0.016f;
    static constexpr std::chrono::seconds kPatience{30};

    void SetUp() override {
        AppFixture::SetUp();
        SteadyClock::setSource([this] { return steadyMilliseconds(); });
        engine_kiro::core::RandomSeed::seed(7);
        stage::RandomHelper::seed(7);
        navigation->home = [this] { ++homeOpened; };
        context->controllerFactory = [] { return quickController(); };
    }

    void TearDown() override {
        leave();
        engine_kiro::core::RandomSeed::seedFromDevice();
        SteadyClock::setSource({});
        AppFixture::TearDown();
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

    /// Opens the table as the lobby does, without the fade, and lets it deal.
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

    /// Replaces the table by an empty scene: the table leaves as it does for the lobby.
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

    /// Runs frames until the predicate holds; false when it did not within the limit. The
    /// computer seats think on real threads, which a busy machine may hold back while the
    /// frames race on: past the limit the frames go on, a millisecond apart, for up to
    /// kPatience of real time before the wait counts as failed.
    bool runUntil(const std::function<bool()>& done, int limit = 60000, float dt = kFrame) {
        const auto started = std::chrono::steady_clock::now();
        for (int i = 0;; ++i) {
            if (done()) {
                return true;
            }
            if (i >= limit) {
                if (std::chrono::steady_clock::now() - started > kPatience) {
                    return false;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            frames(1, dt);
            onFrame();
        }
    }

    /// Lets a scripted human play on until the game's results show; false when it did not end.
    template <class Person> bool playUntilResults(Person& person) {
        return runUntil([&] {
            if (resultsShown()) {
                return true;
            }
            person.act();
            return false;
        });
    }

    /// Lets `act` play the human's part each frame until `games` games have shown their results;
    /// at each, the clock moves past the guard against a double press of continue. False when they
    /// did not end within the frame limit.
    bool playGames(int games, const std::function<void()>& act) {
        int gamesOver = 0;
        bool wasOver = false;
        return runUntil([&] {
            const bool over = resultsShown();
            if (over && !wasOver) {
                ++gamesOver;
                now += 3;
            }
            wasOver = over;
            if (gamesOver == games) {
                return true;
            }
            act();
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

    /// The monotonic clock's milliseconds follow `now`; a test that sets the wall clock back adds
    /// what it took away to the offset, as the monotonic clock goes on regardless.
    long long steadyOffset = 0;
    long long steadyMilliseconds() const { return now * 1000 + steadyOffset; }
    GameScene* gameScene = nullptr;
    int homeOpened = 0;
    long long frameCount = 0;
};

} // namespace drel::testing
