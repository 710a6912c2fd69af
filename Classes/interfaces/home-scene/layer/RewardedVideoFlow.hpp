#pragma once

#include "libraries/zo-library/Classes/dialog/Dialog.hpp"
#include "platform/stage/ui/Text.hpp"

#include <string>
#include <vector>

namespace drel {

class WaitingDialog;

/// Free chips for a rewarded video: the first ad network with a video plays it over a waiting
/// dialog; a video watched to its end pays once and says so at the level of the dialog that
/// started it, which closes in any case. With no video anywhere, a notice says so. The chips are
/// paid at most once in a few minutes (always when the player is broke): meanwhile the offer
/// shows a countdown and its button waits.
class RewardedVideoFlow {
  public:
    static constexpr int kOfferTickTag = 0x71c4;
    /// `starter` is the money or video dialog; `waiting` the dialog shown meanwhile.
    static void start(zo::dialog::Dialog* starter, WaitingDialog* waiting);
    /// Shows the offer on the dialog's reward label and watch button: the chips and an enabled
    /// button when they are due, else the time left ("04:12") and a disabled button, refreshed
    /// every second while the dialog shows.
    static void showOffer(stage::Node* dialog, stage::ui::Text* rewardLabel,
                          stage::ui::Widget* watchButton);
    /// "mm:ss" for a wait of that many seconds.
    static std::string formatWait(long long seconds);
    /// Opens the one-button notice of a text key at a level.
    static void showNotice(const std::string& key, const std::vector<std::string>& arguments,
                           unsigned level);
};

} // namespace drel
