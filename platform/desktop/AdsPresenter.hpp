#pragma once

#include <functional>
#include <string>

namespace desktop {

/// A rectangle in window pixels from the top-left corner.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// The kinds of full-screen break the stand-in ads plugin shows. A bonus break stands for the
/// rewarded video where no ad network is simulated: a short pause, then the chips.
enum class AdBreakKind { Interstitial, RewardedVideo, BonusBreak };

/// Shows what the stand-in ads plugin asks for. The plugin decides what and when; the presenter
/// only draws and reports the viewer's doings back.
class AdsPresenter {
  public:
    struct BreakHandlers {
        std::function<void()> countdownFinished; // the viewer has watched the whole break
        std::function<void()> closed;            // the break has left the screen
    };

    virtual ~AdsPresenter() = default;
    virtual void showBanner(const std::string& adId, const PixelRect& rect) = 0;
    virtual void hideBanner(const std::string& adId) = 0;
    /// A clearly labelled break over the scene with a countdown of `seconds` and a close button.
    /// A rewarded video may be closed early (without countdownFinished); an interstitial offers
    /// its close button when the countdown ends.
    virtual void showBreak(AdBreakKind kind, float seconds, BreakHandlers handlers) = 0;
    virtual bool isShowingBreak() const = 0;
};

} // namespace desktop
