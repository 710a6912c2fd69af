#pragma once

#include "Classes/plugin/AdmobProtocolAds.hpp"
#include "Classes/services/AdsInterface.hpp"

#include <deque>
#include <map>
#include <memory>
#include <string>

namespace drel {

/// The AdMob network through the ads plugin. Interstitial and rewarded-video ids are used in
/// rotation; callbacks wait in queues until the plugin reports how the ad ended. Plugin results
/// may come from any thread and are handled on the main thread.
class GoogleAds : public AdsInterface {
  public:
    struct Ids {
        std::string appId;
        std::string bannerId;
        std::string nativeExpressId;
        std::string nativeAdvancedId;
        std::deque<std::string> interstitialIds;
        std::deque<std::string> rewardedVideoIds;
    };

    explicit GoogleAds(Ids ids);
    ~GoogleAds() override;

    void loadInterstitialAd();
    void loadRewardedVideo();

    void showBannerAd() override;
    void hideBannerAd() override;
    void showNativeExpressAd(float width, float height, float x, float y) override;
    void hideNativeExpressAd() override;
    void showInterstitialAd(InterstitialCallback callback) override;
    bool hasInterstitialAd() override;
    void showRewardedVideo(RewardedVideoCallback callback) override;
    bool hasRewardedVideo() override;
    stage::Size getBannerAdSize() override;

    void showNativeAdvancedAd(int type, const std::string& layoutId, float width, float height,
                              float x, float y, const std::map<std::string, std::string>& ids);
    void hideNativeAdvancedAd();

    void flushInterstitialAdCallbacks();
    void flushRewardedVideoCallbacks(bool completed);

    /// Acts on one plugin result; main thread.
    void onPluginResult(int code, const std::string& message);
    bool hasPlugin() const { return ads_.getPlugin() != nullptr; }

  private:
    static bool loadNext(std::deque<std::string>& ids, std::string& id);

    Ids ids_;
    std::deque<InterstitialCallback> interstitialCallbacks_;
    std::deque<RewardedVideoCallback> rewardedVideoCallbacks_;
    vantorix::plugin::ads::AdmobProtocolAds ads_;
    /// Results posted to the main thread check this first: the service may be gone by then.
    std::shared_ptr<GoogleAds*> alive_;
};

} // namespace drel
