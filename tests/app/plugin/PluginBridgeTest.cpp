/*
 * Checks the layer between the game and the platform plugins, with a fake ads plugin that records
 * the calls it gets. A plugin type is turned into a name, the name into one loaded object, and the
 * ads façade turns its typed methods into named calls on that object with JSON arguments. Sizes
 * are given in dp, positions in pixels, and the fake answers two pixels per dp. Ad sizes are kept
 * by ad id with the plugin object, and later placements are computed from them.
 */
#include "Classes/plugin/AdmobProtocolAds.hpp"
#include "Classes/plugin/NativeAdAdvancedDetailBuilder.hpp"
#include "Classes/plugin/VantorixPluginManager.hpp"
#include "tests/app/plugin/FakeAdsPlugin.hpp"

#include <gtest/gtest.h>

namespace vantorix::plugin {
namespace {

using drel::testing::FakeAdsPlugin;
using nlohmann::json;

class PluginBridgeTest : public ::testing::Test {
  protected:
    // Only registers the factory. The fake is built on the first load of the ads plugin, so fake()
    // may be used only after a test has called admob() or loadAdsPlugin().
    void SetUp() override { FakeAdsPlugin::install(); }
    void TearDown() override {
        // The manager that hands out plugin pointers ends first, then the plugins themselves.
        VantorixPluginManager::end();
        FakeAdsPlugin::uninstall();
    }

    // Builds a new façade on every call, but over the same plugin object while it stays loaded.
    ads::AdmobProtocolAds admob() {
        return ads::AdmobProtocolAds(
            VantorixPluginManager::getInstance().loadAdsPlugin(AdsPluginType::Admob));
    }
    FakeAdsPlugin& fake() { return *FakeAdsPlugin::latest(); }
};

TEST_F(PluginBridgeTest, NamesTable) {
    auto& manager = VantorixPluginManager::getInstance();
    const std::pair<std::optional<std::string>, const char*> cases[] = {
        {manager.getPluginName(AnalyticsPluginType::Flurry), "AnalyticsFlurry"},
        {manager.getPluginName(AnalyticsPluginType::Google), "AnalyticsGoogle"},
        {manager.getPluginName(AdsPluginType::AdColony), "AdsColony"},
        {manager.getPluginName(AdsPluginType::Admob), "AdsAdmob"},
        {manager.getPluginName(AdsPluginType::Chartboost), "AdsChartboost"},
        {manager.getPluginName(AdsPluginType::Facebook), "AdsFacebook"},
        {manager.getPluginName(AdsPluginType::Flurry), "AdsFlurry"},
        {manager.getPluginName(AdsPluginType::Vungle), "AdsVungle"},
        {manager.getPluginName(AdsPluginType::Unity), "AdsUnity"},
        {manager.getPluginName(DataPluginType::GooglePlay), "DataGooglePlay"},
        {manager.getPluginName(SocialPluginType::Facebook), "SocialFacebook"},
        {manager.getPluginName(SocialPluginType::GameCenter), "SocialGameCenter"},
        {manager.getPluginName(SocialPluginType::GooglePlay), "SocialGooglePlay"},
        {manager.getPluginName(UserPluginType::Facebook), "UserFacebook"},
        {manager.getPluginName(UserPluginType::GameCenter), "UserGameCenter"},
        {manager.getPluginName(UserPluginType::GooglePlay), "UserGooglePlay"},
        {manager.getPluginName(UserPluginType::GooglePlus), "UserGooglePlus"},
        {manager.getPluginName(BaaSPluginType::Baasbox), "BaaSBaasbox"},
        {manager.getPluginName(BaaSPluginType::Parse), "BaaSParse"},
        {manager.getPluginName(SharePluginType::Facebook), "ShareFacebook"},
        {manager.getPluginName(SharePluginType::GooglePlus), "ShareGooglePlus"},
    };
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(name, std::optional<std::string>(expected));
    }
    // Numbers cast to a type without a matching plugin give no name, and loading by them gives
    // null, as the next test shows.
    EXPECT_EQ(manager.getPluginName(static_cast<AdsPluginType>(7)), std::nullopt);
    EXPECT_EQ(manager.getPluginName(static_cast<DataPluginType>(1)), std::nullopt);
}

TEST_F(PluginBridgeTest, LoadsGiveOneObjectPerNameAndNoneWithoutAName) {
    auto& manager = VantorixPluginManager::getInstance();
    Plugin* first = manager.loadAdsPlugin(AdsPluginType::Admob);
    ASSERT_NE(first, nullptr);
    // Loading twice must not build a second object, or calls and ad sizes would be split between
    // two plugins.
    EXPECT_EQ(manager.loadAdsPlugin(AdsPluginType::Admob), first);
    EXPECT_EQ(manager.loadAdsPlugin(static_cast<AdsPluginType>(7)), nullptr);
    EXPECT_EQ(manager.loadDataPlugin(static_cast<DataPluginType>(1)), nullptr);
    // A name whose plugin the platform does not offer.
    EXPECT_EQ(manager.loadAdsPlugin(AdsPluginType::Vungle), nullptr);

    manager.unloadAdsPlugin(AdsPluginType::Admob);
    // Asks the plugin kit underneath, so the unload is seen to reach it and not just the manager
    // in front.
    EXPECT_FALSE(plugin_kit::PluginManager::getInstance().isLoaded("AdsAdmob"));
}

TEST_F(PluginBridgeTest, ArgumentsFollowTheCallingConvention) {
    auto ads = admob();
    // The shape of the JSON depends on the arguments: none gives null, one gives the bare value,
    // several give Param1, Param2 and so on in order. A map passed alone is the object itself, but
    // as one of several arguments it is nested under its own ParamN.
    ads.showInterstitialAd();
    ads.initialize("app-1");
    ads.createBannerAd("a", 320, 50);
    ads.configMediationAdColony({{"zone", "z1"}});
    ads.createNativeAdvancedAd("n", 1, "layout", 300, 250, {{"asset_icon", "icon"}});
    EXPECT_EQ(ads.getSizeInPixels(30), 60);

    const auto& calls = fake().calls;
    // Six methods were called but five are recorded, because the fake answers size questions
    // without noting them. The check is fatal as the lines below index the list.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0], std::make_pair(std::string("showInterstitialAd"), json()));
    EXPECT_EQ(calls[1].second, json("app-1"));
    EXPECT_EQ(calls[2].second, (json{{"Param1", "a"}, {"Param2", 320}, {"Param3", 50}}));
    EXPECT_EQ(calls[3].second, (json{{"zone", "z1"}}));
    EXPECT_EQ(calls[4].second, (json{{"Param1", "n"},
                                     {"Param2", 1},
                                     {"Param3", "layout"},
                                     {"Param4", 300},
                                     {"Param5", 250},
                                     {"Param6", {{"asset_icon", "icon"}}}}));
}

TEST_F(PluginBridgeTest, CallingWithoutAPluginIsReportedNotFatal) {
    // A façade over no plugin answers with false or 0, and its void calls simply return, so
    // callers need no null check of their own.
    ads::AdmobProtocolAds none(nullptr);
    EXPECT_FALSE(none.hasRewardedAd());
    EXPECT_EQ(none.getSizeInPixels(5), 0);
    none.showAd("x");
}

TEST_F(PluginBridgeTest, TheFirstSizeStaysUntilTheAdIsDestroyed) {
    auto ads = admob();
    // An id that is not known reads as 0 x 0, which is also what is left after destroyAd().
    EXPECT_EQ(ads.getAdSize("a"), (ads::AdViewSize{0, 0}));
    ads.createBannerAd("a", 320, 50);
    // Creating an ad under an id in use does not replace its size. It stays 320 x 50, or 640 x 100
    // in pixels, until destroyAd() frees the id for 468 x 60.
    ads.createBannerAd("a", 468, 60);
    EXPECT_EQ(ads.getAdSize("a"), (ads::AdViewSize{320, 50}));
    EXPECT_EQ(ads.getAdSizeInPixels("a"), (ads::AdViewSize{640, 100}));
    ads.destroyAd("a");
    EXPECT_EQ(ads.getAdSize("a"), (ads::AdViewSize{0, 0}));
    ads.createNativeExpressAd("a", 468, 60);
    EXPECT_EQ(ads.getAdSize("a"), (ads::AdViewSize{468, 60}));
    // The sizes belong to the plugin object: a fresh façade over it sees them too.
    EXPECT_EQ(admob().getAdSize("a"), (ads::AdViewSize{468, 60}));
}

TEST_F(PluginBridgeTest, PositionsOnTheScreen) {
    auto ads = admob();
    // 50 x 25 dp is 100 x 50 pixels on a screen of 1081 x 600.
    const struct {
        int position;
        int x, y;
    } cases[] = {{0, 490, 275}, {1, 490, 0},   {2, 0, 0}, {3, 981, 0}, {4, 490, 550},
                 {5, 0, 550},   {6, 981, 550}, {7, 0, 0}, {42, 0, 0}};
    // The centred x is (1081 - 100) / 2 = 490 with the half pixel dropped, and the centred y is
    // (600 - 50) / 2 = 275. The right edge gives 1081 - 100 = 981 and the bottom 600 - 50 = 550.
    // Values 7 and 42 fall back to the top left corner.
    for (const auto& c : cases) {
        const auto position = static_cast<ads::AdsPosition>(c.position);
        EXPECT_EQ(ads.computeAdViewPosition(position, 50, 25), std::make_pair(c.x, c.y))
            << c.position;
    }
    // The ad must be created first: moveAd() takes only an id and a position, and looks up the
    // size to work out the pixels.
    ads.createBannerAd("b", 50, 25);
    ads.moveAd("b", ads::AdsPosition::BottomRight);
    EXPECT_EQ(fake().argumentsOf("moveAd").back(),
              (json{{"Param1", "b"}, {"Param2", 981}, {"Param3", 550}}));
    // An id never created moves as a view of no size.
    ads.moveAd("ghost", ads::AdsPosition::Center);
    // With no size to subtract, the corner of the view lands on the middle of the screen: 1081 / 2
    // = 540 and 600 / 2 = 300.
    EXPECT_EQ(fake().argumentsOf("moveAd").back(),
              (json{{"Param1", "ghost"}, {"Param2", 540}, {"Param3", 300}}));
}

TEST_F(PluginBridgeTest, BannerAndNativeExpressRememberTheirViews) {
    auto ads = admob();
    using Size = ads::AdmobProtocolAds::AdSize;
    ads.showBannerAd("banner", Size::SmartBanner, ads::AdsPosition::TopCenter);
    // The order matters: the view must exist before it is shown, and its size must be known before
    // it is moved.
    EXPECT_EQ(fake().methods(), (std::vector<std::string>{"createBannerAd", "showAd", "moveAd"}));
    // The smart banner is as wide as the screen, so centring leaves (1081 - 1081) / 2 = 0.
    EXPECT_EQ(fake().argumentsOf("moveAd").back(),
              (json{{"Param1", "banner"}, {"Param2", 0}, {"Param3", 0}}));
    EXPECT_EQ(ads.getBannerWidthInPixels(), FakeAdsPlugin::kFullWidthPixels);
    EXPECT_EQ(ads.getBannerHeightInPixels(), FakeAdsPlugin::kAutoHeightPixels);
    // These calls carry no id. The façade uses the one from the last showBannerAd(), as the hideAd
    // argument below shows.
    ads.moveBannerAd(7, 8);
    ads.hideBannerAd();
    EXPECT_EQ(fake().argumentsOf("hideAd").back(), json("banner"));

    // The native ad has its own remembered id, separate from the banner's, and a position given in
    // numbers is passed on unchanged.
    ads.showNativeExpressAd("native", 100, 80, 11, 12);
    ads.hideNativeExpressAd();
    EXPECT_EQ(fake().argumentsOf("moveAd").back(),
              (json{{"Param1", "native"}, {"Param2", 11}, {"Param3", 12}}));
    EXPECT_EQ(fake().argumentsOf("hideAd").back(), json("native"));
}

TEST_F(PluginBridgeTest, AdSizeConstants) {
    using Size = ads::AdmobProtocolAds::AdSize;
    const struct {
        // Held by reference, so the checks read the shared constants themselves and not copies.
        const Size& size;
        const char* description;
        int width, height;
    } cases[] = {{Size::Banner, "0", 320, 50},           {Size::LargeBanner, "1", 320, 100},
                 {Size::MediumRectangle, "2", 320, 250}, {Size::FullBanner, "3", 468, 60},
                 {Size::Leaderboard, "4", 728, 90},      {Size::Skyscraper, "5", 120, 600},
                 {Size::SmartBanner, "6", -1, -2}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.size.getDescription(), c.description);
        // A size also converts to a plain string, its description, for places that expect one.
        EXPECT_EQ(static_cast<const std::string&>(c.size), c.description);
        // The smart banner's -1 and -2 are markers and not lengths: the plugin turns them into the
        // full width and the automatic height, so they must not be used in arithmetic before that.
        EXPECT_EQ(c.size.getWidth(), c.width);
        EXPECT_EQ(c.size.getHeight(), c.height);
    }
}

TEST_F(PluginBridgeTest, TheLaterSetterOfAnAssetWins) {
    using ads::admob::NativeAdAdvancedDetailBuilder;
    // The flag and the id of an asset share one map entry, so the second call overwrites the
    // first. A flag is stored as text, "true" or "false", just like an id.
    auto idLast = NativeAdAdvancedDetailBuilder().setUsingIcon(true).setUsingIconId("icon").build();
    EXPECT_EQ(idLast.at("asset_icon"), "icon");
    auto flagLast =
        NativeAdAdvancedDetailBuilder().setUsingIconId("icon").setUsingIcon(true).build();
    EXPECT_EQ(flagLast.at("asset_icon"), "true");
    auto several = NativeAdAdvancedDetailBuilder()
                       .setUsingHealine(false)
                       .setUsingCallToActionId("cta")
                       .setUsingStarRating(true)
                       .build();
    // The whole map is compared, so assets that were not set must have no entry at all, not even a
    // false one.
    EXPECT_EQ(several, (std::map<std::string, std::string>{{"asset_headline", "false"},
                                                           {"asset_call_to_action", "cta"},
                                                           {"asset_star_rating", "true"}}));
}

} // namespace
} // namespace vantorix::plugin
