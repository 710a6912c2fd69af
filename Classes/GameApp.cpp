#include "Classes/GameApp.hpp"

#include "Classes/AppNavigation.hpp"
#include "Classes/Config.hpp"
#include "Classes/common/DailyRewardManager.hpp"
#include "Classes/common/DialogKeys.hpp"
#include "Classes/common/LanguageSwitcher.hpp"
#include "Classes/common/TablePace.hpp"
#include "Classes/components/DataKeys.hpp"
#include "Classes/components/Preferences.hpp"
#include "Classes/interfaces/game-scene/GameScene.hpp"
#include "Classes/interfaces/home-scene/LaunchScene.hpp"
#include "Classes/interfaces/home-scene/layer/AppRateManager.hpp"
#include "Classes/interfaces/home-scene/layer/DailyRewardDialog.hpp"
#include "Classes/services/AdsBuilder.hpp"
#include "Classes/services/CommonAudio.hpp"
#include "Classes/services/ServiceLocator.hpp"
#include "platform/stage/Director.hpp"
#include "platform/stage/FileUtils.hpp"
#include "platform/stage/Log.hpp"
#include "platform/stage/SpriteFrameCache.hpp"
#include "platform/stage/StartupTimeline.hpp"

#include <string>
#include <vector>

namespace drel {
namespace {

struct PackageFacts {
    float scale;
    std::vector<std::string> resolutionDirectories;
    std::string mainDirectory;
};

PackageFacts factsOf(ResourcesPackage package) {
    switch (package) {
    case ResourcesPackage::iphone:
        return {1.0f, {"iphone", "resources-iphone"}, "Resources-main/iphone"};
    case ResourcesPackage::iphonehd:
        return {2.0f, {"iphonehd", "resources-iphonehd"}, "Resources-main/iphonehd"};
    case ResourcesPackage::ipadhd:
        break;
    }
    return {4.0f, {"ipadhd", "resources-ipadhd"}, "Resources-main/ipadhd"};
}

void writeAnimationDurations() {
    // At the stored table speed: halved when fast, a frame when instant.
    TablePace::writeFlightDurations();
}

} // namespace

GameApp::GameApp(LaunchOptions options)
    : context_(AppNavigation::makeContext(std::move(options))) {}

stage::GLContextAttrs GameApp::initGLContextAttrs() {
    stage::GLContextAttrs attrs;
    attrs.alphaBits = 0;
    return attrs;
}

bool GameApp::applicationDidFinishLaunching() {
    // The configuration holds the save file's key, so it is read before the file is opened.
    Config::getInstance().loadDefaultFile(context_->options.configFile);
    stage::Director::getInstance()->setAnimationInterval(1.0f / 60.0f);
    Preferences::getInstance().initialize();
    zo::getAndSet<keys::StartCount>([](unsigned& starts) { ++starts; });
    AppRateManager::getInstance().initialize();
    registerServices();
    configureResources();
    chooseLanguage(context_->options.language, context_->options.systemLocale);
    LanguageSwitcher::getInstance().initialize();
    if (loadSpriteSheets() == 0) {
        STAGE_LOG_INFO("drel: no sprite sheets found");
    }
    writeAnimationDurations();
    DailyRewardManager::getInstance().setDialogOpener(DailyRewardDialog::openTopLevel);
    openFirstScene();
    return true;
}

void GameApp::registerServices() {
    ServiceLocator::registerAudio(AudioFactory::create(1));
    const AdmobSettings& admob = Config::getInstance().getAdmobSettings();
    ServiceLocator::registerAdsAdmob(AdsBuilder(AdsBuilder::Type::Admob)
                                         .setAppAdId(admob.appId)
                                         .setBannerAdId(admob.bannerId)
                                         .setInterstitialAdId(admob.interstitialId)
                                         .setRewardedVideoId(admob.rewardedVideoId)
                                         .build());
    const Config& config = Config::getInstance();
    ServiceLocator::registerAdsUnity(
        AdsBuilder(AdsBuilder::Type::Unity)
            .setAppAdId(config.getUnityGameId())
            .setBannerAdId(config.getString("unity", "bannerPlacement", "banner"))
            .setInterstitialAdId(config.getString("unity", "videoPlacement", "video"))
            .setRewardedVideoId(
                config.getString("unity", "rewardedVideoPlacement", "rewardedVideo"))
            .build());
}

void GameApp::configureResources() {
    stage::Director* director = stage::Director::getInstance();
    const stage::Size& design = Config::getInstance().getDesignResolution();
    // The 320-point height fills the window; the width follows its shape.
    director->setDesignResolutionSize(design.width, design.height,
                                      stage::ResolutionPolicy::FIXED_HEIGHT);
    // A window narrower than 4:3 keeps the 4:3 width and grows taller, rather than cutting off
    // the table's seats and buttons at its sides.
    director->setNarrowestAspectRatio(4.0f / 3.0f);
    const PackageFacts package = factsOf(Config::getInstance().getResourcesPackage());
    director->setContentScaleFactor(package.scale);
    stage::FileUtils& files = stage::FileUtils::getInstance();
    files.setSearchPaths({"Resources-gen", stage::kSystemFontFolder, "Resources-gen/scenes",
                          "Resources-gen/auto", "Resources-gen/spine", "Resources-main",
                          "Resources-main/sound", "Resources-main/particles",
                          "Resources-main/shaders", "Resources-main/shader-image",
                          package.mainDirectory});
    files.setSearchResolutionsOrder(package.resolutionDirectories);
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
        stage::SpriteFrameCache::getInstance().addSpriteFramesWithFileAsync(
            sheet, "pack-" + std::to_string(count) + ".png");
    }
    return count;
}

void GameApp::chooseLanguage(const std::string& requested, const std::string& locale) {
    Language language = Language::Vietnamese;
    if (LanguageSwitcher::fromCode(requested, language)) {
        zo::set<keys::CurrentLanguage>(language);
        return;
    }
    if (!requested.empty()) {
        STAGE_LOG_INFO("drel: unknown language \"%s\" (vi or en); the stored one stays",
                       requested.c_str());
    }
    const std::string member = std::to_string(keys::CurrentLanguage::key);
    if (Preferences::getInstance().getGameData().contains(member)) {
        return;
    }
    zo::set<keys::CurrentLanguage>(locale.rfind("vi", 0) == 0 ? Language::Vietnamese
                                                              : Language::English);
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

void GameApp::applicationWillEnterForeground() {
    stage::Director::getInstance()->startAnimation();
    ServiceLocator::getAudio()->resume();
}

} // namespace drel
