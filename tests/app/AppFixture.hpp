#pragma once

#include "Classes/AppBootstrap.hpp"
#include "Classes/Config.hpp"
#include "Classes/Utility/WallClock.hpp"
#include "Classes/common/LanguageSwitcher.hpp"
#include "Classes/components/Preferences.hpp"
#include "Classes/services/ServiceLocator.hpp"
#include "platform/stage/FileUtils.hpp"
#include "platform/stage/Log.hpp"
#include "tests/app/TestNavigation.hpp"
#include "tests/app/zo/ZoFixture.hpp"
#include "tests/stage/ErrorLines.hpp"
#include "tests/stage/TempFolder.hpp"

#include <memory>
#include <string>
#include <vector>

#ifndef DREL_TEST_RESOURCES
#define DREL_TEST_RESOURCES "build/resources"
#endif

namespace drel::testing {

/// The app started as the game starts it, headless (AppBootstrap): the generated pictures,
/// layouts, texts and sounds of the build, a fresh data directory, a fixed clock and the errors
/// logged. The table's and the lobby's fixtures extend it.
class AppFixture : public zo::testing::ZoFixture {
  protected:
    static constexpr long long kNow = 1800000000;

    void SetUp() override { start(nullptr); }

    /// Starts the app with an ads service in the AdMob slot (none: the silent stand-in).
    void start(std::unique_ptr<AdsInterface> ads) {
        ZoFixture::SetUp();
        stage::testing::collectErrors(errors);
        WallClock::setSource([this] { return now; });
        AppBootstrap::Settings settings =
            AppBootstrap::Settings::headless(DREL_TEST_RESOURCES, folder.path());
        settings.ads = std::move(ads);
        AppBootstrap::start(std::move(settings));
        navigation = std::make_shared<TestNavigation>();
        context = contextWith(navigation);
    }

    void TearDown() override {
        ZoFixture::TearDown();
        ServiceLocator::deregisterAds();
        Preferences::getInstance().reload();
        Config::getInstance().resetToDefaults();
        WallClock::setSource({});
        stage::FileUtils& files = stage::FileUtils::getInstance();
        files.setSearchPaths({});
        files.setSearchResolutionsOrder({});
        stage::Log::setSink({});
    }

    stage::testing::TempFolder folder;
    std::vector<std::string> errors;
    long long now = kNow;
    /// What the scenes are made with: a test changes its options, controllers or the steps its
    /// navigation takes before it opens one.
    std::shared_ptr<TestNavigation> navigation;
    std::shared_ptr<AppContext> context;
};

} // namespace drel::testing
