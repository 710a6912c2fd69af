#include "Classes/GameApp.hpp"

#include "Classes/AppBootstrap.hpp"
#include "Classes/AppNavigation.hpp"
#include "Classes/common/DailyRewardManager.hpp"
#include "Classes/common/TablePace.hpp"
#include "Classes/components/DataKeys.hpp"
#include "Classes/components/Preferences.hpp"
#include "Classes/interfaces/game-scene/GameScene.hpp"
#include "Classes/interfaces/home-scene/LaunchScene.hpp"
#include "Classes/interfaces/home-scene/layer/AppRateManager.hpp"
#include "Classes/interfaces/home-scene/layer/DailyRewardDialog.hpp"
#include "Classes/services/ServiceLocator.hpp"
#include "libraries/zo-library/Classes/ZODataInfo.hpp"
#include "platform/stage/Director.hpp"

namespace drel {

GameApp::GameApp(LaunchOptions options)
    : context_(AppNavigation::makeContext(std::move(options))) {}

stage::GLContextAttrs GameApp::initGLContextAttrs() {
    stage::GLContextAttrs attrs;
    // The other attributes keep the defaults of GLContextAttrs.
    attrs.alphaBits = 0;
    return attrs;
}

bool GameApp::applicationDidFinishLaunching() {
    AppBootstrap::start(AppBootstrap::Settings::game(context_->options));
    zo::getAndSet<keys::StartCount>([](unsigned& starts) { ++starts; });
    AppRateManager::getInstance().initialize();
    // At the stored table speed: halved when fast, a frame when instant.
    TablePace::writeFlightDurations();
    DailyRewardManager::getInstance().setDialogOpener(DailyRewardDialog::openTopLevel);
    openFirstScene();
    return true;
}

void GameApp::flushSaveFile() {
    // The store writes once a frame on the writer thread; this writes what waits and returns
    // once it is on disk.
    Preferences::getInstance().flushPending();
}

void GameApp::openFirstScene() {
    const LaunchOptions& options = context_->options;
    if (options.continueGame) {
        GameScene::openScene(context_, true);
    } else if (options.openTable) {
        GameScene::openScene(context_, false);
    } else {
        LaunchScene::openScene(context_);
    }
}

void GameApp::applicationDidEnterBackground() {
    stage::Director::getInstance()->stopAnimation();
    // A process in the background may be ended without warning.
    flushSaveFile();
    ServiceLocator::getAudio()->pause();
}

// Undoes the two pauses made on entering the background; the flush needs no counterpart.
void GameApp::applicationWillEnterForeground() {
    stage::Director::getInstance()->startAnimation();
    ServiceLocator::getAudio()->resume();
}

} // namespace drel
