#include "Classes/GameApp.hpp"

#include "Classes/AppBootstrap.hpp"
#include "Classes/LaunchOptions.hpp"
#include "Classes/common/DailyRewardManager.hpp"
#include "Classes/common/TablePace.hpp"
#include "Classes/components/DataKeys.hpp"
#include "Classes/components/Preferences.hpp"
#include "Classes/interfaces/game-scene/GameScene.hpp"
#include "Classes/interfaces/home-scene/LaunchScene.hpp"
#include "Classes/interfaces/home-scene/LobbyLinks.hpp"
#include "Classes/interfaces/home-scene/layer/AppRateManager.hpp"
#include "Classes/interfaces/home-scene/layer/DailyRewardDialog.hpp"
#include "Classes/services/ServiceLocator.hpp"
#include "libraries/zo-library/Classes/ZODataInfo.hpp"
#include "platform/stage/Director.hpp"

namespace drel {

stage::GLContextAttrs GameApp::initGLContextAttrs() {
    stage::GLContextAttrs attrs;
    attrs.alphaBits = 0;
    return attrs;
}

bool GameApp::applicationDidFinishLaunching() {
    const LaunchOptions& options = LaunchOptions::get();
    AppBootstrap::start(
        AppBootstrap::Settings::game({options.language, AppBootstrap::systemLocale()}));
    zo::getAndSet<keys::StartCount>([](unsigned& starts) { ++starts; });
    AppRateManager::getInstance().initialize();
    // At the stored table speed: halved when fast, a frame when instant.
    TablePace::writeFlightDurations();
    DailyRewardManager::getInstance().setDialogOpener(DailyRewardDialog::openTopLevel);
    installLobbyLinks();
    openFirstScene();
    return true;
}

void GameApp::flushSaveFile() {
    // The store writes once a frame on the writer thread; this writes what waits and returns
    // once it is on disk.
    Preferences::getInstance().flushPending();
}

void GameApp::openFirstScene() {
    const LaunchOptions& options = LaunchOptions::get();
    if (options.continueGame) {
        GameScene::openScene(true);
    } else if (options.openTable) {
        GameScene::openScene(false);
    } else {
        LaunchScene::openScene();
    }
}

void GameApp::applicationDidEnterBackground() {
    stage::Director::getInstance()->stopAnimation();
    // A process in the background may be ended without warning.
    flushSaveFile();
    ServiceLocator::getAudio()->pause();
}

void GameApp::applicationWillEnterForeground() {
    stage::Director::getInstance()->startAnimation();
    ServiceLocator::getAudio()->resume();
}

} // namespace drel
