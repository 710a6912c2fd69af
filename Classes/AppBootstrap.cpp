/*
 * Brings up everything the scenes rely on, in one fixed sequence driven by start(). Settings
 * carries what differs between a windowed and a headless run, and each step takes the fields it
 * needs from it. The steps pass their results on through singletons rather than return values:
 * Config supplies the ad identifiers and the resource package, and Preferences holds the language
 * that chooseLanguage() stores ahead of loadTexts(). configureResources() has to run before the
 * texts and sheets are loaded, because it sets the search paths.
 */
#include "Classes/AppBootstrap.hpp"

#include "Classes/common/LanguageSwitcher.hpp"
#include "Classes/components/DataKeys.hpp"
#include "Classes/components/Preferences.hpp"
#include "Classes/services/AdsBuilder.hpp"
#include "Classes/services/CommonAudio.hpp"
#include "Classes/services/ServiceLocator.hpp"
#include "libraries/zo-library/Classes/ZODataInfo.hpp"
#include "platform/stage/Director.hpp"
#include "platform/stage/FileUtils.hpp"
#include "platform/stage/Log.hpp"
#include "platform/stage/SpriteFrameCache.hpp"
#include "platform/stage/StartupTimeline.hpp"

#include <utility>

namespace drel {
namespace {

// What changes with the resource package. mainDirectory becomes the last search path, while
// resolutionDirectories goes to FileUtils separately as the resolution order.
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
        // ipadhd leaves the switch and shares the return below with any value outside the
        // enumeration, so every path returns filled facts. A new package without its own case
        // would get scale 4 and the ipadhd folders.
        break;
    }
    return {4.0f, {"ipadhd", "resources-ipadhd"}, "Resources-main/ipadhd"};
}

} // namespace

AppBootstrap::Settings AppBootstrap::Settings::game(const LaunchOptions& options) {
    Settings settings;
    settings.configFile = options.configFile;
    // The choice is set even when both strings are empty, so a game start always runs
    // chooseLanguage(); with nothing requested and nothing stored, an empty locale ends in
    // English.
    settings.language = LanguageChoice{options.language, options.systemLocale};
    return settings;
}

AppBootstrap::Settings AppBootstrap::Settings::headless(std::string resourceRoot,
                                                        std::string dataDir) {
    // The member defaults describe the game, so each headless difference is switched off here. The
    // language is left without a value, which makes start() skip chooseLanguage().
    Settings settings;
    settings.resourceRoot = std::move(resourceRoot);
    settings.dataDir = std::move(dataDir);
    settings.readConfigFile = false;
    settings.configuredAds = false;
    settings.sheetsInBackground = false;
    return settings;
}

int AppBootstrap::start(Settings settings) {
    stage::Director* director = stage::Director::getInstance();
    if (settings.renderer) {
        director->setRenderer(std::move(settings.renderer));
    }
    // The root is set before openDataLayer(), because Config looks for the default configuration
    // file through FileUtils.
    if (!settings.resourceRoot.empty()) {
        stage::FileUtils::getInstance().setDefaultResourceRootPath(settings.resourceRoot);
    }
    openDataLayer(settings.dataDir, settings.readConfigFile, settings.configFile);
    director->setAnimationInterval(1.0f / 60.0f);
    registerServices(settings);
    configureResources();
    if (settings.language) {
        chooseLanguage(settings.language->requested, settings.language->systemLocale);
    }
    loadTexts();
    const int sheets = loadSpriteSheets(settings.sheetsInBackground);
    if (sheets == 0) {
        STAGE_LOG_INFO("drel: no sprite sheets found");
    }
    return sheets;
}

void AppBootstrap::openDataLayer(const std::string& dataDir, bool readConfigFile,
                                 const std::string& configFile) {
    // The configuration holds the save file's key, so it is read before the file is opened.
    if (readConfigFile) {
        Config::getInstance().loadDefaultFile(configFile);
    } else {
        // Values that an earlier start in this process took from a file are dropped here, so a
        // headless run does not inherit them.
        Config::getInstance().resetToDefaults();
    }
    if (!dataDir.empty()) {
        // The folder has to be in place before Preferences is initialized and reloaded below, or
        // the save file would be read from the previous writable folder.
        stage::FileUtils::getInstance().setWritablePath(dataDir);
    }
    Preferences& preferences = Preferences::getInstance();
    preferences.initialize();
    // What an earlier run in this process read (another folder, another test) is dropped, so the
    // file is read afresh from this data directory.
    preferences.reload();
}

// Takes the settings by non-const reference because the ads service is moved out of them;
// settings.ads must not be used after this call.
void AppBootstrap::registerServices(Settings& settings) {
    ServiceLocator::registerAudio(AudioFactory::create(1));
    if (settings.configuredAds) {
        registerConfiguredAds();
    }
    // Registered after the configured services, so the given one ends up in the AdMob slot. The
    // Unity slot is not touched here.
    if (settings.ads) {
        ServiceLocator::registerAdsAdmob(std::move(settings.ads));
    }
}

void AppBootstrap::registerConfiguredAds() {
    const Config& config = Config::getInstance();
    const AdmobSettings& admob = config.getAdmobSettings();
    ServiceLocator::registerAdsAdmob(AdsBuilder(AdsBuilder::Type::Admob)
                                         .setAppAdId(admob.appId)
                                         .setBannerAdId(admob.bannerId)
                                         .setInterstitialAdId(admob.interstitialId)
                                         .setRewardedVideoId(admob.rewardedVideoId)
                                         .build());
    ServiceLocator::registerAdsUnity(
        AdsBuilder(AdsBuilder::Type::Unity)
            .setAppAdId(config.getUnityGameId())
            .setBannerAdId(config.getString("unity", "bannerPlacement", "banner"))
            .setInterstitialAdId(config.getString("unity", "videoPlacement", "video"))
            .setRewardedVideoId(
                config.getString("unity", "rewardedVideoPlacement", "rewardedVideo"))
            .build());
}

// The order matters where two folders hold a file of the same name: the generated folders come
// before Resources-main. Only the last entry depends on the package.
std::vector<std::string> AppBootstrap::searchPaths(ResourcesPackage package) {
    return {"Resources-gen",
            stage::kSystemFontFolder,
            "Resources-gen/scenes",
            "Resources-gen/auto",
            "Resources-gen/spine",
            "Resources-main",
            "Resources-main/sound",
            "Resources-main/particles",
            "Resources-main/shaders",
            "Resources-main/shader-image",
            factsOf(package).mainDirectory};
}

void AppBootstrap::configureResources() {
    stage::Director* director = stage::Director::getInstance();
    const stage::Size& design = Config::getInstance().getDesignResolution();
    // The 320-point height fills the window; the width follows its shape.
    director->setDesignResolutionSize(design.width, design.height,
                                      stage::ResolutionPolicy::FIXED_HEIGHT);
    // A window narrower than 4:3 keeps the 4:3 width and grows taller, rather than cutting off
    // the table's seats and buttons at its sides.
    director->setNarrowestAspectRatio(4.0f / 3.0f);
    // Scale, search paths and resolution order are all taken from this one package, so the content
    // scale always matches the folders the images come from.
    const ResourcesPackage package = Config::getInstance().getResourcesPackage();
    const PackageFacts facts = factsOf(package);
    director->setContentScaleFactor(facts.scale);
    stage::FileUtils& files = stage::FileUtils::getInstance();
    files.setSearchPaths(searchPaths(package));
    files.setSearchResolutionsOrder(facts.resolutionDirectories);
}

// The numbering must have no gaps: with pack-0, pack-1 and pack-3 present, the loop stops at the
// missing pack-2, returns 2 and never looks at pack-3. In the background case the count tells how
// many sheets were requested, not how many are decoded.
int AppBootstrap::loadSpriteSheets(bool inBackground) {
    stage::StartupTimeline::Scope phase("sheets");
    stage::FileUtils& files = stage::FileUtils::getInstance();
    stage::SpriteFrameCache& cache = stage::SpriteFrameCache::getInstance();
    int count = 0;
    for (;; ++count) {
        const std::string name = "pack-" + std::to_string(count);
        // Only the plist decides whether a sheet exists; the png of the same name is not checked
        // here.
        if (!files.isFileExist(name + ".plist")) {
            break;
        }
        if (inBackground) {
            cache.addSpriteFramesWithFileAsync(name + ".plist", name + ".png");
        } else {
            cache.addSpriteFramesWithFile(name + ".plist", name + ".png");
        }
    }
    return count;
}

void AppBootstrap::loadTexts() {
    // Read afresh: a run in the same process (a test) may have read another folder's texts.
    LanguageSwitcher& texts = LanguageSwitcher::getInstance();
    texts.clearDictionary();
    texts.loadDictionary();
}

// Settles the language in three steps: a known requested code is stored at once, otherwise a
// language already stored is kept, otherwise the locale decides. It reads and writes the stored
// game data, so openDataLayer() must have run.
void AppBootstrap::chooseLanguage(const std::string& requested, const std::string& locale) {
    Language language = Language::Vietnamese;
    if (LanguageSwitcher::fromCode(requested, language)) {
        zo::set<keys::CurrentLanguage>(language);
        return;
    }
    if (!requested.empty()) {
        STAGE_LOG_INFO("drel: unknown language \"%s\" (vi or en); the stored one stays",
                       requested.c_str());
    }
    // Stored values are looked up by their key number written as text. Testing for the member
    // itself tells a first start from one where a language was stored before.
    const std::string member = std::to_string(keys::CurrentLanguage::key);
    if (Preferences::getInstance().getGameData().contains(member)) {
        return;
    }
    // rfind with position 0 matches only at the start of the text: "vi_VN.UTF-8" gives Vietnamese,
    // while "en_US.UTF-8" and an empty locale give English. The comparison is case-sensitive.
    zo::set<keys::CurrentLanguage>(locale.rfind("vi", 0) == 0 ? Language::Vietnamese
                                                              : Language::English);
}

} // namespace drel
