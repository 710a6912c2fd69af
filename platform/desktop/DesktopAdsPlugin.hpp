#pragma once

#include "platform/desktop/AdsPresenter.hpp"
#include "platform/desktop/ScreenFacts.hpp"
#include "platform/plugin-kit/PluginProtocol.hpp"

#include <map>
#include <memory>
#include <string>

namespace desktop {

/// Whether the desktop simulates ads ("ads": {"simulated": true} in configs/app.json).
struct AdsConfig {
    bool simulated = true;
    float interstitialSeconds = 3.0f;
    float rewardedSeconds = 5.0f;

    /// Reads the "ads" object of the app configuration; missing keys keep their defaults and
    /// unreadable text gives the defaults with a log line.
    static AdsConfig fromJson(const std::string& text);
};

/// The stand-in ads plugin: answers the ads plugin's methods, shows banners and breaks through a
/// presenter and reports the result codes (63 interstitial finished, 74 rewarded video closed,
/// 75 reward earned). With simulation off nothing is ever ready and nothing is shown.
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
    // Handlers given to the presenter outlive nothing: they check this token first.
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

} // namespace desktop
