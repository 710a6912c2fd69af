#pragma once

#include "Classes/services/AdsInterface.hpp"

namespace drel {

/// Stands in for an ad network that is not configured: shows nothing, has nothing and calls no
/// callback.
class NullAds : public AdsInterface {
  public:
    void showBannerAd() override {}
    void hideBannerAd() override {}
    void showNativeExpressAd(float, float, float, float) override {}
    void hideNativeExpressAd() override {}
    void showInterstitialAd(InterstitialCallback) override {}
    bool hasInterstitialAd() override { return false; }
    void showRewardedVideo(RewardedVideoCallback) override {}
    bool hasRewardedVideo() override { return false; }
    stage::Size getBannerAdSize() override { return {}; }
};

} // namespace drel
