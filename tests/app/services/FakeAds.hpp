#pragma once

#include "Classes/services/AdsInterface.hpp"

#include <optional>
#include <utility>

namespace drel::testing {

/// An ads service whose rewarded videos end when the test says so (finish), or at once with the
/// ending it was made with. Interstitials end at once; banners are counted. The last video's
/// ending stays with it: a test may deliver it twice, as a network may.
class FakeAds : public AdsInterface {
  public:
    FakeAds() = default;
    explicit FakeAds(bool videosCompleteAtOnce) : endingAtOnce(videosCompleteAtOnce) {}

    void showBannerAd() override { ++bannersShown; }
    void hideBannerAd() override {}
    void showNativeExpressAd(float, float, float, float) override {}
    void hideNativeExpressAd() override {}
    void showInterstitialAd(InterstitialCallback callback) override { callback(); }
    bool hasInterstitialAd() override { return false; }
    void showRewardedVideo(RewardedVideoCallback callback) override {
        ++videosShown;
        if (endingAtOnce) {
            callback(*endingAtOnce);
            return;
        }
        pending = std::move(callback);
    }
    bool hasRewardedVideo() override { return hasVideo; }
    stage::Size getBannerAdSize() override { return {}; }

    /// Ends the last video shown: watched to its reward, or not.
    void finish(bool completed) {
        auto callback = pending;
        callback(completed);
    }

    std::optional<bool> endingAtOnce;
    RewardedVideoCallback pending;
    bool hasVideo = true;
    int videosShown = 0;
    int bannersShown = 0;
};

} // namespace drel::testing
