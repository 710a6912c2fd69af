/*
 * Gathers the text-to-text map that tells the ads plugin how to fill a native advanced ad. Each
 * setter names one asset and goes through flag or view, which write that asset's entry in details_
 * and return the builder so that calls chain. build() hands out the map itself, which fits the
 * identifiers parameter of AdmobProtocolAds::createNativeAdvancedAd. An asset that was never
 * mentioned has no entry at all, which is not the same as one set to "false".
 */
#pragma once

#include <map>
#include <string>

namespace vantorix::plugin::ads::admob {

/// Handed through to the platform side as is.
enum class NativeAdAdvancedType : int { AppInstall = 0, Content = 1 };

/// Which assets a native advanced ad shows and the ids of the views that show them. Both setters
/// of an asset write its one member, so the later call wins.
class NativeAdAdvancedDetailBuilder {
  public:
    // These texts are the keys of the map and travel to the plugin with it, so changing one
    // changes the data sent and not just a name in this class.
    static constexpr const char* AssetHeadline = "asset_headline";
    static constexpr const char* AssetBody = "asset_body";
    static constexpr const char* AssetImage = "asset_image";
    static constexpr const char* AssetCallToAction = "asset_call_to_action";
    static constexpr const char* AssetIcon = "asset_icon";
    static constexpr const char* AssetMedia = "asset_media";
    static constexpr const char* AssetStarRating = "asset_star_rating";
    static constexpr const char* AssetStore = "asset_store";
    static constexpr const char* AssetPrice = "asset_price";
    static constexpr const char* AssetAdvertiser = "asset_advertiser";
    static constexpr const char* AssetLogo = "asset_logo";

    // For example, setUsingHealine(true) stores "true" under asset_headline, and a following
    // setUsingHealineId("title") replaces it with "title".
    NativeAdAdvancedDetailBuilder& setUsingHealine(bool used) { return flag(AssetHeadline, used); }
    NativeAdAdvancedDetailBuilder& setUsingBody(bool used) { return flag(AssetBody, used); }
    NativeAdAdvancedDetailBuilder& setUsingImage(bool used) { return flag(AssetImage, used); }
    NativeAdAdvancedDetailBuilder& setUsingCallToAction(bool used) {
        return flag(AssetCallToAction, used);
    }
    NativeAdAdvancedDetailBuilder& setUsingIcon(bool used) { return flag(AssetIcon, used); }
    NativeAdAdvancedDetailBuilder& setUsingMedia(bool used) { return flag(AssetMedia, used); }
    NativeAdAdvancedDetailBuilder& setUsingStarRating(bool used) {
        return flag(AssetStarRating, used);
    }
    NativeAdAdvancedDetailBuilder& setUsingStore(bool used) { return flag(AssetStore, used); }
    NativeAdAdvancedDetailBuilder& setUsingPrice(bool used) { return flag(AssetPrice, used); }
    NativeAdAdvancedDetailBuilder& setUsingAdvertiser(bool used) {
        return flag(AssetAdvertiser, used);
    }
    NativeAdAdvancedDetailBuilder& setUsingLogo(bool used) { return flag(AssetLogo, used); }

    // Call these after the bool setters or instead of them: setUsingBodyId("body") followed by
    // setUsingBody(true) leaves "true" and loses the view id.
    NativeAdAdvancedDetailBuilder& setUsingHealineId(const std::string& id) {
        return view(AssetHeadline, id);
    }
    NativeAdAdvancedDetailBuilder& setUsingBodyId(const std::string& id) {
        return view(AssetBody, id);
    }
    NativeAdAdvancedDetailBuilder& setUsingImageId(const std::string& id) {
        return view(AssetImage, id);
    }
    NativeAdAdvancedDetailBuilder& setUsingCallToActionId(const std::string& id) {
        return view(AssetCallToAction, id);
    }
    NativeAdAdvancedDetailBuilder& setUsingIconId(const std::string& id) {
        return view(AssetIcon, id);
    }
    NativeAdAdvancedDetailBuilder& setUsingMediaId(const std::string& id) {
        return view(AssetMedia, id);
    }
    NativeAdAdvancedDetailBuilder& setUsingStarRatingId(const std::string& id) {
        return view(AssetStarRating, id);
    }
    NativeAdAdvancedDetailBuilder& setUsingStoreId(const std::string& id) {
        return view(AssetStore, id);
    }
    NativeAdAdvancedDetailBuilder& setUsingPriceId(const std::string& id) {
        return view(AssetPrice, id);
    }
    NativeAdAdvancedDetailBuilder& setUsingAdvertiserId(const std::string& id) {
        return view(AssetAdvertiser, id);
    }
    NativeAdAdvancedDetailBuilder& setUsingLogoId(const std::string& id) {
        return view(AssetLogo, id);
    }

    /// The identifiers to pass to createNativeAdvancedAd.
    const std::map<std::string, std::string>& build() const { return details_; }

  private:
    // The value is written as text because the plugin call takes maps of text to text only.
    NativeAdAdvancedDetailBuilder& flag(const char* asset, bool used) {
        details_[asset] = used ? "true" : "false";
        return *this;
    }
    // The id is stored as given, without a check, and shares the value slot with the texts "true"
    // and "false".
    NativeAdAdvancedDetailBuilder& view(const char* asset, const std::string& id) {
        details_[asset] = id;
        return *this;
    }

    // build() returns a reference to this member: it shows later setter calls and ends with the
    // builder, so copy the map if it must outlive a temporary builder.
    std::map<std::string, std::string> details_;
};

} // namespace vantorix::plugin::ads::admob
