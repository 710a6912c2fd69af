#pragma once

namespace plugin_kit {

/// Where an ad sits on the screen.
enum class AdsPosition {
    Center = 0,
    TopCenter = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomCenter = 4,
    BottomLeft = 5,
    BottomRight = 6,
};

/// Result codes that ads plugins report through the result listener.
enum AdsResultCode : int {
    kAdsInterstitialFinished = 63,
    kAdsRewardedVideoClosed = 74,
    kAdsRewardEarned = 75,
};

/// The name under which the ads plugin is offered.
inline constexpr const char* kAdmobPluginName = "AdsAdmob";

} // namespace plugin_kit
