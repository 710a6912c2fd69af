/*
 * Tests the ads service on top of the plugin bridge, with the fake plugin at the far end. The
 * service requests ads when it is constructed, keeps callbacks while an ad is showing and
 * completes them when the plugin reports a result. Results may come from another thread: they are
 * queued on the scheduler and take effect only when the main thread runs its tasks, which tests do
 * through runMainThreadTasks(). The last tests cover the service without a plugin, the builder's
 * kinds and the locator's slots.
 */
#include "Classes/plugin/VantorixPluginManager.hpp"
#include "Classes/services/AdsBuilder.hpp"
#include "Classes/services/GoogleAds.hpp"
#include "Classes/services/NullAds.hpp"
#include "Classes/services/ServiceLocator.hpp"
#include "platform/stage/Director.hpp"
#include "platform/stage/Scheduler.hpp"
#include "tests/app/plugin/FakeAdsPlugin.hpp"

#include <gtest/gtest.h>

#include <thread>

namespace drel {
namespace {

using nlohmann::json;
using testing::FakeAdsPlugin;

class AdsServiceTest : public ::testing::Test {
  protected:
    void SetUp() override { FakeAdsPlugin::install(); }
    void TearDown() override {
        // Undone from the top down: the registered service, then the test's own one, then the
        // tasks still queued, and the plugins last. A task left in the shared scheduler would
        // otherwise run in a later test.
        ServiceLocator::deregisterAds();
        ads.reset();
        stage::Director::getInstance()
            ->getScheduler()
            ->removeAllFunctionsToBePerformedInMainThread();
        vantorix::plugin::VantorixPluginManager::end();
        FakeAdsPlugin::uninstall();
    }

    // One id of each kind by default; tests of rotation pass more. Construction already calls the
    // plugin, so expected counts after build() include one load of each kind.
    void build(std::deque<std::string> interstitials = {"i1"},
               std::deque<std::string> videos = {"v1"}) {
        GoogleAds::Ids ids;
        ids.appId = "app";
        ids.bannerId = "banner";
        ids.nativeExpressId = "express";
        ids.interstitialIds = std::move(interstitials);
        ids.rewardedVideoIds = std::move(videos);
        ads = std::make_unique<GoogleAds>(std::move(ids));
    }
    FakeAdsPlugin& fake() { return *FakeAdsPlugin::latest(); }
    // A step of zero seconds runs the queued functions without moving any timers forward.
    void runMainThreadTasks() { stage::Director::getInstance()->getScheduler()->update(0.0f); }

    std::unique_ptr<GoogleAds> ads;
};

TEST_F(AdsServiceTest, ConstructionPreparesTheAdsAndPlacesTheBanner) {
    build();
    // The banner is created and placed but not shown: there is no showAd in the list.
    EXPECT_EQ(fake().methods(),
              (std::vector<std::string>{"initialize", "loadInterstitialAd", "loadRewardedAd",
                                        "createBannerAd", "moveAd"}));
    EXPECT_EQ(fake().argumentsOf("initialize")[0], json("app"));
    EXPECT_EQ(fake().argumentsOf("createBannerAd")[0],
              (json{{"Param1", "banner"}, {"Param2", -1}, {"Param3", -2}}));
    // Full width and automatic height at the bottom of a 1081 x 600 screen.
    EXPECT_EQ(fake().argumentsOf("moveAd")[0],
              (json{{"Param1", "banner"}, {"Param2", 0}, {"Param3", 500}}));
}

TEST_F(AdsServiceTest, InterstitialIdsRotate) {
    build({"i1", "i2"});
    ads->loadInterstitialAd();
    ads->loadInterstitialAd();
    ads->loadInterstitialAd();
    // The first i1 was loaded by the constructor, so the three calls above continue with i2, i1
    // and i2.
    EXPECT_EQ(fake().argumentsOf("loadInterstitialAd"),
              (std::vector<json>{json("i1"), json("i2"), json("i1"), json("i2")}));
}

TEST_F(AdsServiceTest, NothingLoadedCompletesAtOnceAndLoadsAgain) {
    build();
    std::vector<bool> rewarded;
    // With no video ready the callback gets false before the call returns, so the caller is not
    // left waiting, and a new load is started: one from construction and one from here.
    ads->showRewardedVideo([&](bool completed) { rewarded.push_back(completed); });
    EXPECT_EQ(rewarded, std::vector<bool>{false});
    EXPECT_EQ(fake().argumentsOf("loadRewardedAd").size(), 2u);
    EXPECT_TRUE(fake().argumentsOf("showRewardedAd").empty());

    int interstitials = 0;
    ads->showInterstitialAd([&] { ++interstitials; });
    EXPECT_EQ(interstitials, 1);
    EXPECT_EQ(fake().argumentsOf("loadInterstitialAd").size(), 2u);
}

TEST_F(AdsServiceTest, ARewardEarnedOnAnotherThreadIsDeliveredOnTheMainThread) {
    build();
    fake().rewardedReady = true;
    std::vector<bool> rewarded;
    ads->showRewardedVideo([&](bool completed) { rewarded.push_back(completed); });
    EXPECT_EQ(fake().argumentsOf("showRewardedAd").size(), 1u);

    // The thread is joined before anything is checked, so the results are known to be queued and
    // the test does not depend on timing.
    std::thread([&] {
        fake().reportResult(plugin_kit::kAdsRewardEarned, "reward");
        fake().reportResult(plugin_kit::kAdsRewardedVideoClosed, "closed");
    }).join();
    EXPECT_TRUE(rewarded.empty()) << "nothing runs before the main thread takes the results";
    runMainThreadTasks();
    // The earned reward uses up the callback, so the close that follows cannot report a second,
    // false result.
    EXPECT_EQ(rewarded, std::vector<bool>{true}) << "the close finds no callback left";
    EXPECT_EQ(fake().argumentsOf("loadRewardedAd").size(), 2u);
}

TEST_F(AdsServiceTest, AClosedVideoWithoutRewardReportsFalse) {
    build();
    fake().rewardedReady = true;
    std::vector<bool> rewarded;
    ads->showRewardedVideo([&](bool completed) { rewarded.push_back(completed); });
    // A close with no reward before it means the video was broken off, so the waiting callback
    // gets false.
    fake().reportResult(plugin_kit::kAdsRewardedVideoClosed, "closed");
    runMainThreadTasks();
    EXPECT_EQ(rewarded, std::vector<bool>{false});
}

TEST_F(AdsServiceTest, AFinishedInterstitialCallsItsCallbackAndLoadsTheNext) {
    build({"i1", "i2"});
    fake().interstitialReady = true;
    int finished = 0;
    // Callbacks are kept in a list and not overwritten: two requests wait, and the one finished
    // result below completes both.
    ads->showInterstitialAd([&] { ++finished; });
    ads->showInterstitialAd([&] { ++finished; });
    EXPECT_EQ(finished, 0);
    fake().reportResult(plugin_kit::kAdsInterstitialFinished, "closed");
    // A code the service does not know must change nothing; otherwise the count would go beyond
    // two.
    fake().reportResult(12345, "unrelated");
    runMainThreadTasks();
    EXPECT_EQ(finished, 2);
    // i1 was taken by the constructor, so the load after the finish takes i2.
    EXPECT_EQ(fake().argumentsOf("loadInterstitialAd").back(), json("i2"));
}

TEST_F(AdsServiceTest, ResultsForADestroyedServiceAreDropped) {
    build();
    fake().rewardedReady = true;
    bool called = false;
    ads->showRewardedVideo([&](bool) { called = true; });
    FakeAdsPlugin* plugin = &fake();
    // Queued while the service lives but run after it is gone. The task has to notice that and
    // drop the result, as the service and its callback no longer exist.
    plugin->reportResult(plugin_kit::kAdsRewardEarned, "reward");
    ads.reset();
    runMainThreadTasks();
    EXPECT_FALSE(called);
}

TEST_F(AdsServiceTest, SizesAndPlacementsConvertBetweenPointsAndPixels) {
    build();
    // The headless window is 960 x 640 pixels for 480 x 320 points: two pixels per point.
    const stage::Size banner = ads->getBannerAdSize();
    // 1081 pixels at two per point give 540.5 points, so the half is kept and not rounded away.
    EXPECT_FLOAT_EQ(banner.width, FakeAdsPlugin::kFullWidthPixels / 2.0f);
    EXPECT_FLOAT_EQ(banner.height, FakeAdsPlugin::kAutoHeightPixels / 2.0f);
    // Points become pixels first: 100 x 50 gives 200 x 100 and the position 10, 20 gives 20, 40.
    // The size is then passed on in dp, the position in pixels.
    ads->showNativeExpressAd(100.0f, 50.0f, 10.0f, 20.0f);
    // No platform plugin: one pixel per dp.
    EXPECT_EQ(fake().argumentsOf("createNativeExpressAd").back(),
              (json{{"Param1", "express"}, {"Param2", 200}, {"Param3", 100}}));
    EXPECT_EQ(fake().argumentsOf("moveAd").back(),
              (json{{"Param1", "express"}, {"Param2", 20}, {"Param3", 40}}));
}

TEST_F(AdsServiceTest, WithoutThePluginTheServiceShowsNothing) {
    // The plugin must be gone before build(), as the service looks for it when constructed.
    FakeAdsPlugin::uninstall();
    build();
    EXPECT_FALSE(ads->hasPlugin());
    EXPECT_FALSE(ads->hasRewardedVideo());
    // Starts as true, so the false below can only come from the callback and shows that it was
    // called.
    bool completed = true;
    ads->showRewardedVideo([&](bool done) { completed = done; });
    EXPECT_FALSE(completed);
    ads->showBannerAd();
}

TEST_F(AdsServiceTest, BuilderKindsAndLocatorSlots) {
    EXPECT_NE(dynamic_cast<NullAds*>(AdsBuilder(0).build().get()), nullptr);
    EXPECT_NE(dynamic_cast<NullAds*>(AdsBuilder(2).build().get()), nullptr);
    EXPECT_NE(dynamic_cast<NullAds*>(AdsBuilder(3).build().get()), nullptr);
    // A kind outside the known ones gives no service at all, unlike 0, 2 and 3, which give one
    // that does nothing.
    EXPECT_EQ(AdsBuilder(4).build(), nullptr);
    auto admob = AdsBuilder(1)
                     .setAppAdId("app")
                     .setBannerAdId("b")
                     .setInterstitialAdId("i")
                     .setRewardedVideoId("v")
                     .build();
    ASSERT_NE(dynamic_cast<GoogleAds*>(admob.get()), nullptr);
    // Shows that the ids set on the builder reach the plugin, and that build() itself starts the
    // loading.
    EXPECT_EQ(fake().argumentsOf("loadInterstitialAd"), std::vector<json>{json("i")});

    NullAds none;
    bool called = false;
    // This service drops callbacks without calling them, unlike the Google one, which answers
    // false when nothing is loaded. Callers must not wait on it.
    none.showRewardedVideo([&](bool) { called = true; });
    none.showInterstitialAd([&] { called = true; });
    EXPECT_FALSE(called);
    EXPECT_FALSE(none.hasInterstitialAd());

    // Nothing is registered yet, and the locator still answers with an object, so callers need not
    // test for null.
    EXPECT_NE(dynamic_cast<NullAds*>(ServiceLocator::getAds()), nullptr);
    // Taken before the move below, which hands the ownership to the locator and leaves the local
    // pointer empty.
    AdsInterface* registered = admob.get();
    ServiceLocator::registerAdsAdmob(std::move(admob));
    const auto all = ServiceLocator::getAllAds();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], registered);
    EXPECT_NE(dynamic_cast<NullAds*>(all[1]), nullptr) << "an empty slot answers no network";
}

} // namespace
} // namespace drel
