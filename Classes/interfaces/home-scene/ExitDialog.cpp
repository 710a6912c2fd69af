#include "Classes/interfaces/home-scene/ExitDialog.hpp"

#include "Classes/components/Preferences.hpp"
#include "Classes/services/PlatformAgent.hpp"

namespace drel {
namespace {

ExitDialog::ExitHandler& exitHandler() {
    static ExitDialog::ExitHandler handler;
    return handler;
}

} // namespace

ExitDialog* ExitDialog::openNode() {
    return readLayout<ExitDialog>(kLayout);
}

void ExitDialog::setExitHandler(ExitHandler handler) {
    exitHandler() = std::move(handler);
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
    if (leaving_) {
        return;
    }
    leaving_ = true;
    // Nothing the player did may be lost with the process: what waits for the writer reaches
    // the disk before the process ends.
    Preferences::getInstance().flushPending();
    if (exitHandler()) {
        exitHandler()();
    } else {
        PlatformAgent::getInstance().exitApplication();
    }
}

void ExitDialog::onNoButtonPressed() {
    playClickSound();
    hide();
}

void ExitDialog::onBackButtonPressed() {
    onNoButtonPressed();
}

} // namespace drel
