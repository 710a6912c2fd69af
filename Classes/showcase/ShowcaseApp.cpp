#include "Classes/showcase/ShowcaseApp.hpp"

#include "Classes/showcase/ShowcaseScene.hpp"
#include "platform/stage/AudioEngine.hpp"
#include "platform/stage/Director.hpp"
#include "platform/stage/FileUtils.hpp"
#include "platform/stage/Log.hpp"
#include "platform/stage/Scene.hpp"
#include "platform/stage/SpriteFrameCache.hpp"
#include "platform/stage/StartupTimeline.hpp"

#include <string>

namespace drel {
namespace {

constexpr float kDesignWidth = 480;
constexpr float kDesignHeight = 320;
constexpr float kContentScale = 4.0f; // the ipadhd package

} // namespace

void ShowcaseApp::configureResources() {
    stage::Director* director = stage::Director::getInstance();
    director->setAnimationInterval(1.0f / 60.0f);
    director->setDesignResolutionSize(kDesignWidth, kDesignHeight,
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

int ShowcaseApp::loadSpriteSheets() {
    stage::StartupTimeline::Scope phase("sheets");
    stage::FileUtils& files = stage::FileUtils::getInstance();
    int count = 0;
    for (;; ++count) {
        const std::string sheet = "pack-" + std::to_string(count) + ".plist";
        if (!files.isFileExist(sheet)) {
            break;
        }
        stage::SpriteFrameCache::getInstance().addSpriteFramesWithFileAsync(
            sheet, "pack-" + std::to_string(count) + ".png");
    }
    return count;
}

bool ShowcaseApp::applicationDidFinishLaunching() {
    configureResources();
    if (loadSpriteSheets() == 0) {
        STAGE_LOG_INFO("showcase: no sprite sheets found; drawing placeholders");
    }
    stage::Director::getInstance()->runWithScene(ShowcaseScene::createScene());
    return true;
}

void ShowcaseApp::applicationDidEnterBackground() {
    stage::Director::getInstance()->stopAnimation();
    stage::AudioEngine::getInstance().pauseBackgroundMusic();
}

void ShowcaseApp::applicationWillEnterForeground() {
    stage::Director::getInstance()->startAnimation();
    stage::AudioEngine::getInstance().resumeBackgroundMusic();
}

} // namespace drel
