#pragma once

#include "platform/desktop/AdsPresenter.hpp"
#include "platform/desktop/ScreenFacts.hpp"
#include "platform/plugin-kit/PluginProtocol.hpp"

#include <map>
#include <memory>
#include <string>

namespace desktop {

/// How the desktop answers the ads calls. There is no ad network here, so by default no banner
/// and no interstitial is ever ready, and a rewarded video is a short bonus break. "ads":
/// {"simulated": true} in configs/app.json gives the whole stand-in network (banner strips,
/// interstitials and rewarded videos, labelled as simulated ads) for the tests that need it.
struct AdsConfig {
    bool simulated = false;
    float interstitialSeconds = 3.0f;
    float rewardedSeconds = 5.0f;
    float bonusSeconds = 3.0f;

    static AdsConfig fullySimulated() {
        AdsConfig config;
        config.simulated = true;
        return config;
    }

    /// Reads the "ads" object of the app configuration; missing keys keep their defaults and
    /// unreadable text gives the defaults with a log line.
    static AdsConfig fromJson(const std::string& text);
};

/// The stand-in ads plugin: answers the ads plugin's methods, shows banners and breaks through a
/// presenter and reports the result codes (63 interstitial finished, 74 rewarded video closed,
/// 75 reward earned). With simulation off only the rewarded video is ever ready, as a bonus break.
class DesktopAdsPlugin : public plugin_kit::PluginProtocol {
  public:
    DesktopAdsPlugin(AdsConfig config, ScreenFactsSource screen,
                     std::shared_ptr<AdsPresenter> presenter);

    static void registerWith(AdsConfig config, ScreenFactsSource screen,
                             std::shared_ptr<AdsPresenter> presenter);

    /// Pixels for a size in density-independent pixels; -1 is the full screen width and -2 the
    /// automatic banner height.
    int sizeInPixels(int dp) const;

  private:
    struct AdView {
        int widthDp = 0;
        int heightDp = 0;
        int x = 0;
        int y = 0;
        bool placed = false;
        bool visible = false;
    };

    void defineAdViewMethods();
    void defineFullScreenMethods();
    void createAd(const plugin_kit::MethodArgument& argument);
    void refreshAd(const std::string& adId);
    PixelRect rectOf(const AdView& view) const;
    void showInterstitial();
    void showRewarded();
    ScreenFacts screen() const;

    AdsConfig config_;
    ScreenFactsSource screen_;
    std::shared_ptr<AdsPresenter> presenter_;
    std::map<std::string, AdView> views_;
    bool interstitialLoaded_ = false;
    bool rewardedLoaded_ = false;
    /// Handlers given to the presenter outlive nothing: they check this token first.
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

} // namespace desktop
