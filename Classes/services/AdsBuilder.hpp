#pragma once

#include "Classes/services/AdsInterface.hpp"

#include <memory>
#include <string>

namespace drel {

/// Builds the ads service of one network kind: 1 is AdMob; 0, 2 and 3 are networks without an
/// implementation here (a NullAds); other kinds give none.
class AdsBuilder {
  public:
    enum class Type : int { None = 0, Admob = 1, Reserved = 2, Unity = 3 };

    explicit AdsBuilder(Type type) : type_(type) {}
    explicit AdsBuilder(int type) : type_(static_cast<Type>(type)) {}

    AdsBuilder& setAppAdId(std::string id);
    AdsBuilder& setBannerAdId(std::string id);
    AdsBuilder& setNativeExpressAdId(std::string id);
    AdsBuilder& setNativeAdvancedAdId(std::string id);
    AdsBuilder& setInterstitialAdId(std::string id);
    AdsBuilder& setRewardedVideoId(std::string id);

    std::unique_ptr<AdsInterface> build() const;

  private:
    Type type_;
    std::string appId_;
    std::string bannerId_;
    std::string nativeExpressId_;
    std::string nativeAdvancedId_;
    std::string interstitialId_;
    std::string rewardedVideoId_;
};

} // namespace drel
