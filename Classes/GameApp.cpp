#include "Classes/GameApp.hpp"

#include "Classes/Config.hpp"
#include "Classes/LaunchOptions.hpp"
#include "Classes/components/Preferences.hpp"
#include "Classes/interfaces/game-scene/GameScene.hpp"
#include "Classes/interfaces/home-scene/LaunchScene.hpp"
#include "platform/stage/AudioEngine.hpp"
#include "platform/stage/Director.hpp"
#include "platform/stage/FileUtils.hpp"
#include "platform/stage/Log.hpp"
#include "platform/stage/SpriteFrameCache.hpp"
#include "platform/stage/StartupTimeline.hpp"

#include <string>

namespace drel {
namespace {

constexpr float kContentScale = 4.0f; // every device loads the ipadhd package

} // namespace

// The launch steps are filled in with the lobby; until then the resources, the configuration
// and the save file are set up so that the table can be played.
bool GameApp::applicationDidFinishLaunching() {
    configureResources();
    Config::getInstance().loadDefaultFile();
    Preferences::getInstance().initialize();
    if (loadSpriteSheets() == 0) {
        STAGE_LOG_INFO("drel: no sprite sheets found");
    }
    openFirstScene();
    return true;
}

void GameApp::configureResources() {
    stage::Director* director = stage::Director::getInstance();
    director->setAnimationInterval(1.0f / 60.0f);
    const stage::Size& design = Config::getInstance().getDesignResolution();
    director->setDesignResolutionSize(design.width, design.height,
                                      stage::ResolutionPolicy::FIXED_HEIGHT);
    director->setContentScaleFactor(kContentScale);
    stage::FileUtils& files = stage::FileUtils::getInstance();
    files.setSearchPaths({"Resources-gen", "Resources-gen/fonts", "Resources-gen/scenes",
                          "Resources-gen/auto", "Resources-gen/spine", "Resources-main",
                          "Resources-main/sound", "Resources-main/particles",
                          "Resources-main/shaders", "Resources-main/shader-image",
                          "Resources-main/ipadhd"});
    files.setSearchResolutionsOrder({"ipadhd", "resources-ipadhd"});
}

int GameApp::loadSpriteSheets() {
    stage::StartupTimeline::Scope phase("sheets");
    stage::FileUtils& files = stage::FileUtils::getInstance();
    int count = 0;
    for (;; ++count) {
        const std::string sheet = "pack-" + std::to_string(count) + ".plist";
        if (!files.isFileExist(sheet)) {
            break;
        }
        stage::SpriteFrameCache::getInstance().addSpriteFramesWithFile(
            sheet, "pack-" + std::to_string(count) + ".png");
    }
    return count;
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
    stage::AudioEngine::getInstance().pauseBackgroundMusic();
}

void GameApp::applicationWillEnterForeground() {
    stage::Director::getInstance()->startAnimation();
    stage::AudioEngine::getInstance().resumeBackgroundMusic();
}

} // namespace drel
