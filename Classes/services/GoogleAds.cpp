/*
 * Serves the game's ad requests through the AdMob plugin, converting design points to the units
 * the plugin takes. The constructor loads the plugin, requests the first full-screen ads, installs
 * the result listener and prepares the banner. Showing a full-screen ad queues the caller's
 * callback; the plugin's later result reaches onPluginResult, which runs the queued callbacks and,
 * once the ad is over, requests the next one. Without the plugin, show and hide calls do nothing,
 * except that waiting callers are still answered at once.
 */
#include "Classes/services/GoogleAds.hpp"

#include "Classes/plugin/VantorixPluginManager.hpp"
#include "Classes/services/UnitConversion.hpp"
#include "platform/stage/Director.hpp"
#include "platform/stage/Log.hpp"
#include "platform/stage/Scheduler.hpp"

namespace drel {

using vantorix::plugin::AdsPluginType;
using vantorix::plugin::VantorixPluginManager;
using vantorix::plugin::ads::AdmobProtocolAds;
using vantorix::plugin::ads::AdsPosition;

GoogleAds::GoogleAds(Ids ids)
    : ids_(std::move(ids)),
      ads_(VantorixPluginManager::getInstance().loadAdsPlugin(AdsPluginType::Admob)),
      alive_(std::make_shared<GoogleAds*>(this)) {
    if (!hasPlugin()) {
        // Without the plugin nothing can be shown; the service then behaves as no network.
        STAGE_LOG_INFO("ads: the AdMob plugin is not available");
        return;
    }
    ads_.initialize(ids_.appId);
    loadInterstitialAd();
    loadRewardedVideo();
    // The listener holds only a weak reference to the token, so a result that arrives after the
    // destructor has reset it finds nothing to lock and is dropped.
    std::weak_ptr<GoogleAds*> weak = alive_;
    ads_.getPlugin()->setResultListener(
        [weak](int code, const std::string& message) {
            if (auto self = weak.lock()) {
                (*self)->onPluginResult(code, message);
            }
        },
        [](std::function<void()> task) {
            // Hands the task to the scheduler's main thread, where the game's callbacks can touch
            // the scene.
            stage::Director::getInstance()->getScheduler()->performInMainThread(std::move(task));
        });
    // The banner is created and placed once here; showBannerAd and hideBannerAd later refer to it
    // by its id alone.
    ads_.createBannerAd(ids_.bannerId, AdmobProtocolAds::kFullWidth, AdmobProtocolAds::kAutoHeight);
    ads_.moveAd(ids_.bannerId, AdsPosition::BottomCenter);
}

GoogleAds::~GoogleAds() {
    // The token goes first, so results already queued are ignored. The listener is then removed
    // while the plugin is still loaded, and unloading comes last.
    alive_.reset();
    if (hasPlugin()) {
        ads_.getPlugin()->setResultListener({});
        VantorixPluginManager::getInstance().unloadAdsPlugin(AdsPluginType::Admob);
    }
}

// Takes the front id and puts it back at the end, so requests go round the list: a, b, c gives a
// and leaves b, c, a. An empty list gives false and leaves id untouched.
bool GoogleAds::loadNext(std::deque<std::string>& ids, std::string& id) {
    if (ids.empty()) {
        return false;
    }
    id = ids.front();
    ids.pop_front();
    ids.push_back(id);
    return true;
}

void GoogleAds::loadInterstitialAd() {
    std::string id;
    // The plugin is tested first, so the list does not advance when no request can be made.
    if (hasPlugin() && loadNext(ids_.interstitialIds, id)) {
        ads_.loadInterstitialAd(id);
    }
}

void GoogleAds::loadRewardedVideo() {
    std::string id;
    if (hasPlugin() && loadNext(ids_.rewardedVideoIds, id)) {
        ads_.loadRewardedAd(id);
    }
}

void GoogleAds::showBannerAd() {
    if (hasPlugin()) {
        ads_.showAd(ids_.bannerId);
    }
}

void GoogleAds::hideBannerAd() {
    if (hasPlugin()) {
        ads_.hideAd(ids_.bannerId);
    }
}

void GoogleAds::showNativeExpressAd(float width, float height, float x, float y) {
    if (!hasPlugin()) {
        return;
    }
    // The size goes in density-independent pixels but the position below in screen pixels. The
    // casts drop the fraction, so 99.8 becomes 99.
    ads_.createNativeExpressAd(ids_.nativeExpressId, static_cast<int>(convertPointToDp(width)),
                               static_cast<int>(convertPointToDp(height)));
    ads_.showAd(ids_.nativeExpressId);
    ads_.moveAd(ids_.nativeExpressId, static_cast<int>(convertPointToPixel(x)),
                static_cast<int>(convertPointToPixel(y)));
}

void GoogleAds::hideNativeExpressAd() {
    if (hasPlugin()) {
        ads_.hideAd(ids_.nativeExpressId);
    }
}

void GoogleAds::showNativeAdvancedAd(int type, const std::string& layoutId, float width,
                                     float height, float x, float y,
                                     const std::map<std::string, std::string>& identifiers) {
    if (!hasPlugin()) {
        return;
    }
    ads_.createNativeAdvancedAd(ids_.nativeAdvancedId, type, layoutId,
                                static_cast<int>(convertPointToDp(width)),
                                static_cast<int>(convertPointToDp(height)), identifiers);
    ads_.showAd(ids_.nativeAdvancedId);
    ads_.moveAd(ids_.nativeAdvancedId, static_cast<int>(convertPointToPixel(x)),
                static_cast<int>(convertPointToPixel(y)));
}

void GoogleAds::hideNativeAdvancedAd() {
    if (hasPlugin()) {
        ads_.hideAd(ids_.nativeAdvancedId);
    }
}

stage::Size GoogleAds::getBannerAdSize() {
    if (!hasPlugin()) {
        return {};
    }
    // The special values for full width and automatic height are resolved to real pixels by the
    // plugin wrapper, then converted to design points for the screens.
    const int width = ads_.getSizeInPixels(AdmobProtocolAds::kFullWidth);
    const int height = ads_.getSizeInPixels(AdmobProtocolAds::kAutoHeight);
    return {convertPixelToPoint(static_cast<float>(width)),
            convertPixelToPoint(static_cast<float>(height))};
}

bool GoogleAds::hasInterstitialAd() {
    return hasPlugin() && ads_.hasInterstitialAd();
}

bool GoogleAds::hasRewardedVideo() {
    return hasPlugin() && ads_.hasRewardedAd();
}

void GoogleAds::showInterstitialAd(InterstitialCallback callback) {
    if (hasInterstitialAd()) {
        // Queued before the ad is shown, so a result that comes early still finds its callback.
        interstitialCallbacks_.push_back(std::move(callback));
        ads_.showInterstitialAd();
        return;
    }
    // Nobody waits for an ad that is not there.
    if (callback) {
        callback();
    }
    // Asks for an ad for the next attempt; without the plugin this does nothing.
    loadInterstitialAd();
}

void GoogleAds::showRewardedVideo(RewardedVideoCallback callback) {
    if (hasRewardedVideo()) {
        rewardedVideoCallbacks_.push_back(std::move(callback));
        ads_.showRewardedAd();
        return;
    }
    if (callback) {
        // No video was watched, so the caller hears at once that there is no reward.
        callback(false);
    }
    loadRewardedVideo();
}

void GoogleAds::flushInterstitialAdCallbacks() {
    // Taken out first: a callback may show the next ad and queue a new callback.
    auto callbacks = std::move(interstitialCallbacks_);
    // A moved-from container has no guaranteed content, so it is emptied explicitly before
    // callbacks can add to it.
    interstitialCallbacks_.clear();
    for (auto& callback : callbacks) {
        if (callback) {
            callback();
        }
    }
}

void GoogleAds::flushRewardedVideoCallbacks(bool completed) {
    auto callbacks = std::move(rewardedVideoCallbacks_);
    rewardedVideoCallbacks_.clear();
    for (auto& callback : callbacks) {
        if (callback) {
            callback(completed);
        }
    }
}

void GoogleAds::onPluginResult(int code, const std::string&) {
    switch (code) {
    case plugin_kit::kAdsInterstitialFinished:
        flushInterstitialAdCallbacks();
        loadInterstitialAd();
        break;
    case plugin_kit::kAdsRewardedVideoClosed:
        // If the reward was reported earlier, its flush has already emptied the queue and this
        // false reaches nobody from that showing. Otherwise the video was closed without a reward.
        flushRewardedVideoCallbacks(false);
        loadRewardedVideo();
        break;
    case plugin_kit::kAdsRewardEarned:
        // Only answers the callers; the next video is requested when the closed result arrives.
        flushRewardedVideoCallbacks(true);
        break;
    default:
        break;
    }
}

} // namespace drel
