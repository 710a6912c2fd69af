#pragma once

#include "Classes/plugin/CallFunction.hpp"
#include "platform/plugin-kit/AdsTypes.hpp"
#include "platform/plugin-kit/PluginProtocol.hpp"

#include <string>
#include <utility>

namespace vantorix::plugin::ads {

using plugin_kit::AdsPosition;

/// Width and height of an ad view in density-independent pixels.
struct AdViewSize {
    int width = 0;
    int height = 0;
    bool operator==(const AdViewSize&) const = default;
};

/// The AdMob ads plugin addressed as the ads service needs it. Holds only the plugin; the sizes
/// it remembers live in a process-wide table keyed by the plugin object. Main thread only.
class AdmobProtocolAds {
  public:
    class AdSize {
      public:
        AdSize(std::string description, int width, int height)
            : description_(std::move(description)), width_(width), height_(height) {}
        const std::string& getDescription() const { return description_; }
        operator const std::string&() const { return description_; }
        int getWidth() const { return width_; }
        int getHeight() const { return height_; }

        static const AdSize Banner, LargeBanner, MediumRectangle, FullBanner, Leaderboard,
            Skyscraper, SmartBanner;

      private:
        std::string description_;
        int width_;
        int height_;
    };

    /// The smart banner's special sizes: the full screen width and the automatic height.
    static constexpr int kFullWidth = -1;
    static constexpr int kAutoHeight = -2;

    explicit AdmobProtocolAds(plugin_kit::PluginProtocol* plugin) : plugin_(plugin) {}

    plugin_kit::PluginProtocol* getPlugin() const { return plugin_; }

    void initialize(const std::string& applicationId);
    void addTestDevice(const std::string& deviceId);
    void configMediationAdColony(const detail::StringMap& settings);
    void createBannerAd(const std::string& adId, int width, int height);
    void createNativeExpressAd(const std::string& adId, int width, int height);
    void createNativeAdvancedAd(const std::string& adId, int type, const std::string& layoutId,
                                int width, int height, const detail::StringMap& identifiers);
    void destroyAd(const std::string& adId);
    void showAd(const std::string& adId);
    void hideAd(const std::string& adId);
    void moveAd(const std::string& adId, int x, int y);
    void moveAd(const std::string& adId, AdsPosition position);
    int getSizeInPixels(int size);
    void loadInterstitialAd(const std::string& adId);
    void showInterstitialAd();
    bool hasInterstitialAd();
    void loadRewardedAd(const std::string& adId);
    void showRewardedAd();
    bool hasRewardedAd();

    /// The size remembered at the id's first creation; (0, 0) when there is none.
    AdViewSize getAdSize(const std::string& adId) const;
    AdViewSize getAdSizeInPixels(const std::string& adId);
    /// Top-left screen pixels of a view of that size (dp) at the position.
    std::pair<int, int> computeAdViewPosition(AdsPosition position, int width, int height);

    void showBannerAd(const std::string& adId, int width, int height);
    void showBannerAd(const std::string& adId, const AdSize& size, AdsPosition position);
    void moveBannerAd(AdsPosition position);
    void moveBannerAd(int x, int y);
    void hideBannerAd();
    int getBannerWidthInPixels();
    int getBannerHeightInPixels();

    void showNativeExpressAd(const std::string& adId, int width, int height);
    void showNativeExpressAd(const std::string& adId, int width, int height, AdsPosition position);
    void showNativeExpressAd(const std::string& adId, int width, int height, int x, int y);
    void moveNativeExpressAd(AdsPosition position);
    void moveNativeExpressAd(int x, int y);
    void hideNativeExpressAd();

    /// Drops the remembered data of a plugin that is being unloaded, or of every plugin.
    static void forget(const plugin_kit::PluginProtocol* plugin);
    static void forgetAll();

  private:
    struct Record;
    Record& record() const;
    void rememberSize(const std::string& adId, int width, int height);

    plugin_kit::PluginProtocol* plugin_;
};

} // namespace vantorix::plugin::ads
