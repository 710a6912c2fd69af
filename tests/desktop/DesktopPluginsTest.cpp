/*
 * Drives the ads and platform plugins through their by-name calls and checks the values, states
 * and result codes that come back. The ads fixture gives the plugin a fake presenter and a
 * listener that collects codes. A test calls the plugin, then plays the viewer on the presenter,
 * whose stored handlers lead back into the plugin and on to the list of codes. The platform test
 * loads its plugin from the shared PluginManager and ends that manager when done.
 */
#include "platform/desktop/DesktopAdsPlugin.hpp"
#include "platform/desktop/DesktopPlatformPlugin.hpp"
#include "platform/plugin-kit/AdsTypes.hpp"
#include "platform/plugin-kit/PluginManager.hpp"

#include <gtest/gtest.h>

namespace desktop {
namespace {

using plugin_kit::PluginParams;
using plugin_kit::PluginProtocol;

// Records what the plugin asks to show; the test plays the viewer.
class RecordingPresenter : public AdsPresenter {
  public:
    void showBanner(const std::string& id, const PixelRect& rect) override { banners[id] = rect; }
    void hideBanner(const std::string& id) override { banners.erase(id); }
    // Draws nothing and starts no timer. The handlers are kept so that the test itself decides
    // when the countdown ends and when the break closes; a second call would replace those of the
    // first.
    void showBreak(AdBreakKind kind, float seconds, BreakHandlers handlers) override {
        breakKind = kind;
        breakSeconds = seconds;
        current = std::move(handlers);
        showing = true;
    }
    bool isShowingBreak() const override { return showing; }

    // Ends the countdown only: the break still counts as showing until close() is called. The
    // countdown handler may be empty, hence the check.
    void watchToTheEnd() {
        if (current.countdownFinished) {
            current.countdownFinished();
        }
    }
    // Call it only after showBreak() has stored the handlers, since closed is invoked without a
    // check. The flag is cleared first, so a handler that asks isShowingBreak() already sees no
    // break.
    void close() {
        showing = false;
        current.closed();
    }

    std::map<std::string, PixelRect> banners;
    AdBreakKind breakKind = AdBreakKind::Interstitial;
    float breakSeconds = 0;
    BreakHandlers current;
    bool showing = false;
};

class DesktopAdsPluginTest : public ::testing::Test {
  protected:
    // Both lambdas capture the fixture, so the plugin must not outlive it. The screen facts are
    // read from the member whenever the plugin asks for them. Without an argument everything is
    // simulated; pass AdsConfig{} to test the defaults.
    std::unique_ptr<DesktopAdsPlugin> make(AdsConfig config = AdsConfig::fullySimulated()) {
        auto plugin = std::make_unique<DesktopAdsPlugin>(
            config, [this] { return facts; }, presenter);
        plugin->setResultListener([this](int code, const std::string&) { codes.push_back(code); });
        return plugin;
    }

    // At scale 2 one dp is two pixels, which the expected sizes below depend on.
    ScreenFacts facts{1920, 1080, 2.0f};
    // Shared with the plugin, so the presenter is still there to close a break after the plugin
    // has been destroyed.
    std::shared_ptr<RecordingPresenter> presenter = std::make_shared<RecordingPresenter>();
    std::vector<int> codes;
};

TEST_F(DesktopAdsPluginTest, SizesInPixelsWithTheSmartBannerValues) {
    auto ads = make();
    // A positive size is taken as dp: 50 times the scale of 2 gives 100 pixels.
    EXPECT_EQ(ads->callIntFuncWithParam("getSizeInPixels", {50}), 100);
    // -1 stands for the full screen width, which is already in pixels and is not scaled again.
    EXPECT_EQ(ads->callIntFuncWithParam("getSizeInPixels", {-1}), 1920);
    // 1080 px at scale 2 is 540 dp tall: a 50 dp banner.
    EXPECT_EQ(ads->callIntFuncWithParam("getSizeInPixels", {-2}), 100);
    EXPECT_EQ(ads->callIntFuncWithParam("getRealScreenWidthInPixels"), 1920);
    EXPECT_EQ(ads->callIntFuncWithParam("getRealScreenHeightInPixels"), 1080);
}

TEST_F(DesktopAdsPluginTest, BannerShowsWhereItWasMovedAndHides) {
    auto ads = make();
    // The same special values as in the size test: -1 becomes a width of 1920 and -2 a height of
    // 100.
    ads->callFuncWithParam("createBannerAd", {"banner", -1, -2});
    // 980 plus the banner height of 100 is 1080, so the banner ends exactly at the screen edge.
    ads->callFuncWithParam("moveAd", {"banner", 0, 980});
    EXPECT_TRUE(presenter->banners.empty()) << "not shown before showAd";
    ads->callFuncWithParam("showAd", {"banner"});
    // This has to come before the lookup below, because operator[] on a map would insert an empty
    // rectangle for a missing id.
    ASSERT_EQ(presenter->banners.count("banner"), 1u);
    const PixelRect rect = presenter->banners["banner"];
    EXPECT_EQ(rect.x, 0);
    EXPECT_EQ(rect.y, 980);
    EXPECT_EQ(rect.width, 1920);
    EXPECT_EQ(rect.height, 100);
    ads->callFuncWithParam("hideAd", {"banner"});
    EXPECT_TRUE(presenter->banners.empty());
}

TEST_F(DesktopAdsPluginTest, InterstitialReportsFinishedWhenClosedAndMustBeLoadedAgain) {
    auto ads = make();
    EXPECT_FALSE(ads->callBoolFuncWithParam("hasInterstitialAd"));
    ads->callFuncWithParam("loadInterstitialAd", {"inter-1"});
    EXPECT_TRUE(ads->callBoolFuncWithParam("hasInterstitialAd"));
    ads->callFuncWithParam("showInterstitialAd");
    EXPECT_EQ(presenter->breakKind, AdBreakKind::Interstitial);
    // Showing uses up the loaded ad at once, while the break is still on the screen.
    EXPECT_FALSE(ads->callBoolFuncWithParam("hasInterstitialAd"));
    EXPECT_TRUE(codes.empty());
    presenter->close();
    EXPECT_EQ(codes, (std::vector<int>{plugin_kit::kAdsInterstitialFinished}));
}

TEST_F(DesktopAdsPluginTest, RewardedVideoWatchedToTheEndEarnsThenCloses) {
    auto ads = make();
    ads->callFuncWithParam("loadRewardedAd", {"video-1"});
    ads->callFuncWithParam("showRewardedAd");
    EXPECT_EQ(presenter->breakKind, AdBreakKind::RewardedVideo);
    EXPECT_FLOAT_EQ(presenter->breakSeconds, AdsConfig{}.rewardedSeconds);
    presenter->watchToTheEnd();
    presenter->close();
    // 75 comes from the finished countdown and 74 from closing, in that order.
    EXPECT_EQ(codes, (std::vector<int>{75, 74}));
}

TEST_F(DesktopAdsPluginTest, RewardedVideoClosedEarlyOnlyCloses) {
    auto ads = make();
    ads->callFuncWithParam("loadRewardedAd", {"video-1"});
    ads->callFuncWithParam("showRewardedAd");
    presenter->close();
    EXPECT_EQ(codes, (std::vector<int>{74}));
}

TEST_F(DesktopAdsPluginTest, ABreakRequestedWhileAnotherShowsCompletesAtOnce) {
    auto ads = make();
    ads->callFuncWithParam("loadRewardedAd", {"video-1"});
    ads->callFuncWithParam("showRewardedAd");
    ads->callFuncWithParam("loadInterstitialAd", {"inter-1"});
    // The presenter is not asked for this second break, or breakKind would have changed. The
    // plugin reports 63 straight away instead of waiting for a close that would not come.
    ads->callFuncWithParam("showInterstitialAd");
    EXPECT_EQ(codes, (std::vector<int>{63}));
    EXPECT_EQ(presenter->breakKind, AdBreakKind::RewardedVideo);
}

TEST_F(DesktopAdsPluginTest, ByDefaultNoAdShowsAndTheRewardedVideoIsABonusBreak) {
    auto ads = make(AdsConfig{});
    ads->callFuncWithParam("loadInterstitialAd", {"inter-1"});
    EXPECT_FALSE(ads->callBoolFuncWithParam("hasInterstitialAd"));
    // Nothing was loaded, so this show is ignored and, unlike a break refused because another one
    // is showing, reports no code.
    ads->callFuncWithParam("showInterstitialAd");
    ads->callFuncWithParam("createBannerAd", {"banner", -1, -2});
    ads->callFuncWithParam("showAd", {"banner"});
    EXPECT_FALSE(presenter->showing);
    EXPECT_TRUE(presenter->banners.empty());
    EXPECT_TRUE(codes.empty());

    ads->callFuncWithParam("loadRewardedAd", {"video-1"});
    EXPECT_TRUE(ads->callBoolFuncWithParam("hasRewardedAd"));
    ads->callFuncWithParam("showRewardedAd");
    // The bonus break has its own length but is loaded, shown and reported with the same calls and
    // codes as the rewarded video, so the caller need not tell them apart.
    EXPECT_EQ(presenter->breakKind, AdBreakKind::BonusBreak);
    EXPECT_FLOAT_EQ(presenter->breakSeconds, AdsConfig{}.bonusSeconds);
    presenter->watchToTheEnd();
    presenter->close();
    EXPECT_EQ(codes, (std::vector<int>{75, 74}));
}

TEST_F(DesktopAdsPluginTest, ABreakClosingAfterThePluginIsGoneReportsNothing) {
    auto ads = make();
    ads->callFuncWithParam("loadInterstitialAd", {"inter-1"});
    ads->callFuncWithParam("showInterstitialAd");
    // The presenter still holds the handlers here, so they must cope with a plugin that no longer
    // exists.
    ads.reset();
    presenter->close();
    EXPECT_TRUE(codes.empty());
}

TEST(AdsConfigTest, ReadsTheAdsObjectAndKeepsDefaultsOtherwise) {
    EXPECT_TRUE(AdsConfig::fromJson(R"({"ads": {"simulated": true}})").simulated);
    EXPECT_FALSE(AdsConfig::fromJson(R"({"ads": {"simulated": false}})").simulated);
    // Whatever the file holds, a player never sees a fake advertisement unless it says so.
    EXPECT_FALSE(AdsConfig::fromJson(R"({"links": {}})").simulated);
    EXPECT_FALSE(AdsConfig::fromJson("not json").simulated);
    // A value of the wrong type is not converted: the string leaves the default, false, in place.
    EXPECT_FALSE(AdsConfig::fromJson(R"({"ads": {"simulated": "yes"}})").simulated);
    EXPECT_FLOAT_EQ(AdsConfig::fromJson(R"({"ads": {"rewardedSeconds": 2}})").rewardedSeconds, 2);
    // A negative length is refused and the default kept.
    EXPECT_FLOAT_EQ(AdsConfig::fromJson(R"({"ads": {"rewardedSeconds": -5}})").rewardedSeconds,
                    AdsConfig{}.rewardedSeconds);
}

TEST(DesktopPlatformPluginTest, AnswersThePlatformMethodsAndEndsTheApp) {
    bool finished = false;
    DesktopPlatformPlugin::registerWith({[] {
                                             return ScreenFacts{1920, 1280, 2.0f};
                                         },
                                         [&] { finished = true; }, "1", "0.1"});
    PluginProtocol* platform =
        plugin_kit::PluginManager::getInstance().loadPlugin(plugin_kit::kPlatformPluginName);
    ASSERT_NE(platform, nullptr);
    EXPECT_FLOAT_EQ(platform->callFloatFuncWithParam("getMainScreenScale"), 2.0f);
    EXPECT_EQ(platform->callStringFuncWithParam("getVersionCode"), "1");
    EXPECT_EQ(platform->callStringFuncWithParam("getVersionName"), "0.1");
    EXPECT_FALSE(platform->callBoolFuncWithParam("isAppInstalled", {"com.example.game"}));
    // Neither this call nor the feedback may end the app; only finishActivity runs the finish
    // callback.
    platform->callFuncWithParam("openApplication", {"com.example.game"});
    platform->callFuncWithParam("sendFeedback", {"nice game"});
    EXPECT_FALSE(finished);
    platform->callFuncWithParam("finishActivity");
    EXPECT_TRUE(finished);
    // The finish callback refers to the local variable finished, so the shared manager must not
    // run it after this test.
    plugin_kit::PluginManager::end();
}

} // namespace
} // namespace desktop
