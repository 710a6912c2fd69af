#pragma once

#include "Classes/Config.hpp"
#include "Classes/Utility/WallClock.hpp"
#include "Classes/common/DailyRewardManager.hpp"
#include "Classes/common/LanguageSwitcher.hpp"
#include "Classes/components/DataKeys.hpp"
#include "Classes/components/Preferences.hpp"
#include "Classes/interfaces/home-scene/ExitDialog.hpp"
#include "Classes/interfaces/home-scene/HomeScene.hpp"
#include "Classes/interfaces/home-scene/layer/AppRateManager.hpp"
#include "Classes/interfaces/home-scene/layer/DailyRewardDialog.hpp"
#include "Classes/services/AdsInterface.hpp"
#include "Classes/services/CommonAudio.hpp"
#include "Classes/services/ServiceLocator.hpp"
#include "libraries/zo-library/Classes/ZODataInfo.hpp"
#include "libraries/zo-library/Classes/dialog/DialogManager.hpp"
#include "platform/stage/FileUtils.hpp"
#include "platform/stage/Log.hpp"
#include "tests/app/TestNavigation.hpp"
#include "tests/app/zo/ZoFixture.hpp"
#include "tests/stage/TempFolder.hpp"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace drel::testing {

// Rewarded videos that end when the test says so.
class FakeLobbyAds : public AdsInterface {
  public:
    void showBannerAd() override { ++bannersShown; }
    void hideBannerAd() override {}
    void showNativeExpressAd(float, float, float, float) override {}
    void hideNativeExpressAd() override {}
    void showInterstitialAd(InterstitialCallback callback) override { callback(); }
    bool hasInterstitialAd() override { return false; }
    void showRewardedVideo(RewardedVideoCallback callback) override {
        ++videosShown;
        pending = std::move(callback);
    }
    bool hasRewardedVideo() override { return hasVideo; }
    stage::Size getBannerAdSize() override { return {}; }

    void finish(bool completed) {
        auto callback = pending;
        callback(completed);
    }

    RewardedVideoCallback pending;
    bool hasVideo = true;
    int videosShown = 0;
    int bannersShown = 0;
};

// The lobby as the app runs it, headless: the real layouts and texts of the source tree, a
// fresh save file, a fixed clock, fake ad networks and a counted way to the table.
class LobbyFixture : public zo::testing::ZoFixture {
  protected:
    static constexpr long long kNow = 1800000000;

    static std::string sourceRoot() {
        // From the build, not from __FILE__: a compiler cache may make source paths relative.
        return DREL_SOURCE_ROOT;
    }

    void SetUp() override {
        ZoFixture::SetUp();
        stage::Log::setSink([this](stage::LogLevel level, const std::string& line) {
            if (level == stage::LogLevel::Error) {
                errors.push_back(line);
            }
        });
        stage::FileUtils& files = stage::FileUtils::getInstance();
        files.setWritablePath(folder.path() + "/");
        files.setSearchPaths({sourceRoot() + "/resources/layouts", sourceRoot() + "/resources"});
        files.purgeCachedEntries();
        Config::getInstance().resetToDefaults();
        WallClock::setSource([this] { return now; });
        Preferences::getInstance().initialize();
        Preferences::getInstance().reload();
        // A first start offers the guided game; the lobby's other tests begin past that offer.
        zo::set<keys::GuidedGameOffered>(true);
        LanguageSwitcher::getInstance().clearDictionary();
        LanguageSwitcher::getInstance().loadDictionary();
        ServiceLocator::registerAudio(AudioFactory::create(1));
        auto admob = std::make_unique<FakeLobbyAds>();
        ads = admob.get();
        ServiceLocator::registerAdsAdmob(std::move(admob));
        navigation = std::make_shared<TestNavigation>();
        navigation->table = [this](bool continueGame) { tables.push_back(continueGame); };
        context = contextWith(navigation);
        DailyRewardManager::getInstance().setDialogOpener(DailyRewardDialog::openTopLevel);
        ExitDialog::setExitHandler([this] { ++exits; });
    }

    void TearDown() override {
        home = nullptr;
        ZoFixture::TearDown();
        ServiceLocator::deregisterAds();
        ExitDialog::setExitHandler({});
        Preferences::getInstance().reload();
        Config::getInstance().resetToDefaults();
        WallClock::setSource({});
        stage::FileUtils::getInstance().setSearchPaths({});
        stage::Log::setSink({});
    }

    // The home scene over the running test scene, entered and past its prompts' first steps.
    HomeScene* openHome() {
        HomeScene::registerLoaders(context);
        stage::LayoutReader reader;
        home = dynamic_cast<HomeScene*>(reader.readNodeGraphFromFile(HomeScene::kLayout));
        EXPECT_NE(home.get(), nullptr);
        scene->addChild(home.get());
        frames(1);
        return home.get();
    }

    void setMoney(long long money) { zo::set<keys::Money>(money, 0u); }
    long long money() const { return zo::get<keys::Money>(0u); }

    zo::dialog::Dialog* topDialog() {
        return zo::dialog::DialogManager::getInstance().getTree(scene.get())->getTopDialog();
    }
    unsigned dialogLevel() {
        return zo::dialog::DialogManager::getInstance().getTree(scene.get())->getLevel();
    }
    template <class T> T* top() { return dynamic_cast<T*>(topDialog()); }
    // Long enough for any showing or hiding transition to end.
    void settle() { frames(120); }

    stage::testing::TempFolder folder;
    std::vector<std::string> errors;
    std::vector<bool> tables;
    // The lobby's context: its navigation counts the tables opened instead of opening them.
    std::shared_ptr<TestNavigation> navigation;
    std::shared_ptr<AppContext> context;
    FakeLobbyAds* ads = nullptr;
    stage::RefPtr<HomeScene> home;
    int exits = 0;
    long long now = kNow;
};

} // namespace drel::testing
