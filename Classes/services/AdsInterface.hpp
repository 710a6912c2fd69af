#pragma once

#include "platform/stage/Size.hpp"

#include <functional>

namespace drel {

/// An ad network as the screens use it. Sizes and positions are in design points.
class AdsInterface {
  public:
    using InterstitialCallback = std::function<void()>;
    /// True when the video was watched to its reward.
    using RewardedVideoCallback = std::function<void(bool completed)>;

    virtual ~AdsInterface() = default;

    virtual void showBannerAd() = 0;
    virtual void hideBannerAd() = 0;
    virtual void showNativeExpressAd(float width, float height, float x, float y) = 0;
    virtual void hideNativeExpressAd() = 0;
    virtual void showInterstitialAd(InterstitialCallback callback) = 0;
    virtual bool hasInterstitialAd() = 0;
    virtual void showRewardedVideo(RewardedVideoCallback callback) = 0;
    virtual bool hasRewardedVideo() = 0;
    virtual stage::Size getBannerAdSize() = 0;
};

} // namespace drel
