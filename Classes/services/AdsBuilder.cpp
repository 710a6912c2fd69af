/*
 * Collects ad ids and turns them, with the network kind, into an ads service. The setters only
 * store an id and return the builder for chaining. build() copies the ids and changes nothing, so
 * one builder can build several services, and ids set later do not reach those already built.
 */
#include "Classes/services/AdsBuilder.hpp"

#include "Classes/services/GoogleAds.hpp"
#include "Classes/services/NullAds.hpp"

namespace drel {

AdsBuilder& AdsBuilder::setAppAdId(std::string id) {
    appId_ = std::move(id);
    return *this;
}

AdsBuilder& AdsBuilder::setBannerAdId(std::string id) {
    bannerId_ = std::move(id);
    return *this;
}

AdsBuilder& AdsBuilder::setNativeExpressAdId(std::string id) {
    nativeExpressId_ = std::move(id);
    return *this;
}

AdsBuilder& AdsBuilder::setNativeAdvancedAdId(std::string id) {
    nativeAdvancedId_ = std::move(id);
    return *this;
}

AdsBuilder& AdsBuilder::setInterstitialAdId(std::string id) {
    interstitialId_ = std::move(id);
    return *this;
}

AdsBuilder& AdsBuilder::setRewardedVideoId(std::string id) {
    rewardedVideoId_ = std::move(id);
    return *this;
}

std::unique_ptr<AdsInterface> AdsBuilder::build() const {
    switch (type_) {
    case Type::Admob: {
        GoogleAds::Ids ids;
        ids.appId = appId_;
        ids.bannerId = bannerId_;
        ids.nativeExpressId = nativeExpressId_;
        ids.nativeAdvancedId = nativeAdvancedId_;
        // GoogleAds takes lists here, so the single id becomes a list of one, even when it was
        // never set.
        ids.interstitialIds = {interstitialId_};
        ids.rewardedVideoIds = {rewardedVideoId_};
        return std::make_unique<GoogleAds>(std::move(ids));
    }
    case Type::None:
    case Type::Reserved:
    case Type::Unity:
        return std::make_unique<NullAds>();
    }
    // Reached when the int constructor was given a number outside the enum, such as 7; callers
    // must check for null.
    return nullptr;
}

} // namespace drel
