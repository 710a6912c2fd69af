/*
 * Two dialogs that offer chips for a rewarded video, both leaving the offer's countdown and the
 * playback to RewardedVideoFlow. MoneyDialog adds a grant that is paid once per dialog and leads
 * on to the table. Each owns a waiting dialog that the flow shows while the video plays.
 */
#include "Classes/interfaces/home-scene/layer/MoneyDialog.hpp"

#include "Classes/common/MoneyRules.hpp"
#include "Classes/components/DataKeys.hpp"
#include "Classes/interfaces/home-scene/WaitingDialog.hpp"
#include "Classes/interfaces/home-scene/layer/RewardedVideoFlow.hpp"

#include <string>

namespace drel {
namespace {

std::string chipText(long long amount) {
    return "+" + std::to_string(amount) + " chip";
}

} // namespace

MoneyDialog* MoneyDialog::openNode(std::shared_ptr<Navigation> navigation) {
    MoneyDialog* dialog = readLayout<MoneyDialog>(kLayout);
    if (dialog) {
        // init has already run by now, so nothing there may rely on navigation_.
        dialog->navigation_ = std::move(navigation);
    }
    return dialog;
}

bool MoneyDialog::init() {
    if (!LayoutDialog::init()) {
        return false;
    }
    setDimmedBackdrop(true);
    setScreenName("Money dialog");
    // Held by a RefPtr because it is not a child of this dialog; the flow receives only the raw
    // pointer.
    waiting_ = WaitingDialog::create();
    bindMember("freeLabel", freeLabel_);
    bindMember("rewardLabel", rewardLabel_);
    bindSelector("onWatchAdsButtonPressed", [this] { onWatchAdsButtonPressed(); });
    bindMainSelector("onPlayButtonPressed", [this] { onPlayButtonPressed(); });
    return true;
}

void MoneyDialog::onLoaded() {
    if (freeLabel_) {
        freeLabel_->setString(chipText(MoneyRules::kRescueChips));
    }
    // The button is looked up by its selector name, which has to stay the same as the one bound in
    // init.
    RewardedVideoFlow::showOffer(this, rewardLabel_, getSelectorButton("onWatchAdsButtonPressed"));
}

void MoneyDialog::onWatchAdsButtonPressed() {
    playClickSound();
    RewardedVideoFlow::start(this, waiting_.get());
}

void MoneyDialog::onPlayButtonPressed() {
    playClickSound();
    // A second press while the table opens must not pay the grant again.
    if (played_) {
        return;
    }
    // Never reset, so one dialog pays at most one grant. Set before hide and the grant, so that a
    // press arriving during either is refused too.
    played_ = true;
    hide();
    // Paid before the table opens, so the chips are there when the table needs them for a bet.
    MoneyRules::grantRescue();
    // Only a game that can still be continued reopens: an abandoned one was paid for and is
    // gone, so the grant opens a new table at the smallest bet.
    if (navigation_) {
        navigation_->openTable(zo::get<keys::CanContinueGame>());
    }
}

VideoDialog* VideoDialog::openNode() {
    return readLayout<VideoDialog>(kLayout);
}

bool VideoDialog::init() {
    if (!LayoutDialog::init()) {
        return false;
    }
    setDimmedBackdrop(true);
    setScreenName("Money dialog");
    waiting_ = WaitingDialog::create();
    bindMember("rewardLabel", rewardLabel_);
    // With no grant to offer here, watching the video is the main button; in MoneyDialog that is
    // the play button.
    bindMainSelector("onWatchAdsButtonPressed", [this] { onWatchAdsButtonPressed(); });
    return true;
}

void VideoDialog::onLoaded() {
    RewardedVideoFlow::showOffer(this, rewardLabel_, getSelectorButton("onWatchAdsButtonPressed"));
}

void VideoDialog::onWatchAdsButtonPressed() {
    playClickSound();
    RewardedVideoFlow::start(this, waiting_.get());
}

} // namespace drel
