/*
 * Builds the exit question from its layout, binds its buttons and turns a yes into one flush of
 * the preferences followed by the app's exit; `openNode` returns the dialog unshown, or null when
 * the layout gives none.
 */
#include "Classes/interfaces/home-scene/ExitDialog.hpp"

#include "Classes/components/Preferences.hpp"
#include "Classes/services/PlatformAgent.hpp"

namespace drel {

ExitDialog* ExitDialog::openNode(std::shared_ptr<Navigation> navigation) {
    ExitDialog* dialog = readLayout<ExitDialog>(kLayout);
    if (dialog != nullptr) {
        dialog->navigation_ = std::move(navigation);
    }
    return dialog;
}

bool ExitDialog::init() {
    if (!LayoutDialog::init()) {
        return false;
    }
    setDimmedBackdrop(true);
    setScreenName("Exit dialog");
    bindMember("backgroundSprite", backgroundSprite_);
    bindMember("adsSpace", adsSpace_);
    bindMember("reservedForAds", reservedForAds_);
    bindSelector("onYesButtonPressed", [this] { onYesButtonPressed(); });
    bindMainSelector("onNoButtonPressed", [this] { onNoButtonPressed(); });
    return true;
}

void ExitDialog::onYesButtonPressed() {
    playClickSound();
    // `leaving_` is not set back here, so a second press while the exit is under way still clicks
    // but neither flushes nor exits again.
    if (leaving_) {
        return;
    }
    leaving_ = true;
    // Nothing the player did may be lost with the process: what waits for the writer reaches
    // the disk before the process ends.
    Preferences::getInstance().flushPending();
    if (navigation_) {
        navigation_->exitApp();
    } else {
        PlatformAgent::getInstance().exitApplication();
    }
}

void ExitDialog::onNoButtonPressed() {
    playClickSound();
    hide();
}

// The back key takes the same path as the no button, click sound included.
void ExitDialog::onBackButtonPressed() {
    onNoButtonPressed();
}

} // namespace drel
