/*
 * Forwards ad requests by name to a plugin object and keeps on this side what is needed to place
 * ads later. Each plugin has one record, holding the size of every created ad and the banner and
 * native express ad shown last. Create methods fill the sizes, moves by position read them, and
 * the banner and native express helpers act on the ad their last show call recorded. So an ad has
 * to be created before it is placed by position, and shown before those helpers can move or hide
 * it.
 */
#include "Classes/plugin/AdmobProtocolAds.hpp"

#include <unordered_map>

namespace vantorix::plugin::ads {

using detail::callFunction;

// Each size has an identifier, a width and a height. The lengths are not pixels yet;
// getSizeInPixels converts them.
const AdmobProtocolAds::AdSize AdmobProtocolAds::AdSize::Banner("0", 320, 50);
const AdmobProtocolAds::AdSize AdmobProtocolAds::AdSize::LargeBanner("1", 320, 100);
const AdmobProtocolAds::AdSize AdmobProtocolAds::AdSize::MediumRectangle("2", 320, 250);
const AdmobProtocolAds::AdSize AdmobProtocolAds::AdSize::FullBanner("3", 468, 60);
const AdmobProtocolAds::AdSize AdmobProtocolAds::AdSize::Leaderboard("4", 728, 90);
const AdmobProtocolAds::AdSize AdmobProtocolAds::AdSize::Skyscraper("5", 120, 600);
// Unlike the sizes above, these two values are negative, so they are not lengths to calculate
// with.
const AdmobProtocolAds::AdSize AdmobProtocolAds::AdSize::SmartBanner("6", -1, -2);

// The state kept for one plugin: sizes by ad id, plus one slot each for the banner and the native
// express ad shown last.
struct AdmobProtocolAds::Record {
    struct View {
        int width = 0;
        int height = 0;
        std::string adId;
    };
    std::unordered_map<std::string, AdViewSize> sizes;
    View banner;
    View nativeExpress;
};

namespace {

using Table = std::unordered_map<const plugin_kit::PluginProtocol*, std::shared_ptr<void>>;

// Kept for the whole process and never destroyed, so no exit-time order can reach a dead table.
Table& table() {
    static Table* instance = new Table();
    return *instance;
}

} // namespace

// Creates the record on first use, even for a mere lookup. Wrappers around the same plugin share
// it, because the key is the plugin's address. The record lives on the heap, so the reference
// survives growth of the table, but not forget or forgetAll.
AdmobProtocolAds::Record& AdmobProtocolAds::record() const {
    auto& entry = table()[plugin_];
    if (!entry) {
        // The shared_ptr<void> remembers how to destroy a Record, so the table can erase entries
        // without knowing their type.
        entry = std::make_shared<Record>();
    }
    return *static_cast<Record*>(entry.get());
}

// To be called when a plugin goes away: another one created at the same address would otherwise
// inherit its sizes and last shown ads.
void AdmobProtocolAds::forget(const plugin_kit::PluginProtocol* plugin) {
    table().erase(plugin);
}

void AdmobProtocolAds::forgetAll() {
    table().clear();
}

void AdmobProtocolAds::initialize(const std::string& applicationId) {
    callFunction<void>(plugin_, "initialize", applicationId);
}

void AdmobProtocolAds::addTestDevice(const std::string& deviceId) {
    callFunction<void>(plugin_, "addTestDevice", deviceId);
}

void AdmobProtocolAds::configMediationAdColony(const detail::StringMap& settings) {
    callFunction<void>(plugin_, "configMediationAdColony", settings);
}

void AdmobProtocolAds::rememberSize(const std::string& adId, int width, int height) {
    // The first size stays until the ad is destroyed.
    record().sizes.emplace(adId, AdViewSize{width, height});
}

// The size is noted here because moveAd by position looks it up by ad id later.
void AdmobProtocolAds::createBannerAd(const std::string& adId, int width, int height) {
    rememberSize(adId, width, height);
    callFunction<void>(plugin_, "createBannerAd", adId, width, height);
}

void AdmobProtocolAds::createNativeExpressAd(const std::string& adId, int width, int height) {
    rememberSize(adId, width, height);
    callFunction<void>(plugin_, "createNativeExpressAd", adId, width, height);
}

void AdmobProtocolAds::createNativeAdvancedAd(const std::string& adId, int type,
                                              const std::string& layoutId, int width, int height,
                                              const detail::StringMap& identifiers) {
    rememberSize(adId, width, height);
    callFunction<void>(plugin_, "createNativeAdvancedAd", adId, type, layoutId, width, height,
                       identifiers);
}

void AdmobProtocolAds::destroyAd(const std::string& adId) {
    callFunction<void>(plugin_, "destroyAd", adId);
    // Once the entry is gone, the next create call with this id can record a new size.
    record().sizes.erase(adId);
}

void AdmobProtocolAds::showAd(const std::string& adId) {
    callFunction<void>(plugin_, "showAd", adId);
}

void AdmobProtocolAds::hideAd(const std::string& adId) {
    callFunction<void>(plugin_, "hideAd", adId);
}

void AdmobProtocolAds::moveAd(const std::string& adId, int x, int y) {
    callFunction<void>(plugin_, "moveAd", adId, x, y);
}

// Turns the position into a pixel corner from the recorded size and passes it to the overload
// above. An id with no recorded size is placed as if it had the default AdViewSize.
void AdmobProtocolAds::moveAd(const std::string& adId, AdsPosition position) {
    const AdViewSize size = getAdSize(adId);
    const auto [x, y] = computeAdViewPosition(position, size.width, size.height);
    moveAd(adId, x, y);
}

int AdmobProtocolAds::getSizeInPixels(int size) {
    return callFunction<int>(plugin_, "getSizeInPixels", size);
}

// Loading names the ad, but showing and querying take no id. Nothing about interstitials is
// recorded here; the plugin keeps that state, and the same goes for rewarded ads.
void AdmobProtocolAds::loadInterstitialAd(const std::string& adId) {
    callFunction<void>(plugin_, "loadInterstitialAd", adId);
}

void AdmobProtocolAds::showInterstitialAd() {
    callFunction<void>(plugin_, "showInterstitialAd");
}

bool AdmobProtocolAds::hasInterstitialAd() {
    return callFunction<bool>(plugin_, "hasInterstitialAd");
}

void AdmobProtocolAds::loadRewardedAd(const std::string& adId) {
    callFunction<void>(plugin_, "loadRewardedAd", adId);
}

void AdmobProtocolAds::showRewardedAd() {
    callFunction<void>(plugin_, "showRewardedAd");
}

bool AdmobProtocolAds::hasRewardedAd() {
    return callFunction<bool>(plugin_, "hasRewardedAd");
}

AdViewSize AdmobProtocolAds::getAdSize(const std::string& adId) const {
    const auto& sizes = record().sizes;
    auto found = sizes.find(adId);
    return found == sizes.end() ? AdViewSize{} : found->second;
}

AdViewSize AdmobProtocolAds::getAdSizeInPixels(const std::string& adId) {
    const AdViewSize size = getAdSize(adId);
    return {getSizeInPixels(size.width), getSizeInPixels(size.height)};
}

// Returns the top left corner of the ad in pixels. On a screen of 1080 by 1920, an ad of 320 by 50
// that converts to 960 by 150 gets (60, 1770) for BottomCenter and (120, 0) for TopRight.
std::pair<int, int> AdmobProtocolAds::computeAdViewPosition(AdsPosition position, int width,
                                                            int height) {
    const int screenWidth = callFunction<int>(plugin_, "getRealScreenWidthInPixels");
    const int screenHeight = callFunction<int>(plugin_, "getRealScreenHeightInPixels");
    const int pw = getSizeInPixels(width);
    const int ph = getSizeInPixels(height);
    // Negative when the ad is wider than the screen: 1000 and 1100 give -50, so it overhangs both
    // sides equally.
    const int centreX = (screenWidth - pw) / 2;
    switch (position) {
    case AdsPosition::Center:
        return {centreX, (screenHeight - ph) / 2};
    case AdsPosition::TopCenter:
        return {centreX, 0};
    case AdsPosition::TopLeft:
        return {0, 0};
    case AdsPosition::TopRight:
        return {screenWidth - pw, 0};
    case AdsPosition::BottomCenter:
        return {centreX, screenHeight - ph};
    case AdsPosition::BottomLeft:
        return {0, screenHeight - ph};
    case AdsPosition::BottomRight:
        return {screenWidth - pw, screenHeight - ph};
    }
    // Reached just for a value outside the cases above, which then counts as top left.
    return {0, 0};
}

// The slot is overwritten on each call, so moving and hiding apply to the latest banner. An
// earlier banner with another id is not hidden here and has to be addressed by its id.
void AdmobProtocolAds::showBannerAd(const std::string& adId, int width, int height) {
    record().banner = {width, height, adId};
    createBannerAd(adId, width, height);
    showAd(adId);
}

void AdmobProtocolAds::showBannerAd(const std::string& adId, const AdSize& size,
                                    AdsPosition position) {
    showBannerAd(adId, size.getWidth(), size.getHeight());
    // Must follow the show call, which records the ad id and size this move relies on.
    moveBannerAd(position);
}

void AdmobProtocolAds::moveBannerAd(AdsPosition position) {
    moveAd(record().banner.adId, position);
}

void AdmobProtocolAds::moveBannerAd(int x, int y) {
    moveAd(record().banner.adId, x, y);
}

void AdmobProtocolAds::hideBannerAd() {
    hideAd(record().banner.adId);
}

// Converts the size given to the latest showBannerAd call, not the one in the size map.
int AdmobProtocolAds::getBannerWidthInPixels() {
    return getSizeInPixels(record().banner.width);
}

int AdmobProtocolAds::getBannerHeightInPixels() {
    return getSizeInPixels(record().banner.height);
}

// Works like showBannerAd but with its own slot, so a banner and a native express ad can be moved
// and hidden independently.
void AdmobProtocolAds::showNativeExpressAd(const std::string& adId, int width, int height) {
    record().nativeExpress = {width, height, adId};
    createNativeExpressAd(adId, width, height);
    showAd(adId);
}

void AdmobProtocolAds::showNativeExpressAd(const std::string& adId, int width, int height,
                                           AdsPosition position) {
    showNativeExpressAd(adId, width, height);
    moveNativeExpressAd(position);
}

void AdmobProtocolAds::showNativeExpressAd(const std::string& adId, int width, int height, int x,
                                           int y) {
    showNativeExpressAd(adId, width, height);
    moveNativeExpressAd(x, y);
}

void AdmobProtocolAds::moveNativeExpressAd(AdsPosition position) {
    moveAd(record().nativeExpress.adId, position);
}

// The coordinates go to the plugin unchanged, with no size lookup or conversion, unlike the move
// by position.
void AdmobProtocolAds::moveNativeExpressAd(int x, int y) {
    moveAd(record().nativeExpress.adId, x, y);
}

void AdmobProtocolAds::hideNativeExpressAd() {
    hideAd(record().nativeExpress.adId);
}

} // namespace vantorix::plugin::ads
